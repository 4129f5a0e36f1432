#pragma once

#include "platform/interfaces/DesktopServices.h"

struct ca_context;

namespace tandrel {

// The desktop's event sounds through libcanberra, in this process: the
// freedesktop sound theme's "complete" and "message". Where no sound can be
// played (no sound system, no theme, no such sound), the display's bell
// stands in.
class EventSounds {
public:
    EventSounds();
    ~EventSounds();
    EventSounds(const EventSounds&) = delete;
    EventSounds& operator=(const EventSounds&) = delete;

    void Play(SystemSound sound);

private:
    // Null when the sound system could not be reached.
    ca_context* context_ = nullptr;
};

} // namespace tandrel
