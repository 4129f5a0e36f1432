#pragma once

#include <QString>

namespace tandrel {

enum class Command;

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

// The main window as a whole, and its menus.
class WindowView {
public:
    virtual ~WindowView() = default;
    // Shows the window and makes it active. The keyboard focus goes to the
    // task list the first time, and back to the control that had it after.
    virtual void Activate() = 0;
    virtual bool IsActiveWindow() const = 0;
    virtual void SetListBackground(Rgb colour) = 0;
    // Closes the window for good; no question is asked.
    virtual void Close() = 0;
    // The menu items that need tasks: export (three), delete all, analytics, overdue summary.
    virtual void SetTaskMenuItemsEnabled(bool enabled) = 0;
    // Gives a menu item a new caption (with its mnemonic), keeping its keys,
    // and enables or disables it.
    virtual void SetMenuItem(Command command, const QString& caption, bool enabled) = 0;
};

} // namespace tandrel
