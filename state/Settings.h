#pragma once

#include <QString>

#include <cstdint>

namespace tandrel {

// The six user settings, each held in a signed 8-bit field: a stored integer
// outside -128..127 keeps only its low 8 bits (200 reads as -56).
struct Settings {
    std::int8_t ShowDue = 0;
    std::int8_t AutoBackups = 0;
    std::int8_t DueDates = 0;
    std::int8_t Login = 0;
    std::int8_t DockTasks = 0;
    std::int8_t Sound = 0;
};

// The days from today to a new task's due date when none is set.
inline constexpr std::int8_t DefaultDueDates = 3;

// $XDG_CONFIG_HOME/com.kelvo.Tandrel.conf; its existence marks a run that is not the first.
QString PreferencesFilePath();

// Reads the six keys; a missing or unreadable value reads as 0.
Settings LoadSettings(const QString& preferencesFile);

// Stores one key and flushes the file at once. A failed write goes unnoticed.
void WriteSetting(const QString& preferencesFile, const QString& key, int value);
// Stores the field member of settings under its own key, as WriteSetting does.
void StoreSetting(const QString& preferencesFile, const Settings& settings, std::int8_t Settings::*member);

// The values of a first run: what every setting is before the person changes it.
Settings FirstRunSettings();

// The start-up step: on the first run, writes the first-run values and returns
// them; otherwise returns the stored values and writes nothing.
Settings InitSettings(const QString& preferencesFile);

} // namespace tandrel
