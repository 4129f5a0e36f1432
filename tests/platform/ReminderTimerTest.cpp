/*
 * Tests the installer that sets up a daily reminder as systemd user units. InstallReminderTimer
 * writes three things: a oneshot service whose ExecStart runs the given program with the remind
 * argument, a timer that fires at the given time, and a link under timers.target.wants that
 * enables the timer. RemoveReminderTimer deletes all three. Every path is checked under the config
 * folder of the fixture's UserFolders, where the unit folder starts out absent.
 * ReminderServiceText is checked on its own for how it quotes the program path.
 */
#include "platform/desktop/ReminderTimer.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tandrel;
using tandrel::test::UserFolders;

namespace {

// Reads the whole file, or yields "(missing)" when it cannot be opened, so a failed comparison
// shows that the file is absent rather than an empty text.
QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// Only the ExecStart value differs between installs; the description and the oneshot type are
// expected to stay the same, so each test passes just the command.
QByteArray ServiceWithExecStart(const QByteArray& execStart)
{
    return "[Unit]\n"
           "Description=Tandrel reminder of the tasks due today and overdue\n"
           "\n"
           "[Service]\n"
           "Type=oneshot\n"
           "ExecStart="
        + execStart + "\n";
}

class ReminderTimerTest : public ::testing::Test {
protected:
    // Every unit and link path in these tests is expected inside this folder.
    QString UnitFolder() const { return folders.ConfigFolder() + "/systemd/user"; }

    UserFolders folders;
};

TEST_F(ReminderTimerTest, UnitsLiveInTheUsersSystemdFolderAndTheTimerIsEnabledByItsLink)
{
    // The folder must not exist yet, so this test also checks that installing creates it.
    ASSERT_FALSE(QFileInfo::exists(UnitFolder()));

    // QTime(9, 5) is expected to appear below as 09:05:00, zero-padded and with seconds.
    EXPECT_TRUE(InstallReminderTimer("/usr/bin/tandrel", QTime(9, 5)));

    EXPECT_EQ(ReminderServicePath(), UnitFolder() + "/tandrel-remind.service");
    EXPECT_EQ(ReminderTimerPath(), UnitFolder() + "/tandrel-remind.timer");
    EXPECT_EQ(Content(ReminderServicePath()), ServiceWithExecStart("\"/usr/bin/tandrel\" remind"));
    EXPECT_EQ(Content(ReminderTimerPath()),
              "[Unit]\n"
              "Description=Tandrel daily reminder\n"
              "\n"
              "[Timer]\n"
              "OnCalendar=*-*-* 09:05:00\n"
              "Persistent=true\n"
              "\n"
              "[Install]\n"
              "WantedBy=timers.target\n");
    // This link mirrors the timer's WantedBy=timers.target; its presence is what enables the
    // timer.
    const QFileInfo link(UnitFolder() + "/timers.target.wants/tandrel-remind.timer");
    EXPECT_TRUE(link.isSymLink());
    EXPECT_EQ(link.symLinkTarget(), ReminderTimerPath());
}

TEST_F(ReminderTimerTest, InstallingAgainReplacesTheTimeAndTheLink)
{
    ASSERT_TRUE(InstallReminderTimer("/usr/bin/tandrel", QTime(9, 0)));

    // A second install over existing files and an existing link must succeed and rewrite the time,
    // the command and the link.
    EXPECT_TRUE(InstallReminderTimer("/opt/tandrel/bin/tandrel", QTime(18, 30)));

    EXPECT_TRUE(Content(ReminderTimerPath()).contains("OnCalendar=*-*-* 18:30:00\n"));
    EXPECT_EQ(Content(ReminderServicePath()), ServiceWithExecStart("\"/opt/tandrel/bin/tandrel\" remind"));
    EXPECT_EQ(QFileInfo(ReminderTimerLinkPath()).symLinkTarget(), ReminderTimerPath());
}

TEST_F(ReminderTimerTest, RemovingDeletesLinkAndUnitsAndMissingOnesAreNoMatter)
{
    ASSERT_TRUE(InstallReminderTimer("/usr/bin/tandrel", QTime(9, 0)));

    RemoveReminderTimer();

    // exists() follows a link and is false for a dangling one, so isSymLink() is checked as well;
    // only a link that is really gone fails both.
    EXPECT_FALSE(QFileInfo(ReminderTimerLinkPath()).exists() || QFileInfo(ReminderTimerLinkPath()).isSymLink());
    EXPECT_FALSE(QFileInfo::exists(ReminderTimerPath()));
    EXPECT_FALSE(QFileInfo::exists(ReminderServicePath()));
    // Removing again when nothing is left must neither fail nor crash.
    RemoveReminderTimer();
}

TEST_F(ReminderTimerTest, NothingIsInstalledWithoutAPathOrWhenTheFolderCannotBeMade)
{
    // An empty program path is refused before any unit is written.
    EXPECT_FALSE(InstallReminderTimer("", QTime(9, 0)));
    EXPECT_FALSE(QFileInfo::exists(ReminderServicePath()));

    // A file where the folder belongs.
    ASSERT_TRUE(QDir().mkpath(folders.ConfigFolder() + "/systemd"));
    // A plain file at the unit folder's path keeps mkpath from making the folder, so the install
    // has to report failure.
    QFile blocker(UnitFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    EXPECT_FALSE(InstallReminderTimer("/usr/bin/tandrel", QTime(9, 0)));
}

// One case: the test's name, the program path handed in, and the ExecStart value expected for it.
struct QuotingCase {
    const char* name;
    QString path;
    QByteArray execStart;
};

class ReminderServiceQuotingTest : public ::testing::TestWithParam<QuotingCase> { };

// No character of the path can end the word, add an argument, or be read as
// a specifier (%) or a variable ($) by systemd.
TEST_P(ReminderServiceQuotingTest, ThePathStaysOneWord)
{
    // The whole service text is compared, so an escape that breaks into another line fails too. In
    // the LineBreak case the newline must be written as the two characters \n, so no second
    // ExecStart line appears.
    EXPECT_EQ(ReminderServiceText(GetParam().path), ServiceWithExecStart(GetParam().execStart));
}

// The path goes in double quotes, followed by remind. A quote or a backslash gets a backslash in
// front of it, and % and $ are doubled. For example, /opt/100%h/tandrel becomes
// "/opt/100%%h/tandrel" remind.
INSTANTIATE_TEST_SUITE_P(
    Paths, ReminderServiceQuotingTest,
    ::testing::Values(QuotingCase{"Space", "/home/ann/my apps/tandrel", "\"/home/ann/my apps/tandrel\" remind"},
                      QuotingCase{"Quote", "/opt/a\"b/tandrel", "\"/opt/a\\\"b/tandrel\" remind"},
                      QuotingCase{"Backslash", "/opt/a\\b/tandrel", "\"/opt/a\\\\b/tandrel\" remind"},
                      QuotingCase{"Specifier", "/opt/100%h/tandrel", "\"/opt/100%%h/tandrel\" remind"},
                      QuotingCase{"Variable", "/opt/$HOME/tandrel", "\"/opt/$$HOME/tandrel\" remind"},
                      QuotingCase{"LineBreak", "/opt/a\nExecStart=/bin/sh/tandrel",
                                  "\"/opt/a\\nExecStart=/bin/sh/tandrel\" remind"}),
    [](const ::testing::TestParamInfo<QuotingCase>& info) { return std::string(info.param.name); });

} // namespace
