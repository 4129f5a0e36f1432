/*
 * Maps the six Settings fields to their preferences-file keys through one table of member
 * pointers, and loads, stores and first-run-initialises them from an INI file. Loading reads every
 * key through ReadSetting, which keeps 8 bits. Storing finds the member's key in the same table.
 * InitSettings tells a first run by whether the file exists.
 */
#include "state/Settings.h"

#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

#include <bit>
#include <utility>

namespace tandrel {

namespace {

// Each setting's key in the preferences file, beside the field that holds it.
constexpr std::pair<const char*, std::int8_t Settings::*> SettingKeys[] = {
    {"ShowDue", &Settings::ShowDue}, {"AutoBackups", &Settings::AutoBackups}, {"DueDates", &Settings::DueDates},
    {"Login", &Settings::Login},     {"DockTasks", &Settings::DockTasks},     {"Sound", &Settings::Sound},
};

std::int8_t ReadSetting(const QSettings& store, const QString& key)
{
    bool readable = false;
    // A missing or non-numeric value fails the conversion and reads as 0.
    const qlonglong stored = store.value(key).toLongLong(&readable);
    // Keep the low 8 bits, as the in-memory field does.
    return readable ? std::bit_cast<std::int8_t>(static_cast<std::uint8_t>(stored & 0xff)) : std::int8_t{0};
}

} // namespace

QString PreferencesFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
        + QStringLiteral("/com.kelvo.Tandrel.conf");
}

Settings LoadSettings(const QString& preferencesFile)
{
    QSettings store(preferencesFile, QSettings::IniFormat);
    Settings settings;
    for (const auto& [key, member] : SettingKeys)
        settings.*member = ReadSetting(store, QLatin1String(key));
    return settings;
}

void WriteSetting(const QString& preferencesFile, const QString& key, int value)
{
    QSettings store(preferencesFile, QSettings::IniFormat);
    store.setValue(key, value);
    store.sync();
}

void StoreSetting(const QString& preferencesFile, const Settings& settings, std::int8_t Settings::*member)
{
    for (const auto& [key, field] : SettingKeys) {
        // A member pointer not in the table matches nothing, and nothing is written.
        if (field == member)
            WriteSetting(preferencesFile, QLatin1String(key), settings.*member);
    }
}

Settings FirstRunSettings()
{
    Settings firstRun;
    // DueDates starts at 3, and the other five stay 0.
    firstRun.DueDates = DefaultDueDates;
    return firstRun;
}

Settings InitSettings(const QString& preferencesFile)
{
    // Any existing file counts, even an empty one, whose six keys then all read as 0.
    if (QFileInfo::exists(preferencesFile))
        return LoadSettings(preferencesFile);

    const Settings firstRun = FirstRunSettings();
    QSettings store(preferencesFile, QSettings::IniFormat);
    // Writing all six keys creates the file, so the next start loads instead of taking first-run
    // values again.
    for (const auto& [key, member] : SettingKeys)
        store.setValue(QLatin1String(key), int(firstRun.*member));
    store.sync();
    return firstRun;
}

} // namespace tandrel
