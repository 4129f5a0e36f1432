/*
 * Builds the help panel's text group by group in a fixed order, listing within each group only the
 * commands that have keys, one line each.
 */
#include "platform/desktop/ShortcutHelpText.h"

#include <QKeySequence>

namespace tandrel {

QString ShortcutHelpText(std::span<const CommandControl> commands)
{
    QString text = QStringLiteral("Tandrel Keyboard Shortcuts:\n\r");
    for (const HelpGroup group : {HelpGroup::Tasks, HelpGroup::SelectedTask, HelpGroup::Windows, HelpGroup::Program}) {
        // A blank line separates the groups, with none before the first.
        if (group != HelpGroup::Tasks)
            text += QLatin1Char('\n');
        for (const CommandControl& entry : commands) {
            if (entry.helpGroup != group || !entry.keys)
                continue;
            text += QKeySequence(*entry.keys).toString(QKeySequence::NativeText) + QStringLiteral(" - ")
                + QString::fromUtf8(entry.help) + QLatin1Char('\n');
        }
    }
    // The panel turns carriage returns into line feeds, so this one ends the text with an empty
    // line.
    return text + QLatin1Char('\r');
}

} // namespace tandrel
