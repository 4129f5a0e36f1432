#pragma once

namespace tandrel {

// A small window telling the person that longer work is under way and how far
// it has come. It stays up until it is destroyed.
class ProgressView {
public:
    virtual ~ProgressView() = default;

    // Thousandths done, 0 to 1000; -1 when the share done is not known.
    virtual void SetProgress(int permille) = 0;
};

// The busy cursor over the program's windows, for as long as it exists.
class BusyCursorView {
public:
    virtual ~BusyCursorView() = default;
};

// What the person does in a progress window of work that can be stopped.
class ProgressEvents {
public:
    virtual ~ProgressEvents() = default;

    virtual void CancelClicked() = 0;
};

} // namespace tandrel
