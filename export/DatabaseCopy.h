#pragma once

#include <QString>

#include <functional>

namespace tandrel {

enum class DatabaseCopyOutcome { Copied, SourceNotOpened, Failed };

struct DatabaseCopyOptions {
    // Moves every committed change from the write-ahead log into the database
    // file first, where no other connection stands in the way.
    bool checkpointFirst = false;
    // Called with the share copied, from 0 to 1, on the copying thread.
    std::function<void(double)> progress;
};

// Copies the database at source to target so that the copy holds exactly the
// committed changes, also while other connections read and write: the file's
// bytes under SQLite's read lock when the write-ahead log is empty, else
// SQLite's online backup. The copy is made in a hidden temporary file beside
// target, checked with SQLite's quick check, flushed to the disk and only then
// renamed to target, replacing a file there. On any failure target and
// everything beside it are as before. Runs on any thread.
[[nodiscard]] DatabaseCopyOutcome CopyDatabase(const QString& source, const QString& target, const DatabaseCopyOptions& options = {});

} // namespace tandrel
