/*
 * Builds the benchmark database so that every run gets the same file. LargestDatabase forks a
 * child that runs FillDatabase under a temporary name, waits for it, and renames the result into
 * place only when the child exits cleanly. FillDatabase inserts all rows in one transaction with
 * the rollback journal and syncing off. InsertTask derives every column from the task index alone,
 * and any failed statement goes through Fail, which ends the child.
 */
#include "bench/LargestDatabase.h"

#include "store/DatabaseFile.h"
#include "store/TaskStore.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <cstdio>
#include <optional>
#include <variant>

namespace tandrel::bench {

namespace {

constexpr int Projects = 48;
constexpr int TasksPerProject = 1024;
// 48 × 1024 = 49,152 tasks, the count the loop in FillDatabase inserts.
constexpr int Tasks = Projects * TasksPerProject;
// Indices 0, 500, …, 49,000 carry an attachment, which makes 99 tasks.
constexpr int AttachmentEvery = 500;
constexpr qsizetype AttachmentBytes = 5'000'000;
// Ten pins are all the program allows, spread over the projects.
constexpr int PinEvery = Tasks / 10;
// PinEvery is 4915, so tasks 100, 5015, …, 44,335 are pinned: ten of them, since the next, 49,250,
// is past the last index.
constexpr int FirstPinned = 100;

const QStringList Verbs = {"Review", "Prepare", "call", "Send", "update", "Book", "Fix", "plan", "Draft", "Check"};
const QStringList Subjects
    = {"quarterly report", "invoice",           "dentist appointment", "team meeting notes", "garden fence",
       "travel budget",    "release checklist", "tax return",          "birthday present",   "server backup",
       "newsletter",       "car service",       "lecture slides"};
const QStringList Words
    = {"the",   "client",    "asked", "for",       "a",       "revised", "version",    "before", "Friday",
       "and",   "we",        "still", "need",      "figures", "from",    "accounting", "about",  "last",
       "month", "remember",  "to",    "attach",    "signed",  "copy",    "follow",     "up",     "with",
       "Anna",  "regarding", "open",  "questions", "on",      "scope",   "timeline",   "costs"};
const QStringList TagWords = {"work",   "home",    "urgent", "finance",  "health", "errands",
                              "family", "reading", "travel", "projects", "school", "garden"};

QString TaskTitle(int i)
{
    // Task 15 gives Verbs[5] and Subjects[(15 / 7) % 13 = 2], so "Book dentist appointment 15";
    // the trailing number keeps every title distinct.
    return QStringLiteral("%1 %2 %3").arg(Verbs[i % Verbs.size()], Subjects[(i / 7) % Subjects.size()]).arg(i);
}

QString Details(int i)
{
    QStringList words;
    // Forty-eight words are taken from the 35 at stride 17, starting from an offset of 31·i, so
    // neighbouring tasks start with different words.
    for (int k = 0; k < 48; ++k)
        words.append(Words[(i * 31 + k * 17) % Words.size()]);
    return words.join(' ');
}

QString Tags(int i)
{
    QStringList tags;
    // Two to four tags: task 4 takes three, at indices 4, 9 and 14 % 12 = 2, which gives
    // "health,projects,urgent".
    for (int k = 0; k < 2 + i % 3; ++k)
        tags.append(TagWords[(i + k * 5) % TagWords.size()]);
    return tags.join(',');
}

// The same bytes on every run, and not compressible into anything shorter.
QByteArray AttachedFile(quint64 seed)
{
    QByteArray bytes(AttachmentBytes, Qt::Uninitialized);
    // Seed 0, which task 0 uses, still starts the state at 1, because a zero state would stay zero
    // under the shifts and xors below.
    quint64 state = seed * 0x9E3779B97F4A7C15ULL + 1;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The top byte of each new state fills one of the 5,000,000 bytes.
        byte = char(state >> 56);
    }
    return bytes;
}

using TextOrNull = std::variant<std::nullptr_t, QString>;

[[noreturn]] void Fail(const char* what, const QString& why)
{
    std::fprintf(stderr, "making the largest database failed at %s: %s\n", what, qPrintable(why));
    // _exit ends the child at once with status 1, which LargestDatabase reads as a failed making.
    _exit(1);
}

// A failed statement ends the making at once; the half-made file is thrown away.
template <typename... Values> void Execute(TaskStore& store, const char* sql, const Values&... values)
{
    if (const Outcome ran = store.Execute(sql, values...); !ran)
        Fail(sql, ran.Error().text);
}

void InsertTask(TaskStore& store, int i)
{
    const QDate created = QDate(2025, 1, 1).addDays(i % 365);
    const bool completed = i % 3 == 2;
    TextOrNull attachment = nullptr;
    TextOrNull fileName = nullptr;
    TextOrNull extension = nullptr;
    TextOrNull checksum = nullptr;
    if (i % AttachmentEvery == 0) {
        const QByteArray file = AttachedFile(quint64(i));
        // Stored as Base64 text, so 5,000,000 bytes become 6,666,668 characters; the MD5 checksum
        // is taken over the raw bytes, not the text.
        attachment = QString::fromLatin1(file.toBase64());
        fileName = QStringLiteral("scan-%1.pdf").arg(i);
        extension = QStringLiteral("pdf");
        checksum = QString::fromLatin1(QCryptographicHash::hash(file, QCryptographicHash::Md5).toHex());
    }
    TextOrNull completion = nullptr;
    if (completed)
        completion = created.addDays(1).toString(Qt::ISODate) + QStringLiteral(" 17:30:00");
    // Project ids are 1 + i / 1024, so 1 to 48; priority cycles every twelve tasks through (i / 3)
    // % 4; the pinned flag is 1 only for the ten pinned indices.
    Execute(store,
            "INSERT INTO tasks (project_id, task, category, status, details, notes, link, attachment_blob, "
            "attachment_filename, attachment_extension, attachment_checksum, priority, creation_date, due_date, "
            "completion_date, add_to_calendar, tags, pinned) "
            "VALUES (?, ?, '', ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?)",
            qint64(1 + i / TasksPerProject), TaskTitle(i),
            completed ? QStringLiteral("Completed") : QStringLiteral("Active"), Details(i),
            i % 4 == 0 ? QStringLiteral("https://example.org/tasks/%1").arg(i) : QString(), attachment, fileName,
            extension, checksum, QStringList{"Critical", "High", "Medium", "Low"}[(i / 3) % 4],
            created.toString(Qt::ISODate) + QStringLiteral(" 09:00:00"),
            QDate(2025, 6, 1).addDays((i * 37) % 730).toString(Qt::ISODate), completion, Tags(i),
            qint64(i % PinEvery == FirstPinned));
}

void FillDatabase(const QString& path)
{
    PrepareDatabase(path);
    {
        Result<TaskStore> store = OpenTaskStore(path);
        if (!store)
            Fail("open", path);
        // A file that is being made has nothing to roll back to: it is thrown
        // away whole when the making fails.
        Execute(*store, "PRAGMA journal_mode=OFF");
        Execute(*store, "PRAGMA synchronous=OFF");
        Execute(*store, "BEGIN");
        // Only projects 2 to 48 are inserted here, while tasks 0 to 1023 take project id 1.
        for (int p = 2; p <= Projects; ++p)
            Execute(*store, "INSERT INTO projects (name) VALUES (?)",
                    QStringLiteral("Project %1").arg(p, 2, 10, QLatin1Char('0')));
        for (int i = 0; i < Tasks; ++i)
            InsertTask(*store, i);
        Execute(*store, "COMMIT");
        // This comes after COMMIT, because SQLite does not change the journal mode inside a
        // transaction.
        Execute(*store, "PRAGMA journal_mode=WAL");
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

QString LargestDatabase()
{
    const QString folder = QStringLiteral(TANDREL_BENCH_DATA_FOLDER);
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
        // _exit(0) keeps the child from returning into the caller's code and running its exit
        // handlers.
        _exit(0);
    }
    int status = 0;
    // A failed fork (-1), a failed wait, a child ended by a signal or any nonzero exit status all
    // count as not made.
    const bool made = child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    // A failed rename also discards the made file, and the caller then gets an empty path.
    if (!made || !QFile::rename(making, path)) {
        RemoveDatabaseFiles(making);
        std::fprintf(stderr, "the largest database could not be made in %s\n", qPrintable(folder));
        return {};
    }
    return path;
}

} // namespace tandrel::bench
