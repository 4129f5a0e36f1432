#pragma once

#include <functional>

namespace tandrel::bench {

// Runs the benchmarks of a program that drives real windows: on Qt's
// offscreen platform with one 1920x1080 screen (no display needed, and the
// start-up's screen test passes), after prepare has made what they read. The
// exit status: 1 when the arguments are not understood or prepare fails.
int RunWindowBenchmarks(int argc, char* argv[], const std::function<bool()>& prepare);

// The process's peak resident memory so far.
double PeakResidentMegabytes();

} // namespace tandrel::bench
