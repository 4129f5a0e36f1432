#pragma once

#include "state/MainWindowContext.h"

#include <QString>

namespace tandrel {

// True when the web-address pattern matches anywhere in text: case-sensitive,
// unanchored, so "see https://example.com" passes and "HTTPS://EXAMPLE.COM" does not.
bool ContainsWebAddress(const QString& text);

// On leaving the web-link field: a text without a web address is cleared,
// and the open button is enabled exactly when one is there.
void CheckWebLink(MainWindowContext& context);

// Hands the field's link to the browser when it is an http or https address;
// any other text, "javascript:" and "file:" ones included, is ignored.
void OpenWebLink(MainWindowContext& context);

} // namespace tandrel
