// The program started from a text console: the questions it answers without a
// window, and what it says when there is no desktop to open one on.
#include "tests/support/QtPrinting.h"
#include "tests/support/TestEnvironment.h"

#include <ProgramVersion.h>

#include <QDir>
#include <QProcess>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <string>

using namespace tandrel::test;

namespace {

// A case runs the program with arguments and matches its exit code and both output streams as
// regular expressions.
struct CommandLineCase {
    const char* name;
    QStringList arguments;
    int exitCode;
    // Standard output and standard error, each matched whole.
    QString output;
    QString errors;
};

// A regular expression, so the parentheses are escaped.
const QString NoDisplay = QStringLiteral("Tandrel needs a graphical desktop session \\(no display found\\)\n");

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase> {
protected:
    // Fresh folders, which must still not exist after the run.
    UserFolders folders;
};

TEST_P(CommandLineTest, AnswersOrExplainsAndExitsWithoutAWindow)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // With these three removed the program finds no display to open a window on.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        environment.remove(name);
    environment.insert("XDG_DATA_HOME", folders.DataFolder());
    environment.insert("XDG_CONFIG_HOME", folders.ConfigFolder());
    QProcess program;
    program.setProcessEnvironment(environment);

    program.start(TANDREL_EXECUTABLE, GetParam().arguments);
    ASSERT_TRUE(program.waitForFinished(20000));

    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.exitCode(), GetParam().exitCode);
    const auto matchesWhole = [](const QString& pattern) {
        // The anchored pattern must match the whole stream; DotMatchesEverythingOption lets ".*"
        // run across the lines of the help text.
        return QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                  QRegularExpression::DotMatchesEverythingOption);
    };
    const QString output = QString::fromLocal8Bit(program.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(program.readAllStandardError());
    EXPECT_TRUE(matchesWhole(GetParam().output).match(output).hasMatch()) << output.toStdString();
    EXPECT_TRUE(matchesWhole(GetParam().errors).match(errors).hasMatch()) << errors.toStdString();
    EXPECT_FALSE(QDir(folders.DataFolder()).exists()) << "no database was made";
    EXPECT_FALSE(QDir(folders.ConfigFolder()).exists()) << "no settings were written";
}

const QString Help
    = QStringLiteral("Usage: \\S*tandrel \\[options\\]\n.*-h, --help .*-v, --version .*--new-task .*--todays-tasks .*");
const QString Version
    = QStringLiteral("Tandrel ") + QRegularExpression::escape(QLatin1String(tandrel::ProgramVersion)) + "\n";

// An unknown argument does not stop --version; --help wins over a desktop action with exit 0;
// without a display any other start exits 1 with the message.
INSTANTIATE_TEST_SUITE_P(
    Arguments, CommandLineTest,
    ::testing::Values(CommandLineCase{"Help", {"--help"}, 0, Help, ""},
                      CommandLineCase{"ShortHelp", {"-h"}, 0, Help, ""},
                      CommandLineCase{"Version", {"--version"}, 0, Version, ""},
                      CommandLineCase{
                          "VersionAmongIgnoredArguments", {"--ignored-argument", "--version"}, 0, Version, ""},
                      CommandLineCase{"NoDisplay", {}, 1, "", NoDisplay},
                      CommandLineCase{"NoDisplayWithIgnoredArgument", {"--ignored-argument"}, 1, "", NoDisplay},
                      CommandLineCase{"NoDisplayForADesktopAction", {"--new-task"}, 1, "", NoDisplay},
                      CommandLineCase{"HelpBeforeADesktopAction", {"--todays-tasks", "--help"}, 0, Help, ""}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
