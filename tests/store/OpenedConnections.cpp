/*
 * Counts main database files opened on the constructing thread. It registers, as the default, a
 * copy of SQLite's default file layer whose open function bumps an atomic counter before handing
 * the call on. The destructor unregisters the copy and makes the saved default the default again.
 */
#include "tests/store/OpenedConnections.h"

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace tandrel::test {

namespace {

sqlite3_vfs* defaultLayer = nullptr;
sqlite3_vfs countingLayer;
std::thread::id countedThread;
std::atomic<int> opened = 0;

int CountingOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // Journal, log and temporary files pass uncounted, as do opens from any other thread.
    if ((flags & SQLITE_OPEN_MAIN_DB) != 0 && std::this_thread::get_id() == countedThread)
        ++opened;
    return defaultLayer->xOpen(defaultLayer, name, file, flags, outFlags);
}

} // namespace

OpenedConnections::OpenedConnections()
{
    defaultLayer = sqlite3_vfs_find(nullptr);
    countingLayer = *defaultLayer;
    countingLayer.zName = "counting";
    countingLayer.xOpen = CountingOpen;
    countedThread = std::this_thread::get_id();
    opened = 0;
    EXPECT_EQ(sqlite3_vfs_register(&countingLayer, 1), SQLITE_OK);
}

OpenedConnections::~OpenedConnections()
{
    sqlite3_vfs_unregister(&countingLayer);
    sqlite3_vfs_register(defaultLayer, 1);
}

int OpenedConnections::Count() const
{
    return opened.load();
}

} // namespace tandrel::test
