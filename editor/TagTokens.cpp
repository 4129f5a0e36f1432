/*
 * Converts between the stored comma-joined tags text and the tag field's token list, and trims a
 * token list back to the per-task limits. Loading keeps only the loose MaxTagTokensLoaded cap,
 * while saving and editing apply MaxTagsPerTask and MaxTagLength.
 */
#include "editor/TagTokens.h"

#include "store/TextLimits.h"

namespace tandrel {

QStringList TokensFromStoredTags(const QString& tags)
{
    QStringList tokens;
    for (const QString& piece : tags.split(QLatin1Char(','))) {
        // Checked before appending, so at most 64 tokens are kept and later pieces are never read.
        if (tokens.size() == MaxTagTokensLoaded)
            break;
        const QString token = piece.trimmed();
        if (!token.isEmpty())
            tokens.append(token);
    }
    return tokens;
}

QString TagsText(const QStringList& tokens)
{
    QStringList tags;
    for (const QString& token : tokens) {
        if (tags.size() == MaxTagsPerTask)
            break;
        const QString tag = token.trimmed();
        if (!tag.isEmpty())
            tags.append(LeftWithinLength(tag, MaxTagLength));
    }
    return tags.join(QLatin1Char(','));
}

std::optional<QStringList> LimitedTagTokens(const QStringList& tokens)
{
    QStringList limited;
    bool cut = false;
    for (const QString& token : tokens) {
        if (limited.size() == MaxTagsPerTask)
            break;
        const QString trimmed = token.trimmed();
        const QString tag = LeftWithinLength(trimmed, MaxTagLength);
        cut = cut || tag.size() != trimmed.size();
        limited.append(tag);
    }
    // Nine short tokens leave eight in the list, so the sizes differ and those eight are returned.
    if (limited.size() == tokens.size() && !cut)
        return std::nullopt;
    return limited;
}

} // namespace tandrel
