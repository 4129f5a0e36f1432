#pragma once

#include "store/OuterSpaces.h"

#include <QString>
#include <QtGlobal>

namespace tandrel {

// Longest project name, in UTF-16 units.
inline constexpr int MaxProjectNameLength = 32;

// "Work (12)": the project manager's entry for a project and its task count.
QString ProjectListEntry(const QString& name, qint64 taskCount);

// The name an entry stands for: the text before the first " (" when the
// entry ends with ")". A name that itself holds " (" loses the rest.
QString ProjectNameOfEntry(const QString& entry);

// Whether a name, without its outer spaces and letter case aside, is "Default Project".
bool IsDefaultProjectName(const QString& name);

// Whether an entry's first 15 characters, letter case aside, are "default project";
// such a project can be neither renamed nor deleted from the manager.
bool StartsWithDefaultProjectName(const QString& entry);

// The name cut to MaxProjectNameLength units, never through a character.
QString ProjectNameWithinLength(const QString& name);

// "32 chars remaining": the room left beside a name of this length.
QString ProjectNameCounter(qsizetype nameLength);

// "You can create 47 more Projects" beside a list of this many entries.
QString RemainingProjectsText(qsizetype entryCount);

} // namespace tandrel
