#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace tandrel {

inline constexpr int MaxTagsPerTask = 8;
inline constexpr int MaxTagLength = 20;

// The most tokens a load shows, far above what the program stores, so that a
// text another program wrote never fills the field past what it can show.
inline constexpr int MaxTagTokensLoaded = 64;

// The stored tags text split at ",", trimmed, empty pieces dropped; the
// tags limits do not apply, only the first MaxTagTokensLoaded are kept.
QStringList TokensFromStoredTags(const QString& tags);

// The stored form of the tokens: trimmed, empty ones skipped, each cut to 20
// characters, at most 8, joined by ",".
QString TagsText(const QStringList& tokens);

// What the tags field must hold after a change: the first 8 tokens, each
// trimmed and cut to 20 characters. Nothing when the tokens are within the
// limits already (trimming alone changes nothing).
std::optional<QStringList> LimitedTagTokens(const QStringList& tokens);

} // namespace tandrel
