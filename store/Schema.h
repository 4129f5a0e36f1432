#pragma once

#include <array>
#include <string_view>

// The shape of the task database. These texts are stored in users' files, so
// they change only together with a migration for the files already out there.
namespace tandrel::schema {

// NOCASE makes comparisons and sorting of names ignore case, for ASCII letters only.
inline constexpr std::string_view CreateProjectsTable
    = "CREATE TABLE projects (id INTEGER PRIMARY KEY, name TEXT COLLATE NOCASE)";

// The id is left out, so SQLite picks the rowid, which is 1 in an empty table.
inline constexpr std::string_view InsertDefaultProject = "INSERT INTO projects (name) VALUES ('Default Project')";

// The cascade deletes a project's tasks only on a connection with foreign keys on, which
// ConnectionSettings turns on. A row that leaves out pinned gets 0.
inline constexpr std::string_view CreateTasksTable
    = "CREATE TABLE tasks (id INTEGER PRIMARY KEY, project_id INTEGER, task TEXT COLLATE NOCASE, "
      "category TEXT COLLATE NOCASE, status TEXT COLLATE NOCASE, details TEXT, notes TEXT, link TEXT, "
      "attachment_blob TEXT, attachment_filename TEXT, attachment_extension TEXT, attachment_checksum TEXT, "
      "priority TEXT, creation_date DATE, due_date DATE, completion_date DATE, add_to_calendar INTEGER, "
      "tags TEXT, pinned INTEGER DEFAULT 0, FOREIGN KEY(project_id) REFERENCES projects(id) ON DELETE CASCADE)";

// Applied in this order to the start-up connection.
inline constexpr std::array<std::string_view, 10> ConnectionSettings = {
    "PRAGMA journal_mode = WAL;",        "PRAGMA synchronous = NORMAL;", "PRAGMA temp_store = MEMORY;",
    "PRAGMA mmap_size = 67108864;",      "PRAGMA cache_size = -6000;",   "PRAGMA page_size = 4096;",
    "PRAGMA wal_autocheckpoint = 1500;", "PRAGMA foreign_keys = ON;",    "PRAGMA encoding = 'UTF-8';",
    "PRAGMA auto_vacuum = INCREMENTAL;",
};

// Pairs a column name with the ALTER statement that adds that column.
struct MissingColumnMigration {
    std::string_view column;
    std::string_view statement;
};

// Columns that files written by older versions may lack, added in this order.
inline constexpr std::array<MissingColumnMigration, 7> ColumnMigrations = {{
    {"project_id", "ALTER TABLE tasks ADD COLUMN project_id INTEGER DEFAULT 0"},
    {"pinned", "ALTER TABLE tasks ADD COLUMN pinned INTEGER DEFAULT 0"},
    {"attachment_blob", "ALTER TABLE tasks ADD COLUMN attachment_blob TEXT"},
    {"attachment_filename", "ALTER TABLE tasks ADD COLUMN attachment_filename TEXT"},
    {"attachment_extension", "ALTER TABLE tasks ADD COLUMN attachment_extension TEXT"},
    {"attachment_checksum", "ALTER TABLE tasks ADD COLUMN attachment_checksum TEXT"},
    {"completion_date", "ALTER TABLE tasks ADD COLUMN completion_date TEXT DEFAULT NULL"},
}};

// IF NOT EXISTS lets each statement run again on a file that already has the index. The NOCASE
// indexes match their columns' collation, so case-blind comparisons can use them.
inline constexpr std::array<std::string_view, 8> Indexes = {
    "CREATE INDEX IF NOT EXISTS idx_task_status ON tasks(status COLLATE NOCASE)",
    "CREATE INDEX IF NOT EXISTS idx_task_priority ON tasks(priority COLLATE NOCASE)",
    "CREATE INDEX IF NOT EXISTS idx_task_category ON tasks(category COLLATE NOCASE)",
    "CREATE INDEX IF NOT EXISTS idx_task_due_date ON tasks(due_date)",
    "CREATE INDEX IF NOT EXISTS idx_task_project ON tasks(project_id)",
    "CREATE INDEX IF NOT EXISTS idx_task_tags ON tasks(tags COLLATE NOCASE)",
    "CREATE INDEX IF NOT EXISTS idx_task_project_status ON tasks(project_id, status)",
    "CREATE INDEX IF NOT EXISTS idx_task_project_priority ON tasks(project_id, priority)",
};

// Without a count, incremental_vacuum gives every free page back, but only in a file whose
// auto_vacuum is INCREMENTAL.
inline constexpr std::array<std::string_view, 2> Maintenance = {
    "PRAGMA optimize;",
    "PRAGMA incremental_vacuum;",
};

} // namespace tandrel::schema
