#pragma once

#include "state/ApplicationState.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace tandrel::test {

// A task database with its program state, the platform double, and a
// folder to export into.
class ExportFixture : public ::testing::Test {
protected:
    ExportFixture()
    {
        MakeTaskDatabase(folders.DatabaseFile());
        state.DatabasePath = folders.DatabaseFile();
    }

    qint64 AddTask(const TaskFixture& task)
    {
        const qint64 id = InsertTask(folders.DatabaseFile(), task);
        state.TaskRowIds.append(id);
        return id;
    }
    qint64 AddProject(const QString& name) const { return InsertProject(folders.DatabaseFile(), name); }

    QString Target(const QString& name) const { return exportFolder.filePath(name); }

    // Every box shown, as "title: text".
    QStringList Boxes() const
    {
        QStringList boxes;
        for (const ShownMessage& message : platform.messages)
            boxes.append(message.title + QStringLiteral(": ") + message.text);
        return boxes;
    }

    // The entries of a folder, hidden ones included.
    static QStringList Entries(const QString& folder)
    {
        QStringList entries
            = QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        entries.sort();
        return entries;
    }

    UserFolders folders;
    ApplicationState state;
    ScriptedPlatform platform;
    QTemporaryDir exportFolder;
};

} // namespace tandrel::test
