#pragma once

#include "platform/interfaces/ProgressView.h"

namespace tandrel {

// The busy cursor over every window of the program while it exists; several
// at once stack, and the cursor comes back once the last has gone.
class BusyCursor final : public BusyCursorView {
public:
    BusyCursor();
    ~BusyCursor() override;
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

} // namespace tandrel
