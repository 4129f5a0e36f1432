#pragma once

#include "state/FilterKind.h"
#include "store/TaskStore.h"

#include <QString>
#include <QStringList>

namespace tandrel {

// The values offered for a filter kind, "All" first. The priority and tag
// values come from the database; only "All" when it could not be opened.
QStringList FilterValues(Result<TaskStore>& store, FilterKind kind);

// Every distinct tag of these stored tags texts, split at ",", trimmed, empty
// pieces dropped. Tags differing only in letter case are one, in the case met
// first; sorted without regard to case.
QStringList DistinctTags(const QStringList& tagsTexts);

} // namespace tandrel
