#pragma once

#include "store/TaskStore.h"

#include <tuple>

namespace tandrel {

// One read transaction on a connection for as long as this lives: every
// statement inside sees the same state of the file even while another
// connection writes. When it cannot begin, each statement still reads a
// whole state of its own. Ending a read changes nothing, so its end goes
// unchecked; closing the connection would end it too.
class ReadSnapshot {
public:
    explicit ReadSnapshot(TaskStore& store)
        : store_(store)
        , begun_(store.Execute("BEGIN").Ok())
    {
    }
    ~ReadSnapshot()
    {
        if (begun_)
            std::ignore = store_.Execute("COMMIT");
    }
    ReadSnapshot(const ReadSnapshot&) = delete;
    ReadSnapshot& operator=(const ReadSnapshot&) = delete;

    bool Begun() const { return begun_; }

private:
    TaskStore& store_;
    const bool begun_;
};

} // namespace tandrel
