#include "platform/desktop/EventSounds.h"

#include <QApplication>

#include <canberra.h>

namespace tandrel {

namespace {

// The freedesktop sound theme's names for the two sounds.
const char* EventId(SystemSound sound)
{
    switch (sound) {
    case SystemSound::Saved:
        return "complete";
    case SystemSound::Attention:
        return "message";
    }
    return "message";
}

} // namespace

EventSounds::EventSounds()
{
    if (ca_context_create(&context_) < 0) {
        context_ = nullptr;
        return;
    }
    // Named once, so the sound server and its mixer show whose sounds these are.
    (void)ca_context_change_props(context_, CA_PROP_APPLICATION_NAME, "Tandrel", CA_PROP_APPLICATION_ID,
                                  "com.kelvo.Tandrel", nullptr);
}

EventSounds::~EventSounds()
{
    if (context_)
        ca_context_destroy(context_);
}

void EventSounds::Play(SystemSound sound)
{
    // The sound plays on libcanberra's own thread; only the request is made here.
    if (!context_ || ca_context_play(context_, 0, CA_PROP_EVENT_ID, EventId(sound), nullptr) < 0)
        QApplication::beep();
}

} // namespace tandrel
