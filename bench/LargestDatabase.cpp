#include "bench/LargestDatabase.h"

#include "store/DatabaseFile.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>

namespace tandrel::bench {

namespace {

constexpr int Projects = 48;
constexpr int TasksPerProject = 1024;
constexpr int Tasks = Projects * TasksPerProject;
constexpr int AttachmentEvery = 500;
constexpr qsizetype AttachmentBytes = 5'000'000;
// Ten pins are all the program allows, spread over the projects.
constexpr int PinEvery = Tasks / 10;
constexpr int FirstPinned = 100;

const QStringList Verbs = {"Review", "Prepare", "call", "Send", "update", "Book", "Fix", "plan", "Draft", "Check"};
const QStringList Subjects = {"quarterly report", "invoice", "dentist appointment", "team meeting notes",
                              "garden fence", "travel budget", "release checklist", "tax return",
                              "birthday present", "server backup", "newsletter", "car service", "lecture slides"};
const QStringList Words = {"the", "client", "asked", "for", "a", "revised", "version", "before", "Friday", "and",
                           "we", "still", "need", "figures", "from", "accounting", "about", "last", "month",
                           "remember", "to", "attach", "signed", "copy", "follow", "up", "with", "Anna",
                           "regarding", "open", "questions", "on", "scope", "timeline", "costs"};
const QStringList TagWords = {"work", "home", "urgent", "finance", "health", "errands", "family", "reading",
                              "travel", "projects", "school", "garden"};

QString TaskTitle(int i)
{
    return QStringLiteral("%1 %2 %3").arg(Verbs[i % Verbs.size()], Subjects[(i / 7) % Subjects.size()]).arg(i);
}

QString Details(int i)
{
    QStringList words;
    for (int k = 0; k < 48; ++k)
        words.append(Words[(i * 31 + k * 17) % Words.size()]);
    return words.join(' ');
}

QString Tags(int i)
{
    QStringList tags;
    for (int k = 0; k < 2 + i % 3; ++k)
        tags.append(TagWords[(i + k * 5) % TagWords.size()]);
    return tags.join(',');
}

// The same bytes on every run, and not compressible into anything shorter.
QByteArray AttachedFile(quint64 seed)
{
    QByteArray bytes(AttachmentBytes, Qt::Uninitialized);
    quint64 state = seed * 0x9E3779B97F4A7C15ULL + 1;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = char(state >> 56);
    }
    return bytes;
}

class Connection {
public:
    explicit Connection(const QString& path)
    {
        if (sqlite3_open_v2(QFile::encodeName(path).constData(), &handle_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            Fail("open");
    }
    ~Connection() { sqlite3_close_v2(handle_); }
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Execute(const char* sql)
    {
        if (sqlite3_exec(handle_, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            Fail(sql);
    }
    sqlite3* Handle() const { return handle_; }
    void Fail(const char* what) const
    {
        std::fprintf(stderr, "making the largest database failed at %s: %s\n", what, sqlite3_errmsg(handle_));
        _exit(1);
    }

private:
    sqlite3* handle_ = nullptr;
};

// One statement run once per row with new values.
class RowInsert {
public:
    RowInsert(Connection& connection, const char* sql)
        : connection_(connection)
    {
        if (sqlite3_prepare_v2(connection.Handle(), sql, -1, &handle_, nullptr) != SQLITE_OK)
            connection.Fail(sql);
    }
    ~RowInsert() { sqlite3_finalize(handle_); }
    RowInsert(const RowInsert&) = delete;
    RowInsert& operator=(const RowInsert&) = delete;

    void Bind(int position, qint64 value) { sqlite3_bind_int64(handle_, position, value); }
    void Bind(int position, const QString& value) { Bind(position, value.toUtf8()); }
    void Bind(int position, const QByteArray& utf8)
    {
        sqlite3_bind_text64(handle_, position, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT,
                            SQLITE_UTF8);
    }
    void BindNull(int position) { sqlite3_bind_null(handle_, position); }
    void Run()
    {
        if (sqlite3_step(handle_) != SQLITE_DONE)
            connection_.Fail("insert");
        sqlite3_reset(handle_);
        sqlite3_clear_bindings(handle_);
    }

private:
    Connection& connection_;
    sqlite3_stmt* handle_ = nullptr;
};

void InsertTask(RowInsert& insert, int i)
{
    const QDate created = QDate(2025, 1, 1).addDays(i % 365);
    const bool completed = i % 3 == 2;
    insert.Bind(1, qint64(1 + i / TasksPerProject));
    insert.Bind(2, TaskTitle(i));
    insert.Bind(3, completed ? QStringLiteral("Completed") : QStringLiteral("Active"));
    insert.Bind(4, Details(i));
    insert.Bind(5, i % 4 == 0 ? QStringLiteral("https://example.org/tasks/%1").arg(i) : QString());
    if (i % AttachmentEvery == 0) {
        const QByteArray file = AttachedFile(quint64(i));
        insert.Bind(6, file.toBase64());
        insert.Bind(7, QStringLiteral("scan-%1.pdf").arg(i));
        insert.Bind(8, QStringLiteral("pdf"));
        insert.Bind(9, QCryptographicHash::hash(file, QCryptographicHash::Md5).toHex());
    } else {
        for (int position = 6; position <= 9; ++position)
            insert.BindNull(position);
    }
    insert.Bind(10, QStringList{"Critical", "High", "Medium", "Low"}[(i / 3) % 4]);
    insert.Bind(11, created.toString(Qt::ISODate) + QStringLiteral(" 09:00:00"));
    insert.Bind(12, QDate(2025, 6, 1).addDays((i * 37) % 730).toString(Qt::ISODate));
    if (completed)
        insert.Bind(13, created.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 17:30:00"));
    else
        insert.BindNull(13);
    insert.Bind(14, Tags(i));
    insert.Bind(15, qint64(i % PinEvery == FirstPinned));
    insert.Run();
}

void FillDatabase(const QString& path)
{
    PrepareDatabase(path);
    {
        Connection connection(path);
        // A file that is being made has nothing to roll back to: it is thrown
        // away whole when the making fails.
        connection.Execute("PRAGMA journal_mode=OFF");
        connection.Execute("PRAGMA synchronous=OFF");
        connection.Execute("BEGIN");
        {
            RowInsert project(connection, "INSERT INTO projects (name) VALUES (?)");
            for (int p = 2; p <= Projects; ++p) {
                project.Bind(1, QStringLiteral("Project %1").arg(p, 2, 10, QLatin1Char('0')));
                project.Run();
            }
            RowInsert task(connection,
                           "INSERT INTO tasks (project_id, task, category, status, details, notes, link, "
                           "attachment_blob, attachment_filename, attachment_extension, attachment_checksum, "
                           "priority, creation_date, due_date, completion_date, add_to_calendar, tags, pinned) "
                           "VALUES (?1, ?2, '', ?3, ?4, '', ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, 0, ?14, ?15)");
            for (int i = 0; i < Tasks; ++i)
                InsertTask(task, i);
        }
        connection.Execute("COMMIT");
        connection.Execute("PRAGMA journal_mode=WAL");
    }
    // As the program's next start leaves it, planner statistics included.
    PrepareDatabase(path);
}

void RemoveDatabaseFiles(const QString& path)
{
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

QString LargestDatabase(const QString& folder)
{
    const QString path = folder + QStringLiteral("/td_tasks_multi.db");
    if (QFileInfo::exists(path))
        return path;

    // Only a finished file gets the final name, so an interrupted making is
    // never taken for the database.
    QDir().mkpath(folder);
    const QString making = folder + QStringLiteral("/making.db");
    RemoveDatabaseFiles(making);
    const pid_t child = fork();
    if (child == 0) {
        FillDatabase(making);
        _exit(0);
    }
    int status = 0;
    const bool made = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    if (!made || !QFile::rename(making, path)) {
        RemoveDatabaseFiles(making);
        return {};
    }
    return path;
}

} // namespace tandrel::bench
