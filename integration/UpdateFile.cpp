#include "integration/UpdateFile.h"

#include <QStringList>

namespace tandrel {

namespace {

// Only the space character is trimmed; tabs and carriage returns stay.
QString TrimSpaces(const QString& line)
{
    qsizetype first = 0;
    qsizetype end = line.size();
    while (first < end && line.at(first) == QLatin1Char(' '))
        ++first;
    while (end > first && line.at(end - 1) == QLatin1Char(' '))
        --end;
    return line.mid(first, end - first);
}

} // namespace

std::optional<UpdateFile> ParseUpdateFile(const QByteArray& body)
{
    const QStringList lines = QString::fromUtf8(body).split(QLatin1Char('\n'));
    const QString firstLine = TrimSpaces(lines.first());
    if (!firstLine.startsWith(QLatin1String("Tandrel")))
        return std::nullopt;

    UpdateFile file;
    // Fields are separated by single spaces, so two spaces in a row make an empty field.
    const QStringList fields = firstLine.split(QLatin1Char(' '));
    if (fields.size() > 1)
        file.offeredVersion = fields.at(1);
    for (qsizetype index = 1; index < lines.size(); ++index) {
        const QString note = TrimSpaces(lines.at(index));
        if (!note.isEmpty())
            file.notes += note + QLatin1Char('\n');
    }
    return file;
}

} // namespace tandrel
