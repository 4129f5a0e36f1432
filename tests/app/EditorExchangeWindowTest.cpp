/*
 * Drives the main window through a test platform that answers file dialogs, menus and message
 * boxes from prepared lists, and records what would leave the program: opened files and addresses,
 * clipboard text and shown messages. Each test fills in those answers, runs its steps inside
 * RunProgram, then checks the records and the stored task. The fixture adds helpers that write a
 * file under the test folder, read the attachment controls as text, and type into the web-link
 * field with real key events.
 */
#include "app/MakerSite.h"
#include "editor/CalendarFile.h"
#include "tests/app/ProgramFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

// Attachments, the calendar file, web links, sharing and the user guide, as a
// person reaches them in the main window.
class EditorExchangeWindowTest : public ProgramWithTasksFixture {
protected:
    // Returns the full path, so a test can hand it to the platform as a file-dialog answer.
    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        const QString path = folders.Root() + "/" + name;
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    }

    // The attachment line and whether Attach, Detach and Download can be clicked.
    QStringList AttachmentControls() const
    {
        QStringList controls{Find<QLabel>("AttachmentLabel")->text()};
        for (const char* button : {"AttachButton", "DetachButton", "DownloadButton"})
            controls.append(QString::fromLatin1(button) + (Find<QPushButton>(button)->isEnabled() ? " on" : " off"));
        return controls;
    }

    QStringList MessageTexts() const
    {
        QStringList texts;
        for (const ShownMessage& message : platform.messages)
            texts.append(message.title + " " + message.text);
        return texts;
    }

    QLineEdit* WebLinkField() const { return Find<QLineEdit>("WebLinkField"); }

    // Types into the web-link field with the keyboard there.
    void TypeLink(const QString& text) const
    {
        WebLinkField()->setFocus();
        // Selecting all first makes the typed text replace whatever the field held.
        WebLinkField()->selectAll();
        QTest::keyClicks(WebLinkField(), text);
        Settle();
    }
};

TEST_F(EditorExchangeWindowTest, AFileIsAttachedDownloadedAndDetachedWithTheButtonsFollowing)
{
    const qint64 id = AddTask({.task = QStringLiteral("Plan")});
    const QByteArray bytes(3000, 'p');
    const QString original = WriteFile("plan's draft.pdf", bytes);
    const QString copy = folders.Root() + "/copy.pdf";
    // The first answer is the file the Attach dialog picks; the second is where Download saves its
    // copy.
    platform.fileAnswers = {original, copy};
    QList<QStringList> controls;
    QByteArray downloaded;

    RunProgram([&] {
        controls.append(AttachmentControls());
        Click("AttachButton");
        controls.append(AttachmentControls());
        Click("DownloadButton");
        QFile file(copy);
        if (file.open(QIODevice::ReadOnly))
            downloaded = file.readAll();
        Click("DetachButton");
        controls.append(AttachmentControls());
    });

    // 3000 bytes show as 2 KB: 3000 / 1024 is about 2.93, and the label gives only the whole
    // kilobytes.
    EXPECT_EQ(controls,
              (QList<QStringList>{
                  {"No file attached", "AttachButton on", "DetachButton off", "DownloadButton off"},
                  {"plan's draft.pdf (2 KB)", "AttachButton off", "DetachButton on", "DownloadButton on"},
                  {"No file attached", "AttachButton on", "DetachButton off", "DownloadButton off"},
              }));
    EXPECT_EQ(platform.fileDialogs.size(), 2);
    // The second dialog, Download's, offers the attached file's own name.
    EXPECT_EQ(platform.fileDialogs.value(1).defaultName, "plan's draft.pdf");
    EXPECT_TRUE(downloaded == bytes);
    EXPECT_EQ(
        MessageTexts(),
        (QStringList{"Success! The file was successfully attached.\n", "Success! File was saved to: " + copy + "\n",
                     "Success! The file attachment was removed.\n"}));
    EXPECT_EQ(Stored(id, "attachment_filename"), "<NULL>");
}

TEST_F(EditorExchangeWindowTest, SavingWithTheBoxTickedOffersTheCalendarFileOnce)
{
    AddTask({.task = QStringLiteral("Pay rent")});
    bool boxAfterReload = true;

    RunProgram([&] {
        Find<QDateEdit>("DueDatePicker")->setDate(QDate(2026, 3, 9));
        Find<QCheckBox>("AddToCalendarCheckbox")->setChecked(true);
        ClickSave();
        // Selecting the row loads the task again, so the box then shows its state after the save.
        SelectRow(0);
        boxAfterReload = Find<QCheckBox>("AddToCalendarCheckbox")->isChecked();
        // A second save, with the box now clear, must offer no second calendar file.
        ClickSave();
    });

    // The file name comes from the title, with its space turned into an underscore.
    const QString path = CalendarFolder() + "/Task_Pay_rent.ics";
    EXPECT_EQ(platform.openedFiles, QStringList{path}) << "the box clears itself once the file was offered";
    EXPECT_FALSE(boxAfterReload);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // An all-day event: DTEND is the day after the due date, so 9 March gives 20260310, and the
    // lines end in CRLF.
    EXPECT_TRUE(file.readAll().contains("\r\nDTSTART;VALUE=DATE:20260309\r\nDTEND;VALUE=DATE:20260310\r\n"));
    // Removes the calendar folder, so later tests start without this file.
    QDir(CalendarFolder()).removeRecursively();
}

TEST_F(EditorExchangeWindowTest, LeavingTheLinkFieldChecksItButReturnDoesNot)
{
    AddTask({.task = QStringLiteral("Read")});
    QStringList seen;
    auto look = [&] {
        seen.append(WebLinkField()->text()
                    + (Find<QPushButton>("OpenLinkButton")->isEnabled() ? " | open on" : " | open off"));
    };

    RunProgram([&] {
        // The window must be active for setFocus and Tab to move the focus, so that the field can
        // be seen to lose it.
        platform.window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(platform.window));
        TypeLink("example.com");
        // Return leaves the text as typed and Open disabled; the field is checked only when the
        // focus leaves it.
        QTest::keyClick(WebLinkField(), Qt::Key_Return);
        Settle();
        look();
        // Tab leaves the field: the bare name is cleared, and Open stays off.
        QTest::keyClick(WebLinkField(), Qt::Key_Tab);
        Settle();
        look();
        TypeLink("see https://example.com/a?b=1");
        // Moving the focus to the title also leaves the field; this text is kept and turns Open
        // on.
        Find<QLineEdit>("TaskTitleField")->setFocus();
        Settle();
        look();
        TypeLink("https://example.com/a?b=1");
        QTest::keyClick(WebLinkField(), Qt::Key_Tab);
        Settle();
        Click("OpenLinkButton");
        // This text is kept and turns Open on too, yet clicking Open here sends nothing to the
        // browser, as the check of openedUrls shows.
        TypeLink("javascript:https://example.com");
        QTest::keyClick(WebLinkField(), Qt::Key_Tab);
        Settle();
        look();
        Click("OpenLinkButton");
    });

    EXPECT_EQ(seen,
              (QStringList{"example.com | open off", " | open off", "see https://example.com/a?b=1 | open on",
                           "javascript:https://example.com | open on"}));
    EXPECT_EQ(platform.openedUrls, QStringList{"https://example.com/a?b=1"}) << "only http and https reach the browser";
}

TEST_F(EditorExchangeWindowTest, TheShareMenuCopiesOrMailsTheShareText)
{
    AddTask({.task = QString::fromUtf8("Café 会议"), .dueDate = QStringLiteral("2026-03-09")});
    // Each click takes the next menu answer; the empty answer leads to neither a copy nor a mail.
    platform.menuAnswers = {"Copy to Clipboard", "Send by E-mail...", ""};

    RunProgram([&] {
        Click("ShareButton");
        Click("ShareButton");
        Click("ShareButton");
    });

    const QString text = QString::fromUtf8("I am working on my Task! \nCafé 会议 is due on 2026-03-09\n");
    EXPECT_EQ(platform.shownMenus.size(), 3);
    EXPECT_EQ(platform.clipboardTexts, QStringList{text});
    ASSERT_EQ(platform.openedUrls.size(), 1);
    // The mail body is the share text percent-encoded: each newline becomes %0D%0A, and é becomes
    // its two UTF-8 bytes, %C3%A9.
    EXPECT_TRUE(
        platform.openedUrls[0].startsWith("mailto:?body=I%20am%20working%20on%20my%20Task%21%20%0D%0ACaf%C3%A9%20"));
}

TEST_F(EditorExchangeWindowTest, TheGuideOpensFromTheMenuTheKeysAndTheEmptyListsButton)
{
    bool guideButtonShown = false;

    RunProgram([&] {
        // The guide's menu item, the keys, and the button shown while the list is empty: three
        // ways in, each opening the same address.
        Find<QAction>("MenuCommand202")->trigger();
        Settle();
        PressKeys(Qt::Key_G, Qt::ControlModifier);
        guideButtonShown = Find<QPushButton>("UserGuideButton")->isVisible();
        Click("UserGuideButton");
    });

    EXPECT_TRUE(guideButtonShown);
    EXPECT_EQ(platform.openedUrls, QStringList(3, "https://www.kelvo.com/tandrel/Tandrel_User_Guide.pdf"));
}

TEST_F(EditorExchangeWindowTest, AGuideOrLinkNoProgramTakesIsSaidSo)
{
    // With no browser, each open is refused with an error message that names the address.
    platform.browserInstalled = false;
    AddTask({.task = QStringLiteral("Read"), .link = QStringLiteral("https://example.org/paper")});

    RunProgram([&] {
        PressKeys(Qt::Key_G, Qt::ControlModifier);
        Click("OpenLinkButton");
    });

    ASSERT_EQ(platform.messages.size(), 2);
    EXPECT_EQ(platform.messages[0].title, "Error!");
    EXPECT_EQ(platform.messages[0].text,
              "No program could be found to open:\nhttps://www.kelvo.com/tandrel/Tandrel_User_Guide.pdf\n");
    EXPECT_EQ(platform.messages[1].text, "No program could be found to open:\nhttps://example.org/paper\n");
}

TEST(UserGuideAddressTest, FollowsTheSiteBase)
{
    // The environment variable replaces the site base; its earlier value is put back so later
    // tests see it.
    const QByteArray before = qgetenv("TANDREL_SITE_URL");
    qputenv("TANDREL_SITE_URL", "http://127.0.0.1:8123");
    EXPECT_EQ(UserGuideUrl(), "http://127.0.0.1:8123/tandrel/Tandrel_User_Guide.pdf");
    qputenv("TANDREL_SITE_URL", before);
}

} // namespace
