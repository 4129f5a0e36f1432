#include "platform/desktop/ShortcutHelpPanel.h"

#include <QLabel>
#include <QShortcut>

#include <algorithm>

namespace tandrel {

namespace {
constexpr QSize PanelSize(340, 400);
}

ShortcutHelpPanel::ShortcutHelpPanel(QWidget* content, QWidget* anchor)
    : QFrame(content)
    , anchor_(anchor)
{
    setObjectName(QStringLiteral("ShortcutHelpPanel"));
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::ToolTipBase);
    resize(PanelSize);

    label_ = new QLabel(this);
    label_->setObjectName(QStringLiteral("ShortcutHelpText"));
    label_->setTextFormat(Qt::PlainText);
    label_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label_->setForegroundRole(QPalette::ToolTipText);
    label_->setGeometry(30, 30, 300, 340);
    // Escape closes the panel as it closes the program's other windows; the
    // key is the window's only while the panel is shown.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    escape->setContext(Qt::WindowShortcut);
    connect(escape, &QShortcut::activated, this, &QWidget::hide);
    hide();
}

void ShortcutHelpPanel::Toggle(const QString& text)
{
    if (isVisible()) {
        hide();
        return;
    }
    // A carriage return ends a line, as the text's line feeds do; a label
    // here would show it as a blank at the start of the next line.
    label_->setText(QString(text).replace(QLatin1Char('\r'), QLatin1Char('\n')));
    PlaceAtAnchor();
    raise();
    show();
}

// Above the button, centred on it, and inside the content wherever the button stands.
void ShortcutHelpPanel::PlaceAtAnchor()
{
    const QWidget* content = parentWidget();
    const QRect button(anchor_->mapTo(content, QPoint(0, 0)), anchor_->size());
    const int x = std::clamp(button.x() + (button.width() - width()) / 2, 0, std::max(0, content->width() - width()));
    const int y = std::clamp(button.top() - height(), 0, std::max(0, content->height() - height()));
    move(x, y);
}

} // namespace tandrel
