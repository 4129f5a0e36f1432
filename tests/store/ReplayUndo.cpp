// Undoes the newest change of a database as the program does, in a process
// of its own that a test can kill at any moment of the undo.
//
//   replay_undo DATABASE [SHARE]
//
// Says "replaying" on the standard output when the undo begins, and "undone"
// when it was applied. With SHARE, it says "waiting" once the undo has
// written that share of its rows, and then waits, inside the undo's
// transaction, until it is killed.
#include "store/JournalReplay.h"
#include "store/TaskStore.h"

#include <QString>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <variant>

namespace {

void Say(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2)
        return 2;
    const std::optional<double> waitAt = argc > 2 ? std::optional<double>(std::atof(argv[2])) : std::nullopt;
    tandrel::Result<tandrel::TaskStore> store = tandrel::OpenTaskStore(QString::fromLocal8Bit(argv[1]));
    if (!store)
        return 2;
    Say("replaying");
    const tandrel::Result<tandrel::ReplayAnswer> answer
        = tandrel::ReplayChange(*store, tandrel::ReplayDirection::Undo, [&](double share) {
              if (waitAt && share >= *waitAt) {
                  Say("waiting");
                  for (;;)
                      pause();
              }
          });
    if (!answer || !std::holds_alternative<tandrel::ReplayedChange>(*answer))
        return 1;
    Say("undone");
    return 0;
}
