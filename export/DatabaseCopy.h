#pragma once

#include <QString>

#include <functional>

namespace tandrel {

enum class DatabaseCopyOutcome { Copied, SourceNotOpened, Failed, Cancelled };

// How a copy ended; for SourceNotOpened and Failed, the system's reason:
// SQLite's words, or the file system's.
struct DatabaseCopyResult {
    DatabaseCopyOutcome outcome = DatabaseCopyOutcome::Copied;
    QString reason;
};

struct DatabaseCopyOptions {
    // Moves every committed change from the write-ahead log into the database
    // file first, where no other connection stands in the way.
    bool checkpointFirst = false;
    // Called with the share copied, from 0 to 1, on the copying thread.
    std::function<void(double)> progress;
    // Asked on the copying thread as the copy goes on; true ends it with
    // nothing left behind.
    std::function<bool()> cancelled;
};

// Copies the database at source to target so that the copy holds exactly the
// committed changes, also while other connections read and write. The whole
// copy is taken from one read transaction, so it is one committed state that
// other connections' commits can neither change nor make start over: it ends
// in its own time however busy the file is. It is the file's bytes when the
// write-ahead log is empty, else SQLite's online backup. The copy is made in
// a hidden temporary file beside target, checked with SQLite's quick check,
// flushed to the disk and only then renamed to target, replacing a file
// there. On any failure, and when cancelled, target and everything beside it
// are as before. Runs on any thread.
[[nodiscard]] DatabaseCopyResult CopyDatabase(const QString& source, const QString& target,
                                              const DatabaseCopyOptions& options = {});

} // namespace tandrel
