#pragma once

#include <QAbstractButton>
#include <QLabel>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <gtest/gtest.h>

#include <initializer_list>

namespace tandrel::test {

// One control of a dialog as a person finds it: its name, the caption it
// shows (a button's title or a label's text) and where it stands.
struct ControlPlace {
    const char* name;
    QString caption;
    QRect frame;
};

inline QString CaptionOf(const QWidget* control)
{
    if (const auto* button = qobject_cast<const QAbstractButton*>(control))
        return button->text();
    if (const auto* label = qobject_cast<const QLabel*>(control))
        return label->text();
    return {};
}

// The buttons the window asks the window manager for in its title bar.
inline QStringList TitleBarButtons(const QWidget& window)
{
    QStringList buttons;
    const Qt::WindowFlags flags = window.windowFlags();
    if (flags.testFlag(Qt::WindowCloseButtonHint))
        buttons.append(QStringLiteral("close"));
    if (flags.testFlag(Qt::WindowMinimizeButtonHint))
        buttons.append(QStringLiteral("minimise"));
    if (flags.testFlag(Qt::WindowMaximizeButtonHint))
        buttons.append(QStringLiteral("maximise"));
    return buttons;
}

inline void ExpectControls(const QWidget& dialog, std::initializer_list<ControlPlace> controls)
{
    for (const ControlPlace& expected : controls) {
        SCOPED_TRACE(expected.name);
        const auto* control = dialog.findChild<QWidget*>(QString::fromLatin1(expected.name));
        if (!control) {
            ADD_FAILURE() << "no control";
            continue;
        }
        EXPECT_EQ(control->parentWidget(), &dialog);
        EXPECT_EQ(CaptionOf(control), expected.caption);
        EXPECT_EQ(control->geometry(), expected.frame);
        EXPECT_TRUE(control->isVisible());
    }
}

template <typename Control = QWidget> Control* FindControl(const QWidget& dialog, const char* name)
{
    auto* control = dialog.findChild<Control*>(QString::fromLatin1(name));
    if (!control)
        ADD_FAILURE() << "no control " << name;
    return control;
}

} // namespace tandrel::test
