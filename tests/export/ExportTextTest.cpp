/*
 * Checks the text functions behind exports and backups against fixed tables: JSON and CSV escaping
 * of task values, the CSV header, the JSON object layout, time stamps for export names, extension
 * handling, and backup file and folder names. Most tests are parameterized, and each case pairs an
 * input with the exact bytes or string expected. Byte results are compared as spaced hex, so a
 * failure shows which bytes differ. The piecewise test checks that EscapableLength and
 * AppendEscapedValue, called in turn on growing pieces, produce the same bytes as one call on the
 * whole value.
 */
#include "export/DatabaseBackups.h"
#include "export/ExportText.h"
#include "store/ExportTimeStamp.h"
#include "export/TaskExport.h"
#include "tests/support/QtPrinting.h"

#include <gtest/gtest.h>

#include <random>

namespace tandrel {
namespace {

struct TextCase {
    QString value;
    QByteArray expected;
};

// Builds a row where only the id and the task value (index 2 of the fifteen values) are set; every
// other value stays empty, and the CSV expectations below spell these out as empty quoted fields.
ExportRow RowWithTask(qint64 id, QByteArrayView task)
{
    ExportRow row;
    row.id = id;
    row.values[2] = task;
    return row;
}

class JsonEscaping : public ::testing::TestWithParam<TextCase> { };

TEST_P(JsonEscaping, EscapesOnlyWhatTheFormatNames)
{
    EXPECT_EQ(EscapeJsonText(GetParam().value), QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Values, JsonEscaping,
                         ::testing::Values(TextCase{QStringLiteral("plain text, with; punctuation/"),
                                                    "plain text, with; punctuation/"},
                                           TextCase{QStringLiteral("Say \"hi\""), R"(Say \u0022hi\u0022)"},
                                           TextCase{QStringLiteral("C:\\temp\\"), R"(C:\\temp\\)"},
                                           // The backslash is doubled before the quote's escape is written.
                                           TextCase{QStringLiteral("\\\""), R"(\\\u0022)"},
                                           TextCase{QStringLiteral("a\nb\rc\td"), R"(a\nb\rc\td)"},
                                           TextCase{QStringLiteral("\r\n"), R"(\r\n)"},
                                           TextCase{QString::fromUtf8("Größe ✓ 🦊"), "Größe ✓ 🦊"},
                                           TextCase{QStringLiteral("bell\x07 unit\x1f"), R"(bell\u0007 unit\u001f)"},
                                           TextCase{QString(), ""}));

// One stored value and its two expected renderings; name labels the generated test.
struct BytesCase {
    const char* name;
    QByteArray stored;
    QByteArray json;
    // Between the CSV value's quotes.
    QByteArray csv;
};

class StoredBytes : public ::testing::TestWithParam<BytesCase> { };

// A JSON text must be UTF-8; the CSV has no such rule and keeps the bytes.
TEST_P(StoredBytes, ReachTheJsonAsUtf8AndTheCsvAsStored)
{
    QByteArray json;
    AppendJsonEscaped(json, GetParam().stored);
    QByteArray csv;
    AppendCsvRecord(csv, RowWithTask(1, GetParam().stored));

    EXPECT_EQ(json.toHex(' '), GetParam().json.toHex(' '));
    // The first field comes out empty although the id is 1, so the CSV takes every column from
    // values rather than from id: two empty fields, the quoted task, twelve more empty fields,
    // then a bare LF ending the record.
    const QByteArray expectedCsv = R"("","",")" + GetParam().csv + '"' + QByteArray(R"(,"")").repeated(12) + '\n';
    EXPECT_EQ(csv.toHex(' '), expectedCsv.toHex(' '));
}

// In each invalid sequence's expected JSON, one Replacement stands for each byte that cannot be
// used where it sits: Unused gives one, Overlong two, Surrogate three, and Cut two, even though it
// sits at the very end.
const QByteArray Replacement = "\xEF\xBF\xBD";
const QByteArray Unused = "x\xFFy";
const QByteArray Overlong = "x\xC0\xAFy";
const QByteArray Surrogate = "x\xED\xA0\x80y";
const QByteArray Cut = "\xE2\x82";
const QByteArray Valid = "\xEF\xBF\xBD\xEF\xBF\xBF\xF0\x9F\xA6\x8A";

INSTANTIATE_TEST_SUITE_P(
    Values, StoredBytes,
    ::testing::Values(BytesCase{"UnusedByte", Unused, "x" + Replacement + "y", Unused},
                      BytesCase{"OverlongSlash", Overlong, "x" + Replacement.repeated(2) + "y", Overlong},
                      BytesCase{"EncodedSurrogate", Surrogate, "x" + Replacement.repeated(3) + "y", Surrogate},
                      BytesCase{"CutCharacterAtTheEnd", Cut, Replacement.repeated(2), Cut},
                      // Escaping still applies around the bytes that are replaced.
                      BytesCase{"BetweenEscapes", "\"\xFF\n", "\\u0022" + Replacement + "\\n", "\"\"\xFF\r\n"},
                      // Valid text is written byte for byte, U+FFFD and noncharacters included.
                      BytesCase{"ValidText", Valid, Valid, Valid}),
    [](const auto& info) { return std::string(info.param.name); });

class CsvQuoting : public ::testing::TestWithParam<TextCase> { };

TEST_P(CsvQuoting, QuotesEveryValueAndWritesEachLineBreakAsCrLf)
{
    const QByteArray task = GetParam().value.toUtf8();
    QByteArray record;
    AppendCsvRecord(record, RowWithTask(1, task));
    // A lone CR, a lone LF and a CR LF pair each become one CR LF. For example, "\r\r\n\n" reads
    // as CR, CR LF, LF, which gives three pairs.
    EXPECT_EQ(record, R"("","",")" + GetParam().expected + '"' + QByteArray(R"(,"")").repeated(12) + '\n');
}

INSTANTIATE_TEST_SUITE_P(Values, CsvQuoting,
                         ::testing::Values(TextCase{QStringLiteral("Say \"hi\""), R"(Say ""hi"")"},
                                           TextCase{QStringLiteral("a,b;c"), "a,b;c"},
                                           TextCase{QStringLiteral("C:\\temp\\"), "C:\\temp\\"},
                                           TextCase{QStringLiteral("line 1\nline 2"), "line 1\r\nline 2"},
                                           TextCase{QStringLiteral("line 1\rline 2"), "line 1\r\nline 2"},
                                           TextCase{QStringLiteral("line 1\r\nline 2"), "line 1\r\nline 2"},
                                           TextCase{QStringLiteral("\n\r"), "\r\n\r\n"},
                                           TextCase{QStringLiteral("\r\r\n\n"), "\r\n\r\n\r\n"},
                                           TextCase{QStringLiteral("ends with CR\r"), "ends with CR\r\n"},
                                           TextCase{QString(), ""}));

// A long value is escaped a piece at a time as it is read, each piece's
// uncertain end waiting for the next: the result must be the whole value's
// escape, whatever bytes the cuts fall between. Bytes drawn mostly from the
// ones that escaping or UTF-8 treat specially, with pieces of every length.
class EscapedInPieces : public ::testing::TestWithParam<ExportFormat> { };

TEST_P(EscapedInPieces, GiveTheWholeValuesEscape)
{
    const QByteArray special = "\r\n\"\\\t\x01\x7f\x80\x8f\xbf\xc0\xc1\xc2\xdf\xe0\xe2\xed\xef\xf0\xf4\xf5\xff";
    // A fixed seed makes every run draw the same values, so a failing value shows up again on the
    // next run.
    std::mt19937 random(20261213);
    for (int round = 0; round < 400; ++round) {
        QByteArray value;
        // Length 0 is possible; the piece loop then never runs, and only the final call writes.
        const int length = std::uniform_int_distribution<int>(0, 64)(random);
        for (int i = 0; i < length; ++i) {
            // Picks run from 0 to size + 2. The last three picks map through pick % 3 to one of
            // three plain letters, so most bytes drawn are special ones.
            const int pick = std::uniform_int_distribution<int>(0, int(special.size()) + 2)(random);
            value.append(pick < special.size() ? special[pick] : char('a' + pick % 3));
        }
        QByteArray whole;
        AppendEscapedValue(whole, GetParam(), value);

        QByteArray pieces;
        QByteArray waiting;
        for (qsizetype at = 0; at < value.size();) {
            const qsizetype piece
                = std::min<qsizetype>(std::uniform_int_distribution<int>(1, 6)(random), value.size() - at);
            waiting.append(value.sliced(at, piece));
            at += piece;
            // EscapableLength reports how much of the waiting bytes can be escaped now. The test
            // requires that at most four bytes wait for the next piece, and it carries them over
            // into waiting.
            const qsizetype ready = EscapableLength(GetParam(), waiting);
            ASSERT_LE(ready, waiting.size());
            EXPECT_GE(ready, waiting.size() - 4);
            AppendEscapedValue(pieces, GetParam(), QByteArrayView(waiting).first(ready));
            waiting.remove(0, ready);
        }
        // Whatever still waits is escaped as the end of the value, where no later byte can change
        // how it reads.
        AppendEscapedValue(pieces, GetParam(), waiting);
        // The message prints the failing value in hex, so it can be copied into a fixed case.
        ASSERT_EQ(pieces.toHex(' '), whole.toHex(' ')) << "value " << value.toHex(' ').toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, EscapedInPieces, ::testing::Values(ExportFormat::Csv, ExportFormat::Json),
                         [](const auto& info) { return info.param == ExportFormat::Csv ? "Csv" : "Json"; });

TEST(CsvHeader, NamesTheFifteenColumnsUnquoted)
{
    EXPECT_EQ(CsvHeaderLine(),
              QByteArray("id,project_name,task,category,status,details,notes,link,priority,"
                         "creation_date,due_date,completion_date,add_to_calendar,tags,pinned\n"));
}

TEST(JsonObject, PutsEveryMemberOnItsOwnLineAndTheCommaAfterTheBrace)
{
    QByteArray text(JsonOpening.toByteArray());
    // The flag marks the first object. The second call writes the comma after the first object's
    // closing brace, so the last object needs no trailing comma.
    AppendJsonObject(text, RowWithTask(7, "First"), true);
    AppendJsonObject(text, RowWithTask(12, "Second"), false);
    text.append(JsonClosing);
    const QByteArray members
        = "    \"project_name\": \"\",\n    \"task\": \"%TASK%\",\n    \"category\": \"\",\n"
          "    \"status\": \"\",\n    \"details\": \"\",\n    \"notes\": \"\",\n    \"link\": \"\",\n"
          "    \"priority\": \"\",\n    \"creation_date\": \"\",\n    \"due_date\": \"\",\n"
          "    \"completion_date\": \"\",\n    \"add_to_calendar\": \"\",\n    \"tags\": \"\",\n"
          "    \"pinned\": \"\"\n";
    // The id is written as a bare number, while every other member is a quoted string, even when
    // empty. Members are indented four spaces and braces two, and the closing bracket has no
    // newline after it.
    EXPECT_EQ(text,
              "[\n  {\n    \"id\": 7,\n" + QByteArray(members).replace("%TASK%", "First") + "  },\n  {\n"
                  + "    \"id\": 12,\n" + QByteArray(members).replace("%TASK%", "Second") + "  }\n]");
}

struct StampCase {
    const char* locale;
    const char* expected;
};

class ExportTimeStamps : public ::testing::TestWithParam<StampCase> { };

TEST_P(ExportTimeStamps, PutTheMonthFirstOnlyForTheUnitedStatesAndCanada)
{
    // Every field of the moment differs from the others (month 3, day 5), so their order in the
    // stamp shows.
    const QDateTime moment(QDate(2025, 3, 5), QTime(14, 7, 9));
    EXPECT_EQ(ExportTimeStamp(QString::fromLatin1(GetParam().locale), moment), QLatin1String(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(Locales, ExportTimeStamps,
                         ::testing::Values(StampCase{"en_US", "03052025_140709"}, StampCase{"en_CA", "03052025_140709"},
                                           StampCase{"en_GB", "05032025_140709"}, StampCase{"de_DE", "05032025_140709"},
                                           StampCase{"fr_CA", "05032025_140709"}, StampCase{"en", "05032025_140709"},
                                           StampCase{"C", "05032025_140709"}));

TEST(ExportTimeStamps, PadEveryFieldWithZeros)
{
    // Single-digit fields get a leading zero, and midnight comes out as six zeros.
    EXPECT_EQ(ExportTimeStamp(QStringLiteral("en_US"), QDateTime(QDate(2026, 12, 31), QTime(0, 0, 0))),
              QStringLiteral("12312026_000000"));
    EXPECT_EQ(ExportTimeStamp(QStringLiteral("de_DE"), QDateTime(QDate(2026, 1, 2), QTime(23, 59, 58))),
              QStringLiteral("02012026_235958"));
}

struct ExtensionCase {
    const char* chosen;
    const char* extension;
    const char* expected;
};

class ExportExtensions : public ::testing::TestWithParam<ExtensionCase> { };

TEST_P(ExportExtensions, AreAddedUnlessThePathEndsSoInAnyCase)
{
    // The chosen path is returned unchanged when it already ends in the extension, ignoring case;
    // otherwise the extension is appended to the whole path.
    EXPECT_EQ(WithExtension(QString::fromUtf8(GetParam().chosen), QString::fromLatin1(GetParam().extension)),
              QString::fromUtf8(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ExportExtensions,
    ::testing::Values(ExtensionCase{"/home/a/tasks.csv", ".csv", "/home/a/tasks.csv"},
                      ExtensionCase{"/home/a/tasks.CSV", ".csv", "/home/a/tasks.CSV"},
                      ExtensionCase{"/home/a/tasks.txt", ".csv", "/home/a/tasks.txt.csv"},
                      ExtensionCase{"/home/a/tasks", ".csv", "/home/a/tasks.csv"},
                      ExtensionCase{"/home/a/tasks.csv.bak", ".csv", "/home/a/tasks.csv.bak.csv"},
                      ExtensionCase{"/home/a/tasks.Json", ".json", "/home/a/tasks.Json"},
                      ExtensionCase{"/home/a/tasks.csv", ".json", "/home/a/tasks.csv.json"},
                      // Lower-cased, the long s stays itself; only case folding would make it an s.
                      ExtensionCase{"/home/a/x.c\u017Fv", ".csv", "/home/a/x.c\u017Fv.csv"},
                      ExtensionCase{"/home/a/x.JSON", ".json", "/home/a/x.JSON"}));

TEST(BackupNames, CarryTheMomentInAFormThatSortsByTime)
{
    // Fields run from year down to second, separated by dashes, each padded with zeros.
    EXPECT_EQ(BackupFileName(QDateTime(QDate(2025, 3, 5), QTime(14, 7, 9))),
              QStringLiteral("tandrel-2025-03-05-14-07-09.db"));
    // Zero padding keeps string order the same as time order: month "09" sorts before "10", and
    // day "30" before the next month's "01".
    EXPECT_LT(BackupFileName(QDateTime(QDate(2025, 9, 30), QTime(23, 59, 59))),
              BackupFileName(QDateTime(QDate(2025, 10, 1), QTime(0, 0, 0))));
    // The backup folder sits beside the database file and ends in a slash, so a file name can be
    // appended directly, as Folder() + name does in the restore tests.
    EXPECT_EQ(BackupFolder(QStringLiteral("/home/a/.local/share/td_tasks_multi.db")),
              QStringLiteral("/home/a/.local/share/Tandrel_Backups/"));
}

} // namespace
} // namespace tandrel
