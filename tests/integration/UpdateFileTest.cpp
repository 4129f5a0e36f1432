/*
 * Checks how ParseUpdateFile reads a downloaded update file into the offered version and the
 * release notes. The first line must start with the word Tandrel after any leading spaces, and the
 * version is the next space-separated field. Each later non-blank line becomes a trimmed note
 * ending in a newline, and a body that does not start that way yields nullopt.
 */
#include "integration/UpdateFile.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

using namespace tandrel;

namespace tandrel {
// Lets gtest print an UpdateFile's version and notes when a case fails.
void PrintTo(const UpdateFile& file, std::ostream* out)
{
    *out << "version \"" << file.offeredVersion.toStdString() << "\" notes \"" << file.notes.toStdString() << '"';
}
} // namespace tandrel

namespace {

struct UpdateFileCase {
    const char* name;
    QByteArray body;
    std::optional<UpdateFile> expected;
};

class UpdateFileParsing : public ::testing::TestWithParam<UpdateFileCase> { };

TEST_P(UpdateFileParsing, ReadsTheOfferedVersionAndTheNotes)
{
    EXPECT_EQ(ParseUpdateFile(GetParam().body), GetParam().expected);
}

// Builds the expected UpdateFile from UTF-8 text; notes default to none.
UpdateFile File(const char* version, const char* notes = "")
{
    return {QString::fromUtf8(version), QString::fromUtf8(notes)};
}

// Only spaces are trimmed, not tabs or carriage returns, so "Fixes\r" and a lone "\r" line stay as
// notes. The version field is split on single spaces, so two spaces give an empty field. A first
// line of just "Tandrel" or "Tandrel1.03" still parses, with an empty version.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateFileParsing,
    ::testing::Values(
        UpdateFileCase{"Newer", "Tandrel 1.03\nFaster start\nNew icons\n", File("1.03", "Faster start\nNew icons\n")},
        UpdateFileCase{"Same", "Tandrel 1.02\n", File("1.02")}, UpdateFileCase{"Older", "Tandrel 1.01", File("1.01")},
        UpdateFileCase{"LowerCaseWord", "tandrel 1.03\nnote\n", std::nullopt},
        UpdateFileCase{"WordNotAtTheStart", "The Tandrel 1.03\n", std::nullopt},
        UpdateFileCase{"LeadingSpacesTrimmed", "   Tandrel 1.03  \n  note  \n", File("1.03", "note\n")},
        UpdateFileCase{"LeadingTabNotTrimmed", "\tTandrel 1.03\n", std::nullopt},
        // The carriage return stays part of each line, the version's included.
        UpdateFileCase{"CarriageReturnLineFeed", "Tandrel 1.02\r\nFixes\r\n\r\n", File("1.02\r", "Fixes\r\n\r\n")},
        UpdateFileCase{"EmptyNotesLeftOut", "Tandrel 1.03\n\n   \nOne\n\nTwo\n\n", File("1.03", "One\nTwo\n")},
        UpdateFileCase{"SecondFieldOnly", "Tandrel 1.03 beta build\n", File("1.03")},
        UpdateFileCase{"TwoSpacesMakeAnEmptyField", "Tandrel  1.03\n", File("")},
        UpdateFileCase{"NoVersionField", "Tandrel\n", File("")},
        UpdateFileCase{"WordWithoutSpace", "Tandrel1.03\n", File("")}, UpdateFileCase{"EmptyBody", "", std::nullopt},
        UpdateFileCase{"ErrorPage", "<html><body>404 Not Found</body></html>\n", std::nullopt},
        UpdateFileCase{"Utf8Notes", "Tandrel 1.03\nSch\xc3\xb6ner \xe2\x9c\x93\n",
                       File("1.03", "Sch\xc3\xb6ner \xe2\x9c\x93\n")}),
    [](const ::testing::TestParamInfo<UpdateFileCase>& info) { return std::string(info.param.name); });

} // namespace
