#pragma once

namespace tandrel {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// What the main window reports back to the program.
class MainWindowEvents {
public:
    virtual ~MainWindowEvents() = default;
    // The window's close button; the program asks before it quits.
    virtual void CloseRequested() = 0;
    // The Quit command of the menus; quits without asking.
    virtual void QuitRequested() = 0;
};

// The main window as the program drives it.
class MainWindowView {
public:
    virtual ~MainWindowView() = default;
    // Shows the window, makes it active and gives the task list the keyboard focus.
    virtual void Activate() = 0;
    virtual void SetListBackground(Rgb colour) = 0;
    // Closes the window for good; no question is asked.
    virtual void Close() = 0;
};

} // namespace tandrel
