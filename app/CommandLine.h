#pragma once

namespace tandrel {

// Answers --help and --version on standard output, before any window or
// display is needed; true when it did and the program has nothing more to do.
// The program takes no other arguments, and ignores any it is given.
bool AnswerCommandLine(int argc, char* argv[]);

} // namespace tandrel
