#pragma once

#include "app/Application.h"
#include "platform/desktop/MainWindow.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedPlatform.h"
#include "tests/store/StoreFixtures.h"
#include "tests/store/TaskFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>

namespace tandrel::test {

// Runs the whole program on the platform double with the real main window,
// in fresh user folders.
class ProgramFixture : public ::testing::Test {
protected:
    // request: what the start asks for, as its command line would;
    // lockTimeout: how long a command waits for another program's lock.
    explicit ProgramFixture(StartRequest request = StartRequest::ShowWindow,
                            std::chrono::milliseconds lockTimeout = BusyTimeout)
        : application{platform, request, lockTimeout}
    {
    }

    // Runs the program; whenRunning acts once the event loop has started,
    // then the program is asked to quit. The exit status.
    int RunProgram(std::function<void()> whenRunning)
    {
        // Tied to this run, so a start that never reaches the loop leaves nothing behind for the next test.
        const QObject thisRun;
        QTimer::singleShot(0, &thisRun, [this, whenRunning] {
            Settle();
            // What the integrity check finds is told once the window is up; tests look after it.
            EXPECT_TRUE(QTest::qWaitFor([this] { return !application.IntegrityCheckPending(); }, 20000));
            Settle();
            whenRunning();
            if (platform.terminationWatcher)
                platform.terminationWatcher();
        });
        return application.Run();
    }

    // Lets the events the last action queued (row selections) reach the
    // program, and the lists it asked for, read in the background, the window.
    void Settle() const
    {
        for (int round = 0; round < 3; ++round)
            QCoreApplication::processEvents();
        while (application.TaskListReadPending()) {
            EXPECT_TRUE(QTest::qWaitFor([this] { return !application.TaskListReadPending(); }, 20000));
            for (int round = 0; round < 3; ++round)
                QCoreApplication::processEvents();
        }
    }

    template <typename Control> Control* Find(const char* name) const
    {
        auto* control = platform.window ? platform.window->findChild<Control*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(control, nullptr) << name;
        return control;
    }

    const ApplicationState& State() const { return application.State(); }

    // The task list's rows as shown.
    QStringList Rows() const
    {
        QStringList rows;
        const QAbstractItemModel* model = Find<QListView>("TaskList")->model();
        for (int row = 0; row < model->rowCount(); ++row)
            rows.append(model->index(row, 0).data().toString());
        return rows;
    }

    static QStringList Items(const QComboBox* selector)
    {
        QStringList items;
        for (int index = 0; index < selector->count(); ++index)
            items.append(selector->itemText(index));
        return items;
    }

    // Picks an item as a person does, which is what the program reacts to.
    void Pick(QComboBox* selector, const QString& item) const
    {
        const int index = selector->findText(item);
        ASSERT_GE(index, 0) << item.toStdString();
        selector->setCurrentIndex(index);
        Q_EMIT selector->activated(index);
        Settle();
    }

    // Keys pressed where the keyboard focus is in the main window.
    void PressKeys(Qt::Key key, Qt::KeyboardModifiers modifiers) const
    {
        QTest::keyClick(platform.window->focusWidget() ? platform.window->focusWidget() : platform.window.data(), key,
                        modifiers);
        Settle();
    }

    void Click(const char* buttonName) const
    {
        QTest::mouseClick(Find<QAbstractButton>(buttonName), Qt::LeftButton);
        Settle();
    }

    void ClickSave() const { Click("SaveChangesButton"); }

    // Selects a task list row by program, and lets its row event arrive.
    void SelectRow(int row) const
    {
        platform.window->TaskList().SelectRow(row);
        Settle();
    }

    QString Title() const { return Find<QLineEdit>("TaskTitleField")->text(); }

    // The dialog on top, found by its name among the main window's descendants.
    QDialog* Dialog(const char* name) const
    {
        auto* dialog = platform.window->findChild<QDialog*>(QLatin1String(name));
        EXPECT_TRUE(dialog && dialog->isVisible()) << name;
        return dialog;
    }
    template <typename Control> static Control* In(QDialog* dialog, const char* name)
    {
        auto* control = dialog ? dialog->findChild<Control*>(QLatin1String(name)) : nullptr;
        EXPECT_NE(control, nullptr) << name;
        return control;
    }
    void Press(QDialog* dialog, const char* buttonName) const
    {
        QTest::mouseClick(In<QPushButton>(dialog, buttonName), Qt::LeftButton);
        Settle();
    }
    void ClickEntry(QDialog* manager, const QString& entry) const
    {
        auto* list = In<QListWidget>(manager, "ProjectList");
        const QList<QListWidgetItem*> found = list->findItems(entry, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << entry.toStdString();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.first()).center());
        Settle();
    }
    // Types into the name sheet that is open now, then presses Save.
    void SaveName(const QString& name)
    {
        QDialog* sheet = Dialog("ProjectNameSheet");
        auto* field = In<QLineEdit>(sheet, "ProjectNameField");
        field->selectAll();
        field->insert(name);
        Press(sheet, "SaveButton");
    }

    UserFolders folders;
    ScriptedPlatform platform;
    Application application;
};

// The program over a database file that the test fills first and reads afterwards.
class ProgramWithTasksFixture : public ProgramFixture {
protected:
    explicit ProgramWithTasksFixture(StartRequest request = StartRequest::ShowWindow,
                                     std::chrono::milliseconds lockTimeout = BusyTimeout)
        : ProgramFixture(request, lockTimeout)
    {
        MakeTaskDatabase(folders.DatabaseFile());
    }

    qint64 AddTask(const TaskFixture& task) const { return InsertTask(folders.DatabaseFile(), task); }
    qint64 AddProject(const QString& name) const { return InsertProject(folders.DatabaseFile(), name); }
    QString Stored(qint64 id, const char* column) const
    {
        return TaskColumn(folders.DatabaseFile(), id, QLatin1String(column));
    }

    // Every write to the tasks and the projects fails from now on with the
    // reason "read-only", as with a file made read-only; tests run as root,
    // who may write any file.
    void RefuseWrites() const
    {
        for (const char* table : {"tasks", "projects"}) {
            for (const char* change : {"INSERT", "UPDATE", "DELETE"}) {
                RunStatement(folders.DatabaseFile(),
                             QStringLiteral("CREATE TRIGGER refuse_%1_%2 BEFORE %2 ON %1 "
                                            "BEGIN SELECT RAISE(ABORT, 'read-only'); END")
                                 .arg(QLatin1String(table), QLatin1String(change))
                                 .toStdString());
            }
        }
    }

    // The database file goes while the program runs, as if deleted by hand.
    void RemoveDatabase() const
    {
        for (const char* suffix : {"", "-wal", "-shm"})
            QFile::remove(folders.DatabaseFile() + QLatin1String(suffix));
    }
};

} // namespace tandrel::test
