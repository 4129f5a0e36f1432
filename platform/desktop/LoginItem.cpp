#include "platform/desktop/LoginItem.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>

namespace tandrel {

namespace {

QString AutostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart");
}

// One argument of an Exec key: quoted, with the characters the quoting
// reserves escaped, and % doubled so that it is no field code.
QString QuotedExecArgument(const QString& argument)
{
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\'))
            quoted += QLatin1Char('\\');
        quoted += c;
        if (c == QLatin1Char('%'))
            quoted += QLatin1Char('%');
    }
    return quoted + QLatin1Char('"');
}

// A string value of a desktop entry: backslashes and line breaks escaped, so
// the value stays on its one line.
QString EscapedValue(const QString& value)
{
    QString escaped;
    for (const QChar c : value) {
        switch (c.unicode()) {
        case '\\':
            escaped += QStringLiteral("\\\\");
            break;
        case '\n':
            escaped += QStringLiteral("\\n");
            break;
        case '\r':
            escaped += QStringLiteral("\\r");
            break;
        case '\t':
            escaped += QStringLiteral("\\t");
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

} // namespace

QString LoginItemPath()
{
    return AutostartFolder() + QStringLiteral("/com.kelvo.Tandrel.desktop");
}

QByteArray LoginItemText(const QString& executablePath)
{
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Tandrel\n"
                          "Comment=Start Tandrel at login\n"
                          "Exec=%1\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
        .arg(EscapedValue(QuotedExecArgument(executablePath)))
        .toUtf8();
}

bool InstallLoginItem(const QString& executablePath)
{
    if (executablePath.isEmpty())
        return false;
    if (!QDir().mkpath(AutostartFolder()))
        return false;
    // Written beside the entry and then renamed over it: a login never finds half an entry.
    QSaveFile entry(LoginItemPath());
    if (!entry.open(QIODevice::WriteOnly))
        return false;
    entry.write(LoginItemText(executablePath));
    return entry.commit();
}

void RemoveLoginItem()
{
    QFile::remove(LoginItemPath());
}

} // namespace tandrel
