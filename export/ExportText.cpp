#include "export/ExportText.h"

namespace tandrel {

namespace {

// Copies text to out, passing every byte for which special is true to
// escape; the plain stretches between them are copied in one piece.
template <typename Special, typename Escape>
void AppendEscaped(QByteArray& out, QByteArrayView text, Special special, Escape escape)
{
    qsizetype plainStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!special(byte))
            continue;
        out.append(text.sliced(plainStart, i - plainStart));
        i = escape(out, text, i);
        plainStart = i + 1;
    }
    out.append(text.sliced(plainStart));
}

void AppendCsvEscaped(QByteArray& out, QByteArrayView value)
{
    AppendEscaped(
        out, value, [](unsigned char byte) { return byte == '"' || byte == '\n' || byte == '\r'; },
        [](QByteArray& escaped, QByteArrayView text, qsizetype i) {
            if (text[i] == '"') {
                escaped.append("\"\"");
                return i;
            }
            // A CR LF pair, a lone LF and a lone CR are each one line break.
            escaped.append("\r\n");
            return text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? i + 1 : i;
        });
}

bool IsUtf8Continuation(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

QByteArray CsvHeaderLine()
{
    QByteArray line;
    for (const char* column : ExportedColumns) {
        if (!line.isEmpty())
            line.append(',');
        line.append(column);
    }
    line.append('\n');
    return line;
}

void AppendJsonEscaped(QByteArray& out, QByteArrayView utf8)
{
    // A JSON text must be UTF-8 to be read at all: bytes another program
    // stored that are not go out as U+FFFD, each as the program shows it.
    QByteArray readable;
    if (!utf8.isValidUtf8()) {
        readable = QString::fromUtf8(utf8).toUtf8();
        utf8 = readable;
    }
    AppendEscaped(
        out, utf8, [](unsigned char byte) { return byte == '\\' || byte == '"' || byte < 0x20; },
        [](QByteArray& escaped, QByteArrayView text, qsizetype i) {
            switch (text[i]) {
            case '\\':
                escaped.append("\\\\");
                break;
            case '"':
                escaped.append("\\u0022");
                break;
            case '\n':
                escaped.append("\\n");
                break;
            case '\r':
                escaped.append("\\r");
                break;
            case '\t':
                escaped.append("\\t");
                break;
            default:
                // A control character written as it is would make the file
                // something no JSON reader accepts.
                escaped.append("\\u00");
                escaped.append("0123456789abcdef"[(text[i] >> 4) & 0xF]);
                escaped.append("0123456789abcdef"[text[i] & 0xF]);
                break;
            }
            return i;
        });
}

QString EscapeJsonText(const QString& text)
{
    QByteArray escaped;
    AppendJsonEscaped(escaped, text.toUtf8());
    return QString::fromUtf8(escaped);
}

void AppendRecordStart(QByteArray& out, ExportFormat format, qint64 id, QByteArrayView idText, bool first)
{
    if (format == ExportFormat::Csv) {
        out.append('"');
        AppendCsvEscaped(out, idText);
        out.append('"');
        return;
    }
    if (!first)
        out.append(',');
    out.append("\n  {\n    \"id\": ");
    out.append(QByteArray::number(id));
    out.append(",\n");
}

void AppendValueOpening(QByteArray& out, ExportFormat format, int column)
{
    if (format == ExportFormat::Csv) {
        out.append(",\"");
        return;
    }
    // Every member after the id is a string, the flags included.
    out.append("    \"");
    out.append(ExportedColumns[column]);
    out.append("\": \"");
}

void AppendEscapedValue(QByteArray& out, ExportFormat format, QByteArrayView bytes)
{
    if (format == ExportFormat::Csv)
        AppendCsvEscaped(out, bytes);
    else
        AppendJsonEscaped(out, bytes);
}

void AppendValueClosing(QByteArray& out, ExportFormat format, int column)
{
    if (format == ExportFormat::Csv)
        out.append('"');
    else
        out.append(column + 1 < ExportedColumnCount ? "\",\n" : "\"\n");
}

void AppendRecordEnd(QByteArray& out, ExportFormat format)
{
    out.append(format == ExportFormat::Csv ? "\n" : "  }");
}

qsizetype EscapableLength(ExportFormat format, QByteArrayView piece)
{
    if (format == ExportFormat::Csv) {
        // A CR may begin a CR LF pair, one line break with the LF that follows.
        return piece.endsWith('\r') ? piece.size() - 1 : piece.size();
    }
    // Bytes that are not UTF-8 become U+FFFD each by what follows them within
    // a character's length at most, and a byte that is no continuation ends
    // any character before it: cut before such a byte, or after three
    // continuations in a row, and each side reads as within the whole.
    for (qsizetype cut = piece.size() - 1; cut >= 0 && cut >= piece.size() - 4; --cut) {
        if (!IsUtf8Continuation(piece[cut]))
            return cut;
        if (cut >= 3 && IsUtf8Continuation(piece[cut - 1]) && IsUtf8Continuation(piece[cut - 2])
            && IsUtf8Continuation(piece[cut - 3]))
            return cut;
    }
    return 0;
}

namespace {

void AppendRecord(QByteArray& out, ExportFormat format, const ExportRow& row, bool first)
{
    AppendRecordStart(out, format, row.id, row.values[0], first);
    for (int column = 1; column < ExportedColumnCount; ++column) {
        AppendValueOpening(out, format, column);
        AppendEscapedValue(out, format, row.values[column]);
        AppendValueClosing(out, format, column);
    }
    AppendRecordEnd(out, format);
}

} // namespace

void AppendCsvRecord(QByteArray& out, const ExportRow& row)
{
    AppendRecord(out, ExportFormat::Csv, row, true);
}

void AppendJsonObject(QByteArray& out, const ExportRow& row, bool first)
{
    AppendRecord(out, ExportFormat::Json, row, first);
}

} // namespace tandrel
