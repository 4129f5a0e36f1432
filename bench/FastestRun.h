#pragma once

#include <algorithm>
#include <chrono>
#include <limits>

namespace tandrel::bench {

// The shortest of several timed runs. Benchmarks compare fastest against
// fastest, because on a shared machine other work slows single runs down at random.
class FastestRun {
public:
    void Start() { start_ = Clock::now(); }
    void Stop() { seconds_ = std::min(seconds_, std::chrono::duration<double>(Clock::now() - start_).count()); }
    double Seconds() const { return seconds_; }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_;
    double seconds_ = std::numeric_limits<double>::infinity();
};

} // namespace tandrel::bench
