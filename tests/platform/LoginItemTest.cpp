/*
 * Checks the desktop autostart entry that starts the program at login. The entry lives under the
 * configuration folder that the fixture's UserFolders provides. Install writes the entry with a
 * quoted and escaped Exec line, replaces any existing entry of the same name, and fails without
 * writing when the path is empty or the autostart folder is a file. Remove deletes only the entry
 * and leaves the folder in place. A parameterised suite pins the escaping of each character that
 * is special in an Exec value.
 */
#include "platform/desktop/LoginItem.h"
#include "tests/support/QtPrinting.h"
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace tandrel;
using tandrel::test::UserFolders;

namespace {

// An unreadable or absent file yields "(missing)" rather than empty bytes, so a failed comparison
// shows why.
QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

// ASSERT_TRUE in a void helper returns only from the helper. The calling test carries on after a
// failed open.
void WriteFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
    file.write(content);
}

// The expected entry has seven lines, and only the Exec value varies.
QByteArray EntryWithExec(const QByteArray& exec)
{
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Tandrel\n"
           "Comment=Start Tandrel at login\n"
           "Exec="
        + exec
        + "\n"
          "Terminal=false\n"
          "X-GNOME-Autostart-enabled=true\n";
}

class LoginItemTest : public ::testing::Test {
protected:
    QString AutostartFolder() const { return folders.ConfigFolder() + "/autostart"; }

    UserFolders folders;
};

TEST_F(LoginItemTest, LivesInTheAutostartFolderOfTheConfiguration)
{
    // The entry's file name is fixed inside the autostart folder of the configuration folder.
    EXPECT_EQ(LoginItemPath(), AutostartFolder() + "/com.kelvo.Tandrel.desktop");
}

TEST_F(LoginItemTest, InstallingCreatesTheFolderAndWritesTheEntry)
{
    // The test relies on starting without an autostart folder, so that install has to create it.
    ASSERT_FALSE(QFileInfo::exists(AutostartFolder()));

    // Install puts the program path in double quotes on the Exec line.
    EXPECT_TRUE(InstallLoginItem("/usr/bin/tandrel"));

    EXPECT_EQ(Content(LoginItemPath()), EntryWithExec("\"/usr/bin/tandrel\""));
}

TEST_F(LoginItemTest, InstallingReplacesAnEntryOfTheSameName)
{
    ASSERT_TRUE(QDir().mkpath(AutostartFolder()));
    // The old entry has different keys, including Hidden=true. The whole file must be replaced,
    // not merged.
    WriteFile(LoginItemPath(), "[Desktop Entry]\nExec=/somewhere/else --with-arguments\nHidden=true\n");

    EXPECT_TRUE(InstallLoginItem("/opt/tandrel/bin/tandrel"));

    EXPECT_EQ(Content(LoginItemPath()), EntryWithExec("\"/opt/tandrel/bin/tandrel\""));
}

TEST_F(LoginItemTest, RemovingDeletesTheEntryAndAMissingOneIsNoMatter)
{
    ASSERT_TRUE(InstallLoginItem("/usr/bin/tandrel"));
    ASSERT_TRUE(QFileInfo::exists(LoginItemPath()));

    RemoveLoginItem();
    EXPECT_FALSE(QFileInfo::exists(LoginItemPath()));
    // A second remove with no entry left must leave things as they are.
    RemoveLoginItem();
    EXPECT_FALSE(QFileInfo::exists(LoginItemPath()));
    EXPECT_TRUE(QFileInfo(AutostartFolder()).isDir()) << "the folder stays";
}

TEST_F(LoginItemTest, AnAutostartFolderThatIsAFileLeavesEverythingAsItWas)
{
    ASSERT_TRUE(QDir().mkpath(folders.ConfigFolder()));
    // A plain file stands where the folder should be. Install must fail and remove must not touch
    // it.
    WriteFile(AutostartFolder(), "not a folder");

    EXPECT_FALSE(InstallLoginItem("/usr/bin/tandrel"));
    RemoveLoginItem();

    EXPECT_TRUE(QFileInfo(AutostartFolder()).isFile());
    EXPECT_EQ(Content(AutostartFolder()), "not a folder");
}

TEST_F(LoginItemTest, WithoutAProgramPathNothingIsWritten)
{
    // An empty path fails before any folder is made.
    EXPECT_FALSE(InstallLoginItem(QString()));
    EXPECT_FALSE(QFileInfo::exists(AutostartFolder()));
}

struct ExecCase {
    const char* name;
    QString path;
    QByteArray exec;
};

class LoginItemExec : public ::testing::TestWithParam<ExecCase> { };

// Whatever the program's path holds, the entry runs that one file with no
// arguments and gains no other key.
TEST_P(LoginItemExec, QuotesAndEscapesTheProgramPath)
{
    // Exercises the text builder directly, without touching files.
    const QByteArray text = LoginItemText(GetParam().path);

    EXPECT_EQ(text, EntryWithExec(GetParam().exec));
    // Seven newlines means an escaped line feed in the path adds no line of its own, so no key
    // such as Hidden= can be injected.
    EXPECT_EQ(text.count('\n'), 7);
}

// In the written text, a quote, dollar sign or backtick is preceded by two backslashes, a
// backslash becomes four, "%" becomes "%%", and a line feed becomes the two characters backslash
// and n. The last lambda names each case after its name field.
INSTANTIATE_TEST_SUITE_P(
    Paths, LoginItemExec,
    ::testing::Values(ExecCase{"Plain", "/usr/bin/tandrel", R"("/usr/bin/tandrel")"},
                      ExecCase{"Spaces", "/opt/My Apps/tandrel", R"("/opt/My Apps/tandrel")"},
                      ExecCase{"DoubleQuote", R"(/tmp/a"b/tandrel)", R"("/tmp/a\\"b/tandrel")"},
                      ExecCase{"Dollar", "/tmp/$HOME/tandrel", R"("/tmp/\\$HOME/tandrel")"},
                      ExecCase{"Backtick", "/tmp/`id`/tandrel", R"("/tmp/\\`id\\`/tandrel")"},
                      ExecCase{"Backslash", R"(/tmp/back\slash/tandrel)", R"("/tmp/back\\\\slash/tandrel")"},
                      ExecCase{"Percent", "/tmp/100%u/tandrel", R"("/tmp/100%%u/tandrel")"},
                      ExecCase{"LineFeed", "/tmp/a\nHidden=true/tandrel", R"("/tmp/a\nHidden=true/tandrel")"},
                      ExecCase{"NonAscii", QStringLiteral("/home/jürgen/tandrel"), "\"/home/j\xc3\xbcrgen/tandrel\""}),
    [](const ::testing::TestParamInfo<ExecCase>& info) { return std::string(info.param.name); });

} // namespace
