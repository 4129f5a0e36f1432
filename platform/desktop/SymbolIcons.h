#pragma once

#include <QIcon>

#include <array>
#include <cstddef>

namespace tandrel {

// The marks on the program's buttons, by what they show.
enum class Symbol {
    PlusCircle,
    DocOnDoc,
    Link,
    Trash,
    Checkmark,
    ArrowTurnUpRight,
    Pencil,
    SquareAndArrowUp,
    Paperclip,
    DocText,
    Pin,
    PinSlash,
    MagnifyingGlass,
};
inline constexpr std::size_t SymbolCount = std::size_t(Symbol::MagnifyingGlass) + 1;

// The desktop theme's symbolic icon for the mark, or the same mark drawn here
// in the colour of the palette in use, so it stays legible in a dark appearance.
QIcon SymbolIcon(Symbol symbol);

// Every mark, looked up once and kept for the life of the window.
class SymbolIcons {
public:
    SymbolIcons();
    const QIcon& Icon(Symbol symbol) const { return icons_[std::size_t(symbol)]; }

private:
    std::array<QIcon, SymbolCount> icons_;
};

} // namespace tandrel
