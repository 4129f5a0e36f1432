#pragma once

#include "platform/interfaces/EditorView.h"
#include "state/FilterKind.h"
#include "state/Settings.h"

#include <QList>
#include <QString>
#include <QtGlobal>

namespace tandrel {

// What the commands of the program share, held in one place for the whole run.
struct ApplicationState {
    QString DatabasePath;
    qint64 SelectedTaskId = -1; // -1: no task in the editor
    EditorFields FieldsAsLoaded; // what the editor showed of its task when last loaded or saved
    qint64 CurrentProjectId = 0; // 0: all projects
    tandrel::FilterKind FilterKind = tandrel::FilterKind::Status;
    QList<qint64> TaskRowIds;
    // Counts the fills of the task list, so that a list read in the background
    // is shown only when no other fill came after it was asked for.
    quint64 TaskListVersion = 0;
    QList<qint64> ProjectSelectorIds;
    bool AttachmentsOnly = false;
    bool TodaysTasksMode = false;
    // While a report window is open; some commands of the main window wait for it to close.
    bool AnalyticsOpen = false;
    bool DueSummaryOpen = false;
    tandrel::Settings Settings;
};

inline constexpr int MaxProjects = 48;
inline constexpr int MaxTasksPerProject = 1024;

} // namespace tandrel
