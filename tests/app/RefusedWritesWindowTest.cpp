#include "tests/app/ProgramFixture.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class RefusedWritesWindowTest;

// One command of the main window, carried out as a person would while every
// write is refused, and the error box it must answer with.
struct RefusedWrite {
    const char* command;
    std::function<void(RefusedWritesWindowTest&)> carryOut;
    QString error;
    // The editor's due day afterwards, when the command itself puts one there.
    QDate dueDay;
};

void PrintTo(const RefusedWrite& write, std::ostream* out)
{
    *out << write.command;
}

class RefusedWritesWindowTest : public ProgramWithTasksFixture, public ::testing::WithParamInterface<RefusedWrite> {
public:
    // For the table's rows, which act from outside.
    using ProgramFixture::ClickEntry;
    using ProgramFixture::Dialog;
    using ProgramFixture::In;
    using ProgramFixture::platform;
    using ProgramFixture::Press;

    // Everything stored, so that a test sees any change at all.
    QString StoredData() const
    {
        return FirstColumn(
                   folders.DatabaseFile(),
                   "SELECT (SELECT json_group_array(json_array(id, project_id, task, category, status, details, "
                   "notes, link, priority, creation_date, due_date, completion_date, add_to_calendar, tags, "
                   "pinned, attachment_filename, attachment_checksum)) FROM tasks) || (SELECT "
                   "json_group_array(json_array(id, name)) FROM projects)")
            .value(0);
    }

    void ChooseWord(const char* selector, const QString& word) { Pick(Find<QComboBox>(selector), word); }
    // Picks a small file of its own in the attach dialog.
    void AttachAFile()
    {
        const QString path = folders.Root() + QStringLiteral("/notes.txt");
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("notes");
        file.close();
        platform.fileAnswers = {path};
        Click("AttachButton");
    }
    void Keys(Qt::Key key, Qt::KeyboardModifiers modifiers) { PressKeys(key, modifiers); }
    void TriggerMenuCommand(const char* name)
    {
        Find<QAction>(name)->trigger();
        Settle();
    }
    // The project manager opens and the script runs in it; each further script
    // serves a sheet it opens.
    void InProjectManager(std::deque<std::function<void()>> scripts)
    {
        platform.dialogScripts = std::move(scripts);
        Click("ManageProjectsButton");
    }
    // In the project manager: clicks the entry, when given, then the button,
    // and saves the name in the sheet that opens.
    void NameProject(const QString& entry, const char* button, const QString& name)
    {
        InProjectManager({[this, entry, button] {
                              QDialog* manager = Dialog("ProjectManagerWindow");
                              if (!entry.isEmpty())
                                  ClickEntry(manager, entry);
                              Press(manager, button);
                              Press(manager, "CloseButton");
                          },
                          [this, name] {
                              SaveName(name);
                              // The sheet stays open with the name as typed.
                              Press(Dialog("ProjectNameSheet"), "CancelButton");
                          }});
    }
};

const QString TypedTitle = QStringLiteral("Typed, never saved");
const QDate TypedDay(2031, 2, 3);

TEST_P(RefusedWritesWindowTest, TellsOnceWhyAndChangesNothing)
{
    AddTask({.task = QStringLiteral("Stays"), .priority = QStringLiteral("Low")});
    AddProject(QStringLiteral("Work"));
    RefuseWrites();
    const QString before = StoredData();
    QString titleAfter;
    QDate dayAfter;
    QStringList selectorsAfter;

    RunProgram([&] {
        Find<QLineEdit>("TaskTitleField")->setText(TypedTitle);
        Find<QDateEdit>("DueDatePicker")->setDate(TypedDay);
        GetParam().carryOut(*this);
        titleAfter = Title();
        dayAfter = Find<QDateEdit>("DueDatePicker")->date();
        selectorsAfter
            = {Find<QComboBox>("StatusSelector")->currentText(), Find<QComboBox>("PrioritySelector")->currentText()};
    });

    QList<ShownMessage> errors;
    for (const ShownMessage& message : platform.messages) {
        if (message.kind == MessageKind::Error)
            errors.append(message);
    }
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0].title, "Error!");
    EXPECT_EQ(errors[0].text, GetParam().error);
    EXPECT_EQ(StoredData(), before);
    EXPECT_EQ(titleAfter, TypedTitle);
    EXPECT_EQ(selectorsAfter, QStringList({"Active", "Low"})) << "the selectors show what is stored";
    EXPECT_EQ(dayAfter, GetParam().dueDay.isValid() ? GetParam().dueDay : TypedDay);
    EXPECT_FALSE(platform.sounds.contains(SystemSound::Saved));
    EXPECT_TRUE(platform.answers.empty()) << "every confirmation was asked";
    EXPECT_TRUE(platform.dialogScripts.empty()) << "every dialog opened";
}

QString Refused(const char* whatWasNotDone)
{
    return QString::fromUtf8(whatWasNotDone) + QStringLiteral("read-only\n");
}

// Without edits to ask about, a new task and a copy are refused by the database itself.
TEST_F(RefusedWritesWindowTest, ANewTaskOrACopyTellsWhyItWasNotMade)
{
    AddTask({.task = QStringLiteral("Stays")});
    RefuseWrites();
    const QString before = StoredData();

    RunProgram([&] {
        Keys(Qt::Key_N, Qt::ControlModifier);
        Keys(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
    });

    ASSERT_EQ(platform.messages.size(), 2);
    EXPECT_EQ(platform.messages[0].text, "The Task could not be added.\nread-only\n");
    EXPECT_EQ(platform.messages[1].text, "The Task could not be duplicated.\nread-only\n");
    EXPECT_EQ(StoredData(), before);
}

INSTANTIATE_TEST_SUITE_P(
    EveryWriteCommand, RefusedWritesWindowTest,
    ::testing::Values(
        RefusedWrite{"Save", [](auto& test) { test.Keys(Qt::Key_S, Qt::ControlModifier); },
                     Refused("The Task could not be saved.\n")},
        RefusedWrite{"SaveAfterDueToday",
                     [](auto& test) {
                         test.Keys(Qt::Key_D, Qt::AltModifier);
                         test.Keys(Qt::Key_S, Qt::ControlModifier);
                     },
                     Refused("The Task could not be saved.\n"), QDate::currentDate()},
        // The typed title is asked about first; its save is what is refused.
        RefusedWrite{"New",
                     [](auto& test) {
                         test.platform.saveChangesAnswers.push_back(SaveChangesAnswer::Save);
                         test.Keys(Qt::Key_N, Qt::ControlModifier);
                     },
                     Refused("The Task could not be saved.\n")},
        // The typed title is asked about first; its save is what is refused.
        RefusedWrite{"Copy",
                     [](auto& test) {
                         test.platform.saveChangesAnswers.push_back(SaveChangesAnswer::Save);
                         test.Keys(Qt::Key_D, Qt::ControlModifier | Qt::ShiftModifier);
                     },
                     Refused("The Task could not be saved.\n")},
        RefusedWrite{"Delete",
                     [](auto& test) {
                         test.platform.answers = {MessageAnswer::Yes};
                         test.Keys(Qt::Key_D, Qt::ControlModifier);
                     },
                     Refused("The Task could not be deleted.\n")},
        RefusedWrite{"DeleteAll",
                     [](auto& test) {
                         test.platform.answers = {MessageAnswer::Yes};
                         test.TriggerMenuCommand("MenuCommand209");
                     },
                     Refused("Your Tasks could not be deleted.\n")},
        RefusedWrite{"StatusChosen", [](auto& test) { test.ChooseWord("StatusSelector", QStringLiteral("Completed")); },
                     Refused("The status could not be changed.\n")},
        RefusedWrite{"ToggleStatus", [](auto& test) { test.Keys(Qt::Key_K, Qt::ControlModifier); },
                     Refused("The status could not be changed.\n")},
        RefusedWrite{"PriorityChosen", [](auto& test) { test.ChooseWord("PrioritySelector", QStringLiteral("High")); },
                     Refused("The priority could not be changed.\n")},
        RefusedWrite{"CyclePriority", [](auto& test) { test.Keys(Qt::Key_L, Qt::ControlModifier); },
                     Refused("The priority could not be changed.\n")},
        RefusedWrite{"Pin", [](auto& test) { test.Keys(Qt::Key_U, Qt::ControlModifier); },
                     Refused("The Task's pin could not be changed.\n")},
        RefusedWrite{"Attach", [](auto& test) { test.AttachAFile(); }, Refused("Database update failed: ")},
        RefusedWrite{"AddProject",
                     [](auto& test) { test.NameProject({}, "AddProjectButton", QStringLiteral("Garden")); },
                     Refused("The Project could not be added.\n")},
        RefusedWrite{"RenameProject",
                     [](auto& test) {
                         test.NameProject(QStringLiteral("Work (0)"), "RenameProjectButton", QStringLiteral("Office"));
                     },
                     Refused("The Project could not be renamed.\n")},
        RefusedWrite{"DeleteProject",
                     [](auto& test) {
                         test.InProjectManager({[&] {
                             QDialog* manager = test.Dialog("ProjectManagerWindow");
                             test.ClickEntry(manager, QStringLiteral("Work (0)"));
                             test.platform.answers = {MessageAnswer::Yes};
                             test.Press(manager, "DeleteProjectButton");
                             test.Press(manager, "CloseButton");
                         }});
                     },
                     Refused("The Project could not be deleted.\n")},
        RefusedWrite{"MoveToProject",
                     [](auto& test) {
                         test.platform.dialogScripts = {[&] {
                             QDialog* dialog = test.Dialog("MoveTaskDialog");
                             auto* selector = test.template In<QComboBox>(dialog, "MoveProjectSelector");
                             selector->setCurrentIndex(selector->findText(QStringLiteral("Work")));
                             test.Press(dialog, "MoveButton");
                             test.Press(dialog, "CloseButton");
                         }};
                         test.Keys(Qt::Key_M, Qt::ControlModifier | Qt::ShiftModifier);
                     },
                     Refused("The Task could not be moved.\n")}),
    [](const ::testing::TestParamInfo<RefusedWrite>& info) { return std::string(info.param.command); });

} // namespace
