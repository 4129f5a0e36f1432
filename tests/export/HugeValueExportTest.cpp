#include "bench/PeakGrowth.h"
#include "export/ExportText.h"
#include "export/TaskExportFile.h"
#include "tests/export/ExportFixture.h"

#include <QFileInfo>

#include <algorithm>

namespace tandrel::test {
namespace {

constexpr qsizetype MiB = 1024 * 1024;

// Long values are read in pieces of a MiB; each boundary between them gets
// something escaping treats specially on both sides: a CR LF pair, a
// four-byte character, a cut one, a run of stray continuation bytes, two CRs.
const QByteArray AcrossBoundaries[] = {"x\r\nx", "\xF0\x9F\xA6\x8A",
                                       "\xE2\x82"
                                       "A",
                                       "\x80\x80\x80\x80\x80", "\r\r"};

// A value of that many bytes another program could store: quotes,
// backslashes, control characters, line breaks, bytes that are not UTF-8.
QByteArray OddValue(qsizetype bytes)
{
    const QByteArray pattern = "plain \"quoted\" back\\slash\ttab\x01 \xC3\xA9 \xF0\x9F\xA6\x8A \xFF\xC0\xAF\r\nline\n";
    QByteArray value = pattern.repeated(bytes / pattern.size() + 1).first(bytes);
    int next = 0;
    for (qsizetype boundary = MiB; boundary + 3 < bytes; boundary += MiB) {
        const QByteArray& odd = AcrossBoundaries[next++ % std::size(AcrossBoundaries)];
        value.replace(boundary - 2, odd.size(), odd);
    }
    return value;
}

// The file the export statement's rows make when every row is read whole.
QByteArray WholeStatementFile(const QString& databasePath, ExportFormat format)
{
    TaskStore store = OpenedStore(databasePath);
    Result<Statement> rows = store.Query(TaskExportStatement(false));
    EXPECT_TRUE(rows);
    if (!rows)
        return {};
    QByteArray text = format == ExportFormat::Csv ? CsvHeaderLine() : JsonOpening.toByteArray();
    bool first = true;
    const Outcome read = rows->EachRow([&](const Statement& statement) {
        ExportRow row;
        row.id = statement.Integer(0);
        for (int column = 0; column < ExportedColumnCount; ++column)
            row.values[column] = statement.Utf8(column);
        if (format == ExportFormat::Csv)
            AppendCsvRecord(text, row);
        else
            AppendJsonObject(text, row, std::exchange(first, false));
    });
    EXPECT_TRUE(read);
    if (format == ExportFormat::Json)
        text.append(JsonClosing);
    return text;
}

class HugeValueExport : public ExportFixture, public ::testing::WithParamInterface<ExportFormat> {
protected:
    // Sets column of task to value, stored as a text or as a blob.
    void Store(qint64 task, const char* column, const QByteArray& value, const char* as = "TEXT") const
    {
        TaskStore store = OpenedStore(folders.DatabaseFile());
        ASSERT_TRUE(store.Execute("UPDATE tasks SET " + std::string(column) + " = CAST(? AS " + as + ") WHERE id = ?",
                                  Utf8Text{value}, task));
    }

    QString Export() const
    {
        const QString path = Target(GetParam() == ExportFormat::Csv ? "tasks.csv" : "tasks.json");
        const TaskExportResult result = WriteTaskExport(folders.DatabaseFile(), std::nullopt, GetParam(), path);
        EXPECT_EQ(result.status, TaskExportResult::Status::Written) << result.reason.toStdString();
        return path;
    }
};

// Values too long to read whole are written in pieces as they are read;
// the file stays byte for byte the one every row read whole gives.
TEST_P(HugeValueExport, GivesTheFileOfTheRowsReadWhole)
{
    const qint64 work = AddProject(QStringLiteral("Work"));
    AddTask({.task = QStringLiteral("ordinary before")});
    const qint64 huge = AddTask({.projectId = work, .notes = std::nullopt});
    Store(huge, "task", OddValue(MiB + MiB / 2), "BLOB");
    Store(huge, "details", OddValue(6 * MiB + 5));
    Store(huge, "link", OddValue(MiB + 1));
    Store(huge, "category", OddValue(MiB));
    Store(huge, "tags", OddValue(2 * MiB + 1));
    Store(huge, "priority", "3", "INTEGER");
    AddTask({.projectId = work, .task = QStringLiteral("ordinary after"), .details = QStringLiteral("a\r\nb")});
    const qint64 unassigned = AddTask({.projectId = std::nullopt});
    Store(unassigned, "details", OddValue(3 * MiB - 1));

    const QByteArray exported = FileBytes(Export());
    const QByteArray expected = WholeStatementFile(folders.DatabaseFile(), GetParam());
    ASSERT_GT(expected.size(), 14 * MiB);
    const auto differ = std::mismatch(exported.cbegin(), exported.cend(), expected.cbegin(), expected.cend());
    EXPECT_EQ(exported.size(), expected.size());
    EXPECT_TRUE(differ.first == exported.cend() && differ.second == expected.cend())
        << "first difference at byte " << (differ.first - exported.cbegin());
}

// A value of tens of megabytes, which another program wrote, costs the
// export no more memory than a few pieces of it, neither in SQLite nor in the
// text written.
TEST_P(HugeValueExport, HoldsNoValueWhole)
{
    constexpr qsizetype ValueBytes = 40 * MiB;
    const qint64 huge = AddTask({});
    RunInAnotherProgram(folders.DatabaseFile(),
                        QStringLiteral("UPDATE tasks SET details = replace(printf('%.*c', %1, 'x'), 'xxxxxxxxx', "
                                       "'say \"hi\"' || char(10)) WHERE id = %2")
                            .arg(ValueBytes)
                            .arg(huge));
    AddTask({.task = QStringLiteral("after")});

    bench::PeakGrowth growth;
    growth.Start();
    const QString path = Export();
    growth.Stop();
    EXPECT_GT(QFileInfo(path).size(), ValueBytes);
    EXPECT_LT(growth.Megabytes(), 16.0);
}

INSTANTIATE_TEST_SUITE_P(Formats, HugeValueExport, ::testing::Values(ExportFormat::Csv, ExportFormat::Json),
                         [](const auto& info) { return info.param == ExportFormat::Csv ? "Csv" : "Json"; });

} // namespace
} // namespace tandrel::test
