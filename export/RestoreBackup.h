#pragma once

#include "state/MainWindowContext.h"

namespace tandrel {

// "Restore from Backup...": once unsaved edits are settled, a dialog of the
// copies in the backup folder, newest first, each with its date, tasks,
// projects and the verdict of its check, all read beside the window; "Other
// File..." offers any other copy. A copy that fails the check, or that is no
// Tandrel database, is refused and nothing changes. Once the person confirms,
// the copy's content replaces the database's, a copy of what it held is kept
// in the backup folder, and the window shows the database as after start-up.
void RestoreFromBackup(MainWindowContext& context);

} // namespace tandrel
