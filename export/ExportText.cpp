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

void AppendCsvRecord(QByteArray& out, const ExportRow& row)
{
    bool first = true;
    for (const QByteArrayView value : row.values) {
        if (!first)
            out.append(',');
        first = false;
        out.append('"');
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
        out.append('"');
    }
    out.append('\n');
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

void AppendJsonObject(QByteArray& out, const ExportRow& row, bool first)
{
    if (!first)
        out.append(',');
    out.append("\n  {\n    \"id\": ");
    out.append(QByteArray::number(row.id));
    out.append(",\n");
    // Every member after the id is a string, the flags included.
    for (int column = 1; column < ExportedColumnCount; ++column) {
        out.append("    \"");
        out.append(ExportedColumns[column]);
        out.append("\": \"");
        AppendJsonEscaped(out, row.values[column]);
        out.append(column + 1 < ExportedColumnCount ? "\",\n" : "\"\n");
    }
    out.append("  }");
}

} // namespace tandrel
