#pragma once

#include <QAbstractSpinBox>
#include <QComboBox>
#include <QStringList>
#include <QTabBar>
#include <QWidget>

namespace tandrel::test {

// The controls under root that the keyboard can reach but that a screen reader
// would not name, or that show no tooltip: each as "objectName (class): what
// is missing". Parts of a compound control (a drop-down's line edit, a spin
// box's editor, a tab bar's scroll arrows) speak through the control that
// holds them, and a control that hands its focus on speaks through that one.
inline QStringList UndescribedControls(const QWidget* root)
{
    QStringList missing;
    const auto controls = root->findChildren<QWidget*>();
    for (const QWidget* control : controls) {
        if (!(control->focusPolicy() & Qt::TabFocus) || control->isHidden() || control->focusProxy())
            continue;
        const QWidget* parent = control->parentWidget();
        if (qobject_cast<const QComboBox*>(parent) || qobject_cast<const QAbstractSpinBox*>(parent)
            || qobject_cast<const QTabBar*>(parent))
            continue;
        QStringList lacks;
        if (control->accessibleName().trimmed().isEmpty())
            lacks << QStringLiteral("accessible name");
        if (control->toolTip().trimmed().isEmpty())
            lacks << QStringLiteral("tooltip");
        if (!lacks.isEmpty()) {
            missing << QStringLiteral("%1 (%2): %3")
                           .arg(control->objectName(), QLatin1String(control->metaObject()->className()),
                                lacks.join(QStringLiteral(", ")));
        }
    }
    return missing;
}

} // namespace tandrel::test
