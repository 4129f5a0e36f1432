#pragma once

#include <functional>

namespace tandrel {

// The desktop's light or dark appearance and its contrast, as the person set them.
class DesktopAppearance {
public:
    virtual ~DesktopAppearance() = default;

    virtual bool IsDarkAppearance() const = 0;
    virtual bool ReduceTransparency() const = 0;
    // Calls changed whenever the desktop's light or dark appearance changes.
    virtual void WatchAppearance(std::function<void()> changed) = 0;
    virtual void StopWatchingAppearance() = 0;
};

} // namespace tandrel
