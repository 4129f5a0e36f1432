#pragma once

namespace tandrel::test {

// Counts the database connections this thread opens while it lives: it puts
// a file layer of its own in front of SQLite's default one, which only
// counts the opening of each main database file and leaves the rest to the
// default. Connections opened before it, or on other threads, go uncounted.
class OpenedConnections {
public:
    OpenedConnections();
    ~OpenedConnections();
    OpenedConnections(const OpenedConnections&) = delete;
    OpenedConnections& operator=(const OpenedConnections&) = delete;

    int Count() const;
};

} // namespace tandrel::test
