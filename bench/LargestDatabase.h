#pragma once

#include <QString>

namespace tandrel::bench {

// The largest task database the program allows, as its own commands would
// have left it: 48 projects of 1024 tasks, details of a few hundred
// characters, a few tags each, and a 5,000,000-byte attachment on every 500th
// task. The file is td_tasks_multi.db in bench-data/ of the build folder, so
// a run can point the data folder at it. It is made once, deterministically,
// and reused while it exists; the making runs in a child process, so its
// memory never counts towards the peak of the process that measures. Empty,
// with the reason on the standard error, when it cannot be made.
QString LargestDatabase();

} // namespace tandrel::bench
