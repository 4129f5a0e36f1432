/*
 * Gives each test process a throwaway home. A temporary root made once per process holds home,
 * data, config, cache, state and runtime folders, and the environment is pointed at those folders
 * and at Qt's offscreen platform. UserFolders later swaps the data and configuration variables for
 * one test's own folders and puts the earlier values back when it is destroyed.
 */
#include "tests/support/TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <cstdlib>

namespace tandrel::test {

namespace {

// The root is a function-local static, so it is made on the first call and lives until the program
// ends; every call returns the same folder.
QTemporaryDir& SessionRoot()
{
    static QTemporaryDir root;
    return root;
}

// QFile::encodeName gives the path in the byte form the file system uses, which is the form
// environment variables carry.
void SetVariable(const char* name, const QString& value)
{
    qputenv(name, QFile::encodeName(value));
}

} // namespace

// The file is named after its size, so 1920 by 1080 gives offscreen-1920x1080.json inside folder;
// the returned value is the same whether or not the write succeeded.
QString OffscreenPlatformWithScreen(const QString& folder, int width, int height)
{
    const QString path = folder + QStringLiteral("/offscreen-%1x%2.json").arg(width).arg(height);
    QFile config(path);
    if (config.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        config.write(QStringLiteral(R"({"screens":[{"name":"Screen","x":0,"y":0,"width":%1,"height":%2,)"
                                    R"("logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})")
                         .arg(width)
                         .arg(height)
                         .toUtf8());
    }
    return QStringLiteral("offscreen:configfile=") + path;
}

void PrepareTestEnvironment()
{
    const QString root = SessionRoot().path();
    for (const char* folder : {"home", "data", "config", "cache", "state", "runtime"})
        QDir(root).mkpath(QLatin1String(folder));
    // Runtime is limited to its owner because XDG_RUNTIME_DIR is expected to be private, and Qt
    // warns about a runtime directory with wider rights.
    QFile::setPermissions(root + QStringLiteral("/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    SetVariable("HOME", root + QStringLiteral("/home"));
    SetVariable("XDG_DATA_HOME", root + QStringLiteral("/data"));
    SetVariable("XDG_CONFIG_HOME", root + QStringLiteral("/config"));
    SetVariable("XDG_CACHE_HOME", root + QStringLiteral("/cache"));
    SetVariable("XDG_STATE_HOME", root + QStringLiteral("/state"));
    SetVariable("XDG_RUNTIME_DIR", root + QStringLiteral("/runtime"));
    SetVariable("QT_QPA_PLATFORM", OffscreenPlatformWithScreen(root, 1920, 1080));
    // Clearing both display variables leaves nothing started from a test able to reach a real
    // display server.
    qunsetenv("DISPLAY");
    qunsetenv("WAYLAND_DISPLAY");
    // Dates, numbers and words in the tests are those of the C locale unless a test says otherwise.
    qputenv("LC_ALL", "C.UTF-8");
}

// The old values are read in the initialiser list, before the body overwrites them, so the
// destructor can put them back.
UserFolders::UserFolders()
    : previousData_(qgetenv("XDG_DATA_HOME"))
    , previousConfig_(qgetenv("XDG_CONFIG_HOME"))
{
    SetVariable("XDG_DATA_HOME", DataFolder());
    SetVariable("XDG_CONFIG_HOME", ConfigFolder());
}

UserFolders::~UserFolders()
{
    qputenv("XDG_DATA_HOME", previousData_);
    qputenv("XDG_CONFIG_HOME", previousConfig_);
}

} // namespace tandrel::test
