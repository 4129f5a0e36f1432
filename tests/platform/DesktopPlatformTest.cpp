/*
 * Tests how DesktopPlatform works with the desktop: sounds, handing files and web addresses to
 * other programs, the launcher badge over D-Bus, the main window's search field, the autostart
 * entry and the preferences window. FakeProgram replaces PATH with a folder holding at most one
 * shell script, which records its arguments in a file. CapturedOutputs redirects this process's
 * standard output and error into a temporary file. With both, the file tests check what was
 * started and that a private file name was never printed. LauncherListener watches the session bus
 * for badge signals.
 */
#include "app/CommandTable.h"
#include "tests/support/QtPrinting.h"
#include "tests/platform/RecordingEvents.h"
#include "platform/desktop/DesktopPlatform.h"
#include "platform/desktop/LoginItem.h"
#include "platform/desktop/PreferencesWindow.h"
#include "tests/support/TestEnvironment.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QUrl>
#include <QWidget>

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>
#include <utility>

using namespace tandrel;

namespace {

// Stands in for a desktop program, alone on PATH, and writes down how it was
// started; without a name, PATH holds no program at all. Like such programs,
// it names what it was given on both its outputs first.
class FakeProgram {
public:
    // The script writes each argument on its own line to a .part file and then renames it, so
    // Arguments never reads a half-written file. It sets its own PATH because the test's PATH
    // holds only the fake folder.
    explicit FakeProgram(const char* name = nullptr)
        : previousPath_(qgetenv("PATH"))
    {
        if (name) {
            QFile script(folder_.filePath(QLatin1String(name)));
            script.open(QIODevice::WriteOnly);
            script.write("#!/bin/sh\nPATH=/usr/bin:/bin\necho \"opening $*\"; echo \"no application for $*\" >&2\n"
                         "printf '%s\\n' \"$@\" > \""
                         + ArgumentsFile().toUtf8()
                         + ".part\"\n"
                           "mv \""
                         + ArgumentsFile().toUtf8() + ".part\" \"" + ArgumentsFile().toUtf8() + "\"\n");
            script.close();
            script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        }
        // PATH is replaced, not extended, so no real program of the same name can be found; the
        // destructor puts the old value back.
        qputenv("PATH", folder_.path().toUtf8());
    }
    ~FakeProgram() { qputenv("PATH", previousPath_); }

    // The arguments of the last start, once the program has run.
    QString Arguments()
    {
        QFile file(ArgumentsFile());
        // Waits for qWaitFor's default time; a file that never appears reads as "never started".
        if (!QTest::qWaitFor([&] { return file.exists(); }) || !file.open(QIODevice::ReadOnly))
            return QStringLiteral("never started");
        const QString arguments = QString::fromUtf8(file.readAll());
        // Removing the file lets the next start be told apart from this one.
        file.remove();
        return arguments;
    }

private:
    QString ArgumentsFile() const { return folder_.filePath("arguments"); }

    QTemporaryDir folder_;
    QByteArray previousPath_;
};

// What this process and the programs it starts write to standard output and
// standard error while it lives, Qt's own messages included.
class CapturedOutputs {
public:
    CapturedOutputs()
    {
        // Flushing first keeps output buffered before the capture out of the file.
        std::fflush(nullptr);
        file_.open();
        for (const int output : {1, 2}) {
            // Descriptors 1 and 2 are saved in saved_[0] and saved_[1], then both are pointed at
            // the temporary file, so programs started meanwhile inherit the capture.
            saved_[output - 1] = ::dup(output);
            ::dup2(file_.handle(), output);
        }
    }
    ~CapturedOutputs() { Restore(); }

    // Ends the capture; what was written.
    QByteArray Text()
    {
        // Restore runs first so nothing more is written, then reading rewinds to the start of the
        // file.
        Restore();
        file_.seek(0);
        return file_.readAll();
    }

private:
    void Restore()
    {
        std::fflush(nullptr);
        for (const int output : {1, 2}) {
            int& saved = saved_[output - 1];
            // A slot set to -1 is already restored, so Restore may run twice, from Text and from
            // the destructor.
            if (saved < 0)
                continue;
            ::dup2(saved, output);
            ::close(std::exchange(saved, -1));
        }
    }

    QTemporaryFile file_;
    int saved_[2] = {-1, -1};
};

// The sounds are played in the program's own process: the player program that
// many desktops lack is never started. Without a sound system, as here, the
// request still returns.
TEST(DesktopPlatform, PlaysEventSoundsWithoutStartingAPlayerProgram)
{
    FakeProgram player("canberra-gtk-play");
    DesktopPlatform platform;

    platform.PlaySound(SystemSound::Saved);
    platform.PlaySound(SystemSound::Attention);

    // Arguments waits for a start and reports "never started" when the player script never ran.
    EXPECT_EQ(player.Arguments(), "never started");
}

// A calendar file's name holds the task's title, which stays out of every output.
const QString PrivateFile = QDir::tempPath() + QStringLiteral("/Task_Meet 'Dr. X' $(about) \u202Eresults.ics");

TEST(DesktopPlatform, HandsAFileToTheDesktopsOpenerAsItsOneArgumentWithoutLoggingIt)
{
    FakeProgram opener("xdg-open");
    DesktopPlatform platform;

    // The capture covers the call and the wait for the opener, whose script prints the file name
    // on both outputs; the name must not appear in what was written.
    CapturedOutputs outputs;
    const bool handedOver = platform.OpenFile(PrivateFile);
    const QString arguments = opener.Arguments();
    const QByteArray written = outputs.Text();

    EXPECT_TRUE(handedOver);
    // The whole path, with its quotes and $(...), arrives as a single argument, so exactly one
    // line comes back.
    EXPECT_EQ(arguments, PrivateFile + "\n");
    EXPECT_FALSE(written.contains("Dr. X")) << written.toStdString();
}

TEST(DesktopPlatform, WritesNoFileNameWhereTheDesktopHasNoOpener)
{
    // The PATH folder is empty, so no opener can be found.
    const FakeProgram nothing;
    DesktopPlatform platform;

    CapturedOutputs outputs;
    const bool handedOver = platform.OpenFile(PrivateFile);
    // Queued events are processed so any message sent after the call is caught too.
    QCoreApplication::processEvents();
    const QByteArray written = outputs.Text();

    EXPECT_FALSE(handedOver) << "the caller learns that nothing opened";
    EXPECT_FALSE(written.contains("Dr. X")) << written.toStdString();
}

// Stands in for the browser: QDesktopServices calls its Open slot with each https address.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    void Open(const QUrl& url) { opened.append(url); }
};

TEST(DesktopPlatform, HandsWebAddressesToTheBrowser)
{
    UrlCatcher browser;
    QDesktopServices::setUrlHandler("https", &browser, "Open");
    DesktopPlatform platform;

    const bool opened = platform.OpenUrl("https://example.org/guide?page=2#top");

    // The handler is removed before the checks so a failed ASSERT cannot leave it installed for
    // later tests.
    QDesktopServices::unsetUrlHandler("https");
    EXPECT_TRUE(opened);
    ASSERT_EQ(browser.opened.size(), 1);
    EXPECT_EQ(browser.opened[0], QUrl("https://example.org/guide?page=2#top"));
}

// Without a program for web addresses the caller learns that nothing opened.
TEST(DesktopPlatform, TellsWhenNoProgramTakesAWebAddress)
{
    const FakeProgram nothingOnPath;
    DesktopPlatform platform;

    EXPECT_FALSE(platform.OpenUrl("https://example.org/guide"));
}

// Listens for the launcher's Update signal as a dock would, on its own connection.
class LauncherListener : public QObject {
    Q_OBJECT
public:
    // A named connection of its own receives the signals as another program on the bus would; the
    // empty service and path match every sender.
    LauncherListener()
        : bus_(QDBusConnection::connectToBus(QDBusConnection::SessionBus, "launcher-listener"))
    {
        connected_ = bus_.connect(QString(), QString(), "com.canonical.Unity.LauncherEntry", "Update", this,
                                  SLOT(OnUpdate(QDBusMessage)));
    }
    // Closes the named connection the constructor opened.
    ~LauncherListener() override { QDBusConnection::disconnectFromBus("launcher-listener"); }
    bool Connected() const { return connected_; }

    QList<QDBusMessage> updates;

public Q_SLOTS:
    void OnUpdate(const QDBusMessage& message) { updates.append(message); }

private:
    QDBusConnection bus_;
    bool connected_ = false;
};

QVariantMap Properties(const QDBusMessage& update)
{
    // The Update signal carries the application's URI and then a dictionary of properties. The
    // second argument arrives as a QDBusArgument and is unpacked into a map.
    return qdbus_cast<QVariantMap>(update.arguments().at(1));
}

TEST(DesktopPlatform, PublishesTheBadgeToTheLauncher)
{
    // Fails the test at once when no session bus is reachable.
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected()) << "run the tests on a private session bus";
    LauncherListener launcher;
    ASSERT_TRUE(launcher.Connected());
    DesktopPlatform platform;

    // A badge with a count and no progress, then one with a progress and no count; each must
    // produce exactly one Update.
    platform.PublishLauncherBadge({"12", 12, std::nullopt});
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.updates.size() == 1; }));
    platform.PublishLauncherBadge({"66.7%", std::nullopt, 0.667});
    ASSERT_TRUE(QTest::qWaitFor([&] { return launcher.updates.size() == 2; }));

    const QDBusMessage count = launcher.updates[0];
    EXPECT_EQ(count.path(), "/com/kelvo/Tandrel/LauncherEntry");
    EXPECT_EQ(count.member(), "Update");
    EXPECT_EQ(count.signature(), "sa{sv}");
    EXPECT_EQ(count.arguments().at(0).toString(), "application://com.kelvo.Tandrel.desktop");
    const QVariantMap counted = Properties(count);
    // The count travels as a 64-bit integer.
    EXPECT_EQ(counted.value("count").userType(), QMetaType::LongLong);
    EXPECT_EQ(counted.value("count").toLongLong(), 12);
    EXPECT_EQ(counted.value("count-visible"), QVariant(true));
    // Each badge shows only what it has: the count badge hides the progress, and the progress
    // badge below hides the count.
    EXPECT_EQ(counted.value("progress-visible"), QVariant(false));

    const QVariantMap progress = Properties(launcher.updates[1]);
    EXPECT_EQ(progress.value("progress").userType(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(progress.value("progress").toDouble(), 0.667);
    EXPECT_EQ(progress.value("progress-visible"), QVariant(true));
    EXPECT_EQ(progress.value("count-visible"), QVariant(false));
}

TEST(DesktopPlatform, RemovesTheMainWindowsSearchFieldAtShutdown)
{
    DesktopPlatform platform;
    test::RecordingEvents events;
    const std::unique_ptr<MainWindowView> view = platform.CreateMainWindow(events, CommandControls());
    auto* window = dynamic_cast<QWidget*>(view.get());
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->findChild<QLineEdit*>("SearchField"), nullptr);

    // The field must be gone right after the call, without events being processed.
    platform.RemoveSearchFields();

    EXPECT_EQ(window->findChild<QLineEdit*>("SearchField"), nullptr);
}

TEST(DesktopPlatform, StartsThisProgramAtLoginThroughTheAutostartEntry)
{
    test::UserFolders folders;
    DesktopPlatform platform;

    platform.InstallLoginItem();
    QFile entry(LoginItemPath());
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly));
    // The file must hold exactly the entry text built for this program's own executable path.
    EXPECT_EQ(entry.readAll(), LoginItemText(QCoreApplication::applicationFilePath()));
    entry.close();

    platform.RemoveLoginItem();
    // Removing the login item deletes the file.
    EXPECT_FALSE(entry.exists());
}

TEST(DesktopPlatform, OpensThePreferencesOverTheMainWindow)
{
    DesktopPlatform platform;
    test::RecordingEvents events;
    const std::unique_ptr<MainWindowView> view = platform.CreateMainWindow(events, CommandControls());
    // Empty handlers are enough, since the test only looks at how the window is created.
    struct : PreferencesEvents {
        void DueDateOffsetChanged(int) override { }
        void BoxClicked(PreferenceBox) override { }
        void DockModeChosen(int) override { }
        void ReminderClicked() override { }
        void ReminderTimeChanged(const QTime&) override { }
        void CloseClicked() override { }
    } preferencesEvents;

    const std::unique_ptr<PreferencesView> preferences = platform.CreatePreferencesWindow(preferencesEvents);

    auto* window = dynamic_cast<PreferencesWindow*>(preferences.get());
    ASSERT_NE(window, nullptr);
    // The preferences window's parent is the main window created above, and it is modal.
    EXPECT_EQ(window->parentWidget(), dynamic_cast<QWidget*>(view.get()));
    EXPECT_TRUE(window->isModal());
}

} // namespace

#include "DesktopPlatformTest.moc"
