/*
 * Builds and takes apart the project manager's entry texts, and checks names against the default
 * project's name and the length limit.
 */
#include "projects/ProjectNames.h"

#include "state/ApplicationState.h"
#include "store/NumberText.h"
#include "store/TextLimits.h"

#include <algorithm>

namespace tandrel {

namespace {

// Kept in lower case; every comparison lowers the other side first.
const QString DefaultProjectName = QStringLiteral("default project");

} // namespace

QString ProjectListEntry(const QString& name, qint64 taskCount)
{
    // Trims only the name: "  Work " with 12 tasks gives "Work (12)".
    return WithoutOuterSpaces(name) + QStringLiteral(" (") + QString::number(taskCount) + u')';
}

QString ProjectNameOfEntry(const QString& entry)
{
    if (!entry.endsWith(u')'))
        return entry;
    const qsizetype suffix = entry.indexOf(QStringLiteral(" ("));
    return suffix < 0 ? entry : entry.left(suffix);
}

bool IsDefaultProjectName(const QString& name)
{
    return WithoutOuterSpaces(name).toLower() == DefaultProjectName;
}

bool StartsWithDefaultProjectName(const QString& entry)
{
    // Only the first 15 characters count, so "Default Projects (2)" matches as well.
    return entry.left(DefaultProjectName.size()).toLower() == DefaultProjectName;
}

QString ProjectNameWithinLength(const QString& name)
{
    return LeftWithinLength(name, MaxProjectNameLength);
}

QString ProjectNameCounter(qsizetype nameLength)
{
    // Clamped at 0 so the counter never shows a negative room.
    const qint64 left = std::max<qint64>(MaxProjectNameLength - nameLength, 0);
    return GroupedNumber(left) + QStringLiteral(" chars remaining");
}

QString RemainingProjectsText(qsizetype entryCount)
{
    return QStringLiteral("You can create ") + QString::number(MaxProjects - entryCount)
        + QStringLiteral(" more Projects");
}

} // namespace tandrel
