/*
 * Checks the settings file: where it lives, that a first run writes six defaults while later runs
 * only read, how a stored text becomes a small signed number, and that WriteSetting and outside
 * edits show up on the next LoadSettings. The fixture writes raw bytes and back-dates each rewrite
 * so Qt's cached copy of the file is read again.
 */
#include "state/Settings.h"
#include "tests/store/StoreFixtures.h"
#include "tests/support/TestEnvironment.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <gtest/gtest.h>

using namespace tandrel;
using namespace tandrel::test;

namespace {

class SettingsTest : public ::testing::Test {
protected:
    void WriteRawSettings(const QByteArray& text)
    {
        QDir().mkpath(folders.ConfigFolder());
        WriteFileBytes(file, text);
        // Qt keeps a parsed copy of the file and re-reads it when its time
        // stamp moves; rewrites within one test come faster than the clock.
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadWrite));
        // Each rewrite gets a stamp one second further back than the last (-1 s, then -2 s, and so
        // on), so the stamp changes on every rewrite even within one clock second.
        written.setFileTime(QDateTime::currentDateTime().addSecs(-(++rewrites)), QFileDevice::FileModificationTime);
    }
    int rewrites = 0;

    UserFolders folders;
    QString file = PreferencesFilePath();
};

TEST_F(SettingsTest, FileLiesInTheUserConfigFolder)
{
    EXPECT_EQ(file, folders.SettingsFile());
}

TEST_F(SettingsTest, FirstRunStoresTheDefaults)
{
    const Settings settings = InitSettings(file);

    EXPECT_EQ(settings.DueDates, 3);
    EXPECT_EQ(settings.ShowDue + settings.AutoBackups + settings.Login + settings.DockTasks + settings.Sound, 0);
    QSettings stored(file, QSettings::IniFormat);
    const std::pair<const char*, int> expected[]
        = {{"ShowDue", 0}, {"AutoBackups", 0}, {"DueDates", 3}, {"Login", 0}, {"DockTasks", 0}, {"Sound", 0}};
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(stored.contains(key)) << key;
        EXPECT_EQ(stored.value(key).toInt(), value) << key;
    }
}

TEST_F(SettingsTest, LaterRunsLoadWithoutWriting)
{
    const QByteArray text = "[General]\nShowDue=1\nAutoBackups=2\nSound=1\n";
    WriteRawSettings(text);

    const Settings settings = InitSettings(file);

    EXPECT_EQ(settings.ShowDue, 1);
    EXPECT_EQ(settings.AutoBackups, 2);
    EXPECT_EQ(settings.Sound, 1);
    EXPECT_EQ(settings.DueDates, 0) << "a key missing from an existing file reads 0";
    EXPECT_EQ(FileBytes(file), text);
}

TEST_F(SettingsTest, StoredValuesReadAsSignedEightBitOrZero)
{
    // Values wrap as a signed eight-bit number: 200 - 256 = -56, -129 + 256 = 127, and 4294967299
    // is 2^32 + 3, which reads 3; text that is not a whole number, or too large to parse, reads 0.
    const std::pair<const char*, int> cases[] = {
        {"3", 3},
        {"-1", -1},
        {"127", 127},
        {"128", -128},
        {"200", -56},
        {"256", 0},
        {"-129", 127},
        {"abc", 0},
        {"3.7", 0},
        {"", 0},
        {"99999999999999999999", 0},
        {"4294967299", 3},
    };
    for (const auto& [raw, expected] : cases) {
        WriteRawSettings(QByteArray("[General]\nDueDates=") + raw + "\n");
        EXPECT_EQ(LoadSettings(file).DueDates, expected) << raw;
    }
}

TEST_F(SettingsTest, GarbageFileReadsAllZeroAndStartsNormally)
{
    // 37 shares no factor with 256, so the 512 bytes run through every byte value twice.
    QByteArray garbage;
    for (int i = 0; i < 512; ++i)
        garbage.append(char((i * 37) % 256));
    WriteRawSettings(garbage);

    const Settings settings = InitSettings(file);

    EXPECT_EQ(settings.ShowDue + settings.AutoBackups + settings.DueDates + settings.Login + settings.DockTasks
                  + settings.Sound,
              0);
}

TEST_F(SettingsTest, WriteSettingReachesTheFileAtOnce)
{
    InitSettings(file);

    // Changes only this key; DueDates keeps the 3 the first run stored.
    WriteSetting(file, "DockTasks", 2);

    EXPECT_TRUE(FileBytes(file).contains("DockTasks=2"));
    EXPECT_EQ(LoadSettings(file).DockTasks, 2);
    EXPECT_EQ(LoadSettings(file).DueDates, 3);
}

TEST_F(SettingsTest, ChangesMadeByAnotherProgramAreSeenOnTheNextLoad)
{
    InitSettings(file);
    ASSERT_EQ(LoadSettings(file).DueDates, 3);

    WriteRawSettings("[General]\nDueDates=9\n");

    EXPECT_EQ(LoadSettings(file).DueDates, 9);
}

} // namespace
