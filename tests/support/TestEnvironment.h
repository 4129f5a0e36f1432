#pragma once

#include <QString>
#include <QTemporaryDir>

namespace tandrel::test {

// Points HOME and the XDG folders at a private temporary root and sets up Qt's
// offscreen platform with one 1920x1080 screen. Runs before any Qt application
// object exists, so that nothing a test does reaches the user's real files.
void PrepareTestEnvironment();

// Writes an offscreen platform configuration with one screen of this size and
// returns the QT_QPA_PLATFORM value that uses it.
QString OffscreenPlatformWithScreen(const QString& folder, int width, int height);

// Fresh, empty data and configuration folders for one test, removed afterwards.
// Neither folder is created, as on a first start.
class UserFolders {
public:
    UserFolders();
    ~UserFolders();
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;

    QString Root() const { return root_.path(); }
    QString DataFolder() const { return root_.path() + QStringLiteral("/data"); }
    QString ConfigFolder() const { return root_.path() + QStringLiteral("/config"); }
    QString DatabaseFile() const { return DataFolder() + QStringLiteral("/td_tasks_multi.db"); }
    QString SettingsFile() const { return ConfigFolder() + QStringLiteral("/com.kelvo.Tandrel.conf"); }

private:
    QTemporaryDir root_;
    QByteArray previousData_;
    QByteArray previousConfig_;
};

} // namespace tandrel::test
