#pragma once

#include <QString>

namespace tandrel {

class Platform;

// True when the web-address pattern matches anywhere in text: case-sensitive,
// unanchored, so "see https://example.com" passes and "HTTPS://EXAMPLE.COM" does not.
bool ContainsWebAddress(const QString& text);

// Hands the link to the browser when it is an http or https address; any
// other text, "javascript:" and "file:" ones included, is ignored.
void OpenWebLink(Platform& platform, const QString& link);

} // namespace tandrel
