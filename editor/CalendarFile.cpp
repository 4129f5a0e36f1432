#include "editor/CalendarFile.h"

#include "editor/FileDescriptor.h"
#include "platform/interfaces/Platform.h"
#include "store/DateTexts.h"
#include "store/FileFailure.h"

#include <QFile>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tandrel {

namespace {

// The folder, opened without following a link, when it is a folder of this
// user's that no one else can enter; it is made so when it is the user's own.
// -1 with errno set when it is not.
int OpenPrivateFolder(const QByteArray& folder)
{
    if (::mkdir(folder.constData(), 0700) != 0 && errno != EEXIST)
        return -1;
    const int descriptor = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (descriptor < 0)
        return -1;
    struct stat status { };
    const bool known = ::fstat(descriptor, &status) == 0;
    if (!known || status.st_uid != ::geteuid() || ((status.st_mode & 077) != 0 && ::fchmod(descriptor, 0700) != 0)) {
        // Another user's folder is refused as the system refuses a folder one may not enter.
        const int error = known && status.st_uid != ::geteuid() ? EACCES : errno;
        ::close(descriptor);
        errno = error;
        return -1;
    }
    return descriptor;
}

QString EscapedLineBreaks(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    text.replace(QLatin1Char('\r'), QStringLiteral("\\n"));
    return text;
}

} // namespace

QString CalendarFileName(const QString& title)
{
    QString name = title;
    for (QChar& character : name) {
        const char16_t unit = character.unicode();
        // The bidirectional embeddings, overrides and isolates would make the
        // name read in another order than it has wherever a person sees it.
        const bool bidirectionalControl
            = (unit >= u'\u202A' && unit <= u'\u202E') || (unit >= u'\u2066' && unit <= u'\u2069');
        if (unit == u' ' || unit == u'/' || unit == u'\0' || bidirectionalControl)
            character = QLatin1Char('_');
    }
    return QStringLiteral("Task_") + name + QStringLiteral(".ics");
}

QByteArray CalendarFileContent(const QString& title, const QDate& day, const QDateTime& now, const QUuid& uid)
{
    const QString summaryTitle = EscapedLineBreaks(title);
    const QString compactDay = QStringLiteral("yyyyMMdd");
    const QStringList lines = {
        QStringLiteral("BEGIN:VCALENDAR"),
        QStringLiteral("VERSION:2.0"),
        QStringLiteral("PRODID:-//Tandrel//EN"),
        QStringLiteral("CALSCALE:GREGORIAN"),
        QStringLiteral("METHOD:PUBLISH"),
        QStringLiteral("BEGIN:VEVENT"),
        QStringLiteral("UID:") + uid.toString(QUuid::WithoutBraces).toUpper(),
        QStringLiteral("SUMMARY:") + summaryTitle + QStringLiteral(" Due Date Reminder"),
        QStringLiteral("DESCRIPTION:Task '") + summaryTitle + QStringLiteral("' is due on ") + DateText(day),
        QStringLiteral("CLASS:PUBLIC"),
        QStringLiteral("DTSTART;VALUE=DATE:") + day.toString(compactDay),
        QStringLiteral("DTEND;VALUE=DATE:") + day.addDays(1).toString(compactDay),
        QStringLiteral("DTSTAMP:") + now.toString(QStringLiteral("yyyyMMdd'T'HHmmss")),
        QStringLiteral("END:VEVENT"),
        QStringLiteral("END:VCALENDAR"),
    };
    return lines.join(QStringLiteral("\r\n")).toUtf8();
}

QString CalendarFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QStringLiteral("/com.kelvo.Tandrel");
}

Result<QString> WriteFileInPrivateFolder(const QString& folder, const QString& fileName, const QByteArray& content)
{
    const FileDescriptor directory(OpenPrivateFolder(QFile::encodeName(folder)));
    if (directory.Get() < 0)
        return FileFailure(errno);
    // QSaveFile would write through a link in the file's place to wherever it
    // points, so the link goes first. None can come back before the save
    // takes the name: the folder is this user's alone.
    const QByteArray nativeName = QFile::encodeName(fileName);
    struct stat status { };
    if (::fstatat(directory.Get(), nativeName.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(status.st_mode)
        && ::unlinkat(directory.Get(), nativeName.constData(), 0) != 0)
        return FileFailure(errno);
    // Written to a temporary file beside it, which a rename then puts in its place.
    const QString path = folder + QLatin1Char('/') + fileName;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || file.write(content) != content.size() || !file.commit())
        return FileFailure(file);
    return path;
}

void WriteCalendarFile(Platform& platform, const CalendarRequest& request)
{
    if (!request.pickerEnabled || !request.addToCalendar || !request.day.isValid() || request.day <= QDate(1970, 1, 1))
        return;
    const Result<QString> path = WriteFileInPrivateFolder(
        CalendarFolder(), CalendarFileName(request.title),
        CalendarFileContent(request.title, request.day, QDateTime::currentDateTime(), QUuid::createUuid()));
    if (!path) {
        ShowError(platform, QStringLiteral("Could not generate Calendar file!\n"));
        return;
    }
    // The file's name holds the task's title, which the box does not repeat.
    if (!platform.OpenFile(*path))
        ShowError(platform, QStringLiteral("No program could be found to open the calendar file.\n"));
}

} // namespace tandrel
