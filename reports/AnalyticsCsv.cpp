/*
 * Turns a tab's rows into CSV text and saves it where the user chooses. ExportAnalyticsCsv offers
 * a timestamped default name and writes the text from AnalyticsCsvText as UTF-8. It then reports
 * either the failure or the saved path.
 */
#include "reports/AnalyticsCsv.h"

#include "platform/interfaces/Platform.h"
#include "store/ExportTimeStamp.h"
#include "store/WholeFile.h"

#include <QStringList>

namespace tandrel {

namespace {

// Wraps a cell in double quotes, doubling any inside: a"b becomes "a""b".
QString Quoted(QString cell)
{
    return QLatin1Char('"') + cell.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

} // namespace

QString AnalyticsCsvText(const AnalyticsRows& rows, const QString& header, int columnCount)
{
    QStringList titles;
    // Header titles are only wrapped in quotes, without the doubling that cells get.
    for (const QString& title : header.split(QLatin1Char(',')))
        titles.append(QLatin1Char('"') + title + QLatin1Char('"'));
    QString text = titles.join(QLatin1Char(',')) + QLatin1Char('\n');
    for (const QStringList& row : rows) {
        QStringList cells;
        for (int column = 0; column < columnCount; ++column)
            cells.append(Quoted(row.value(column)));
        text += cells.join(QLatin1Char(',')) + QLatin1Char('\n');
    }
    return text;
}

void ExportAnalyticsCsv(Platform& platform, const AnalyticsRows& rows, const QString& header, int columnCount)
{
    const QString defaultName = QStringLiteral("Tandrel_Analytics_") + ExportTimeStamp() + QStringLiteral(".csv");
    const QString path = platform.ChooseFileToSave(QStringLiteral("Export Analytics to CSV"), defaultName,
                                                   QStringLiteral("CSV Files|*.csv|All Files|*.*"));
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    // Only a write that succeeds reaches the completion notice.
    if (const Outcome written = WriteFileWhole(path, AnalyticsCsvText(rows, header, columnCount).toUtf8()); !written) {
        ShowError(platform, QStringLiteral("Could not create file: ") + path + QLatin1Char('\n'));
        return;
    }
    platform.MessageBox(QStringLiteral("Export Complete!"),
                        QStringLiteral("CSV was successfully exported to:\n") + path + QLatin1Char('\n'),
                        MessageKind::Notice);
}

} // namespace tandrel
