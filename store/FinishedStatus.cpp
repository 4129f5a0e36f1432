/*
 * Compares stored status text with fixed words, ignoring letter case; only IsCompletedOrDone and
 * IsFinishedWord trim blanks first, and only LooksFinished matches a substring.
 */
#include "store/FinishedStatus.h"

namespace tandrel {

namespace {

bool IsWord(QStringView status, QStringView word)
{
    return status.compare(word, Qt::CaseInsensitive) == 0;
}

} // namespace

bool IsCompletedStatus(QStringView status)
{
    return IsWord(status, u"completed");
}

bool IsActiveStatus(QStringView status)
{
    return IsWord(status, u"active");
}

bool IsCompletedOrDone(QStringView status)
{
    const QStringView word = status.trimmed();
    return IsWord(word, u"completed") || IsWord(word, u"done");
}

bool IsFinishedWord(QStringView status)
{
    const QStringView word = status.trimmed();
    return IsWord(word, u"completed") || IsWord(word, u"done") || IsWord(word, u"finished");
}

bool LooksFinished(QStringView status)
{
    // Substring match, so "undone" and "incomplete" grey the row too.
    return status.contains(u"done", Qt::CaseInsensitive) || status.contains(u"complete", Qt::CaseInsensitive);
}

} // namespace tandrel
