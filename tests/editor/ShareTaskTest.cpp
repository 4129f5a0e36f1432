/*
 * Tests sharing a task. ShareText builds the message from a title and due day, or gives nothing
 * when the title is empty. ShareMailAddress turns that text into a mailto URL whose line breaks
 * become percent-encoded CRLF. ShareTask reads the editor's fields through MainWindowContext,
 * shows the share menu, and sends the text to the clipboard or to mail by the person's choice.
 */
#include "editor/ShareTask.h"

#include "state/ApplicationState.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/ScriptedPlatform.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

TEST(ShareTaskTest, TheShareTextIsExact)
{
    const QDate day(2026, 3, 9);
    // A space comes before the first line break, and the text ends with a line break.
    EXPECT_EQ(ShareText("Pay rent", day), "I am working on my Task! \nPay rent is due on 2026-03-09\n");
    EXPECT_EQ(ShareText(QString::fromUtf8("Café"), day),
              QString::fromUtf8("I am working on my Task! \nCafé is due on 2026-03-09\n"));
    EXPECT_EQ(ShareText(QString::fromUtf8("准备会议 📌"), day),
              QString::fromUtf8("I am working on my Task! \n准备会议 📌 is due on 2026-03-09\n"));
    // An invalid day leaves the date empty but still gives a text.
    EXPECT_EQ(ShareText("Pay rent", QDate()), "I am working on my Task! \nPay rent is due on \n");
    // An empty title gives no text at all, which is what stops ShareTask below.
    EXPECT_EQ(ShareText(QString(), day), std::nullopt);
}

TEST(ShareTaskTest, TheMailCarriesTheTextWhole)
{
    // &, =, +, #, ? and é would each break or alter a query if left raw.
    const QString text = QString::fromUtf8("I am working on my Task! \nA&B=C+D #1 Café? is due on 2026-03-09\n");
    const QString address = ShareMailAddress(text);
    // Every reserved character is percent-encoded, so the body is not split at & or cut at #; é
    // appears as its two UTF-8 bytes.
    EXPECT_EQ(address,
              "mailto:?body=I%20am%20working%20on%20my%20Task%21%20%0D%0AA%26B%3DC%2BD%20%231%20Caf%C3%A9%3F"
              "%20is%20due%20on%202026-03-09%0D%0A");
    QString crlf = text;
    crlf.replace("\n", "\r\n");
    // Decoding the body returns the text with each \n turned into \r\n.
    EXPECT_EQ(QUrlQuery(QUrl(address)).queryItemValue("body", QUrl::FullyDecoded), crlf);
}

TEST(ShareTaskTest, ThePersonsChoiceDecidesWhereTheTextGoes)
{
    const QString text = "I am working on my Task! \nPay rent is due on 2026-03-09\n";
    ScriptedPlatform desktop{TestWindows::Windowless};
    ApplicationState state;
    MainWindowContext context{state, desktop.mainWindow, desktop};
    desktop.mainWindow.editor.fields.title = "Pay rent";
    desktop.mainWindow.editor.fields.dueDay = QDate(2026, 3, 9);
    // The scripted menu answers these in order, one per shown menu.
    desktop.mainWindow.editor.shareChoices = {ShareChoice::CopyText, ShareChoice::SendByMail, ShareChoice::None};

    for (int click = 0; click < 3; ++click)
        ShareTask(context);
    desktop.mainWindow.editor.fields.title.clear();
    // The fourth click, with no title, shows no menu and uses no choice.
    ShareTask(context);

    EXPECT_EQ(desktop.mainWindow.editor.shareMenusShown, 3) << "without a title there is nothing to share";
    // Only the CopyText click reaches the clipboard, only SendByMail opens a URL, and None does
    // neither.
    EXPECT_EQ(desktop.clipboardTexts, QStringList{text});
    EXPECT_EQ(desktop.openedUrls, QStringList{ShareMailAddress(text)});
}

} // namespace
