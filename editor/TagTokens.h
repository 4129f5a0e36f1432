#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tandrel {

inline constexpr int MaxTagsPerTask = 8;
inline constexpr int MaxTagLength = 20;

// The stored tags text split at ",", trimmed, empty pieces dropped; no limit applied.
QStringList TokensFromStoredTags(const QString& tags);

// The stored form of the tokens: trimmed, empty ones skipped, each cut to 20
// characters, at most 8, joined by ",".
QString TagsText(const QStringList& tokens);

// What the tags field must hold after a change: the first 8 tokens, each
// trimmed and cut to 20 characters. Nothing when the tokens are within the
// limits already (trimming alone changes nothing).
std::optional<QStringList> LimitedTagTokens(const QStringList& tokens);

} // namespace tandrel
