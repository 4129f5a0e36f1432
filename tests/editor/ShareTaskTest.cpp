#include "editor/ShareTask.h"

#include "tests/projects/ScriptedDesktop.h"
#include "tests/support/QtPrinting.h"

#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

TEST(ShareTaskTest, TheShareTextIsExact)
{
    const QDate day(2026, 3, 9);
    EXPECT_EQ(ShareText("Pay rent", day), "I am working on my Task! \nPay rent is due on 2026-03-09\n");
    EXPECT_EQ(ShareText(QString::fromUtf8("Café"), day), QString::fromUtf8("I am working on my Task! \nCafé is due on 2026-03-09\n"));
    EXPECT_EQ(ShareText(QString::fromUtf8("准备会议 📌"), day),
              QString::fromUtf8("I am working on my Task! \n准备会议 📌 is due on 2026-03-09\n"));
    EXPECT_EQ(ShareText("Pay rent", QDate()), "I am working on my Task! \nPay rent is due on \n");
    EXPECT_EQ(ShareText(QString(), day), std::nullopt);
}

TEST(ShareTaskTest, TheMailCarriesTheTextWhole)
{
    const QString text = QString::fromUtf8("I am working on my Task! \nA&B=C+D #1 Café? is due on 2026-03-09\n");
    const QString address = ShareMailAddress(text);
    EXPECT_EQ(address, "mailto:?body=I%20am%20working%20on%20my%20Task%21%20%0D%0AA%26B%3DC%2BD%20%231%20Caf%C3%A9%3F"
                       "%20is%20due%20on%202026-03-09%0D%0A");
    QString crlf = text;
    crlf.replace("\n", "\r\n");
    EXPECT_EQ(QUrlQuery(QUrl(address)).queryItemValue("body", QUrl::FullyDecoded), crlf);
}

TEST(ShareTaskTest, TheChoiceDecidesWhereTheTextGoes)
{
    const QString text = "I am working on my Task! \nPay rent is due on 2026-03-09\n";
    ScriptedDesktop copying;
    ShareTask(copying, text, ShareChoice::CopyText);
    EXPECT_EQ(copying.clipboardTexts, QStringList{text});
    EXPECT_TRUE(copying.openedUrls.isEmpty());

    ScriptedDesktop mailing;
    ShareTask(mailing, text, ShareChoice::SendByMail);
    EXPECT_EQ(mailing.openedUrls, QStringList{ShareMailAddress(text)});
    EXPECT_TRUE(mailing.clipboardTexts.isEmpty());

    ScriptedDesktop dismissing;
    ShareTask(dismissing, text, ShareChoice::None);
    EXPECT_TRUE(dismissing.openedUrls.isEmpty());
    EXPECT_TRUE(dismissing.clipboardTexts.isEmpty());
}

} // namespace
