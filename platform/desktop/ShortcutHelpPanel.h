#pragma once

#include <QFrame>

class QLabel;

namespace tandrel {

// The panel that lists the keyboard shortcuts, floating over the main
// window's content just above its button, with an edge towards it. It stays
// until the program or Escape closes it: clicks elsewhere leave it open.
class ShortcutHelpPanel : public QFrame {
    Q_OBJECT

public:
    // Made once, hidden, over the content that holds anchor.
    ShortcutHelpPanel(QWidget* content, QWidget* anchor);

    // Shows the text beside the button, or closes the panel when it is shown.
    void Toggle(const QString& text);

private:
    void PlaceAtAnchor();

    QWidget* anchor_;
    QLabel* label_ = nullptr;
};

} // namespace tandrel
