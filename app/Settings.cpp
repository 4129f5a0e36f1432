/*
 * Reads and writes the integer preferences in an INI file at the path the caller gives.
 * InitSettings writes every key on the first run, with DueDates set to 3, and otherwise loads what
 * is stored. Each value is read back into a signed 8-bit field, and each write syncs the file
 * before returning.
 */
#include "app/Settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <utility>

namespace tandrel {

namespace {

std::int8_t ReadSetting(const QSettings& store, const QString& key)
{
    bool readable = false;
    // A missing or non-numeric value leaves readable false and reads as 0. For example, a stored
    // 300 keeps its low byte 44, and a stored 200 becomes -56.
    const qlonglong stored = store.value(key).toLongLong(&readable);
    // Keep the low 8 bits, as the in-memory field does.
    return readable ? static_cast<std::int8_t>(static_cast<std::uint8_t>(stored & 0xff)) : 0;
}

} // namespace

QString PreferencesFilePath()
{
    // The file sits directly under the generic config location, not in a folder of its own.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/com.kelvo.Tandrel.conf");
}

Settings LoadSettings(const QString& preferencesFile)
{
    QSettings store(preferencesFile, QSettings::IniFormat);
    Settings settings;
    settings.Login = ReadSetting(store, QStringLiteral("Login"));
    settings.ShowDue = ReadSetting(store, QStringLiteral("ShowDue"));
    settings.AutoBackups = ReadSetting(store, QStringLiteral("AutoBackups"));
    settings.DueDates = ReadSetting(store, QStringLiteral("DueDates"));
    settings.DockTasks = ReadSetting(store, QStringLiteral("DockTasks"));
    settings.Sound = ReadSetting(store, QStringLiteral("Sound"));
    return settings;
}

void WriteSetting(const QString& preferencesFile, const QString& key, int value)
{
    QSettings store(preferencesFile, QSettings::IniFormat);
    store.setValue(key, value);
    // Syncs before returning, so the value is on disk when the call ends.
    store.sync();
}

Settings InitSettings(const QString& preferencesFile)
{
    // An existing file is loaded as it is; any key missing from it reads as 0.
    if (QFileInfo::exists(preferencesFile))
        return LoadSettings(preferencesFile);

    Settings firstRun;
    firstRun.DueDates = 3;
    QSettings store(preferencesFile, QSettings::IniFormat);
    const std::pair<const char*, int> values[] = {
        {"ShowDue", firstRun.ShowDue}, {"AutoBackups", firstRun.AutoBackups}, {"DueDates", firstRun.DueDates},
        {"Login", firstRun.Login},     {"DockTasks", firstRun.DockTasks},     {"Sound", firstRun.Sound},
    };
    // Every key is written, so later loads find each setting present.
    for (const auto& [key, value] : values)
        store.setValue(QLatin1String(key), value);
    store.sync();
    return firstRun;
}

} // namespace tandrel
