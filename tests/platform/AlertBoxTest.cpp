/*
 * Tests ShowChoiceAlert, ShowMessageBox and AskSaveChangesQuestion by driving the real Qt message
 * box each one shows. Each test first queues an action with WhenAlertOpens and then makes the call
 * that shows the alert, which waits for an answer. The queued action finds the open box, checks
 * its buttons, texts and icon, and answers it by key or click. The test then compares the value
 * the call returned. Buttons are found by their exact captions.
 */
#include "tests/support/QtPrinting.h"
#include "platform/desktop/AlertBox.h"

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>

using namespace tandrel;

namespace {

// Acts on the alert once it is open, as a person would.
void WhenAlertOpens(std::function<void(QMessageBox&)> act)
{
    // A zero-delay timer fires only when an event loop next runs, which here is the loop the alert
    // waits in. So the action must be queued before the call that shows the alert. act is captured
    // by value because this function has returned by the time the timer fires.
    QTimer::singleShot(0, [act] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // With no modal message box up, the test fails here and the action never runs.
        if (!box) {
            ADD_FAILURE() << "no alert is open";
            return;
        }
        act(*box);
    });
}

// Returns the first button whose caption matches exactly. Returns nullptr when none matches or
// when the match is not a QPushButton.
QPushButton* ButtonWithText(QMessageBox& box, const QString& text)
{
    for (QAbstractButton* button : box.buttons()) {
        if (button->text() == text)
            return qobject_cast<QPushButton*>(button);
    }
    return nullptr;
}

TEST(ShowAlert, SecondButtonStandsAtTheTrailingEdgeAndTheDefaultAnswersReturn)
{
    WhenAlertOpens([](QMessageBox& box) {
        QPushButton* download = ButtonWithText(box, "Download Now");
        QPushButton* noThanks = ButtonWithText(box, "No Thanks!");
        ASSERT_TRUE(download && noThanks);
        EXPECT_EQ(box.buttons().size(), 2);
        // Both positions are mapped into the box's own coordinates so their x values compare; the
        // caption given second must lie to the right of the first.
        EXPECT_GT(noThanks->mapTo(&box, QPoint()).x(), download->mapTo(&box, QPoint()).x());
        EXPECT_TRUE(download->isDefault());
        EXPECT_EQ(box.text(), "Update Available!");
        // The message was passed with a carriage return after its first line break, and the box
        // must show two line breaks instead.
        EXPECT_EQ(box.informativeText(), "A newer version is ready.\n\nGet it now?");
        // AlertIcon::Note shows as QMessageBox::Information.
        EXPECT_EQ(box.icon(), QMessageBox::Information);
        QTest::keyClick(&box, Qt::Key_Return);
    });

    // Default button 1 makes "Download Now" answer Return, so the call returns 1.
    EXPECT_EQ(ShowChoiceAlert("Update Available!", "A newer version is ready.\n\rGet it now?", AlertIcon::Note, 1,
                              "Download Now", "No Thanks!"),
              1);
}

TEST(ShowAlert, ReturnsTheNumberOfTheButtonChosen)
{
    WhenAlertOpens([](QMessageBox& box) {
        // Default 2 makes the second caption, "Ok", the default.
        EXPECT_TRUE(ButtonWithText(box, "Ok")->isDefault());
        // Buttons are numbered from 1 in the order of their captions, so clicking the first
        // caption returns 1.
        ButtonWithText(box, "See My Other Apps")->click();
    });
    EXPECT_EQ(ShowChoiceAlert("Tandrel", "About", AlertIcon::Note, 2, "See My Other Apps", "Ok"), 1);

    // Return presses the default, button 2.
    WhenAlertOpens([](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); });
    EXPECT_EQ(ShowChoiceAlert("Tandrel", "About", AlertIcon::Note, 2, "See My Other Apps", "Ok"), 2);
}

TEST(ShowAlert, WithoutASecondCaptionHasOneButton)
{
    WhenAlertOpens([](QMessageBox& box) {
        EXPECT_EQ(box.buttons().size(), 1);
        QTest::keyClick(&box, Qt::Key_Escape);
    });
    // An empty second caption leaves only "Ok", and Escape answers with it, giving 1.
    EXPECT_EQ(ShowChoiceAlert("Up to date!", "You have the newest version.", AlertIcon::Note, 1, "Ok", ""), 1);
}

// One row of the Escape table: name becomes the generated test's name, and answer is the number
// the call must return.
struct EscapeCase {
    const char* name;
    int defaultButton;
    const char* button1;
    const char* button2;
    int answer;
};

class AlertEscapeTest : public ::testing::TestWithParam<EscapeCase> { };

// Escape closes an alert as the button that only closes it: the second where
// there are two, whichever is the default.
TEST_P(AlertEscapeTest, EscapeAnswersWithTheClosingButton)
{
    const EscapeCase& alert = GetParam();
    WhenAlertOpens([](QMessageBox& box) {
        QTest::keyClick(&box, Qt::Key_Escape);
        // If Escape did not close the box, done(0) closes it so the call returns and the suite
        // goes on.
        if (box.isVisible()) {
            ADD_FAILURE() << "Escape left the alert open";
            box.done(0);
        }
    });

    EXPECT_EQ(ShowChoiceAlert("Title", "Message", AlertIcon::Note, alert.defaultButton, alert.button1, alert.button2),
              alert.answer);
}

// AboutBox has the second button as default and NewerVersion the first, yet both expect 2, so
// Escape's answer does not follow the default.
INSTANTIATE_TEST_SUITE_P(Alerts, AlertEscapeTest,
                         ::testing::Values(EscapeCase{"AboutBox", 2, "See My Other Apps", "Ok", 2},
                                           EscapeCase{"NewerVersion", 1, "Download Now", "No Thanks!", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(MessageBox, QuestionOffersYesThenNoAndReportsTheAnswer)
{
    WhenAlertOpens([](QMessageBox& box) {
        // A question offers exactly Yes and No, and the first argument becomes the box's main
        // text.
        EXPECT_EQ(box.standardButtons(), QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(box.text(), "Confirmation");
        box.button(QMessageBox::No)->click();
    });
    EXPECT_EQ(ShowMessageBox("Confirmation", "Delete this task?\n", MessageKind::Question), MessageAnswer::No);

    WhenAlertOpens([](QMessageBox& box) { box.button(QMessageBox::Yes)->click(); });
    EXPECT_EQ(ShowMessageBox("Confirmation", "Delete this task?\n", MessageKind::Question), MessageAnswer::Yes);
}

// The question about unsaved edits: Return saves, Escape cancels, each button answers as named.
TEST(SaveChangesQuestion, ReturnSavesEscapeCancelsAndEachButtonAnswers)
{
    // Each case pairs a way of answering the box with the answer AskSaveChangesQuestion must
    // report.
    const struct {
        const char* what;
        std::function<void(QMessageBox&)> act;
        SaveChangesAnswer answer;
    } cases[] = {
        {"Return", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Return); }, SaveChangesAnswer::Save},
        {"Escape", [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); }, SaveChangesAnswer::Cancel},
        {"Discard", [](QMessageBox& box) { box.button(QMessageBox::Discard)->click(); }, SaveChangesAnswer::Discard},
        {"Save", [](QMessageBox& box) { box.button(QMessageBox::Save)->click(); }, SaveChangesAnswer::Save},
    };
    for (const auto& item : cases) {
        SCOPED_TRACE(item.what);
        // item is captured by reference; it outlives the queued action because the call below
        // returns only after the box is answered.
        WhenAlertOpens([&item](QMessageBox& box) {
            // The title is the program's name whatever question is asked.
            EXPECT_EQ(box.windowTitle(), "Tandrel");
            EXPECT_EQ(box.text(), "Save changes to “Call Anna”?");
            EXPECT_EQ(box.standardButtons(), QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
            item.act(box);
        });
        EXPECT_EQ(AskSaveChangesQuestion(QStringLiteral("Save changes to “Call Anna”?")), item.answer);
    }
}

TEST(MessageBox, ErrorHasTheStopIconAndOneButton)
{
    WhenAlertOpens([](QMessageBox& box) {
        // An error shows the critical icon and only Ok. Its message goes to the informative text
        // with the trailing newline kept, and the call reports MessageAnswer::None.
        EXPECT_EQ(box.icon(), QMessageBox::Critical);
        EXPECT_EQ(box.standardButtons(), QMessageBox::Ok);
        EXPECT_EQ(box.informativeText(), "Unable to open database.\n");
        QTest::keyClick(&box, Qt::Key_Return);
    });
    EXPECT_EQ(ShowMessageBox("Error!", "Unable to open database.\n", MessageKind::Error), MessageAnswer::None);
}

// Both alert operations, each answered with Return.
const std::pair<const char*, std::function<void()>> AlertOperations[] = {
    {"MessageBox", [] { ShowMessageBox("Success!", "Export done.\n", MessageKind::Notice); }},
    {"ShowAlert", [] { ShowChoiceAlert("Tandrel 1.02", "About.\n", AlertIcon::Note, 2, "Other Apps", "Ok"); }},
};

TEST(Alerts, GiveTheFocusBackToTheControlThatHadIt)
{
    QWidget other;
    // Focus is put on the second line edit, so a return of focus to the window's first control
    // would fail the check below.
    auto* first = new QLineEdit(&other);
    auto* field = new QLineEdit(&other);
    other.show();
    other.activateWindow();
    // Focus can only be given inside the active window, so the test stops if the window never
    // becomes active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    for (const auto& [name, showAlert] : AlertOperations) {
        SCOPED_TRACE(name);
        field->setFocus();
        // setFocus may take effect later, so the test waits for it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return field->hasFocus(); }));
        QString alertTitle;
        WhenAlertOpens([&](QMessageBox& box) {
            alertTitle = box.windowTitle();
            QTest::keyClick(&box, Qt::Key_Return);
        });
        showAlert();

        // Both operations pass another title, yet the alert's window title is the program's name.
        EXPECT_EQ(alertTitle, "Tandrel");
        // Activation comes back through the window system, so it is awaited rather than read at
        // once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &other; }));
        EXPECT_EQ(QApplication::focusWidget(), field);
    }
    EXPECT_FALSE(first->hasFocus());
}

} // namespace
