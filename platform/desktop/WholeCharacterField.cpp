/*
 * Removes unpaired surrogate halves from a line edit each time its text changes and keeps the
 * cursor on the same character.
 */
#include "platform/desktop/WholeCharacterField.h"

#include <QLineEdit>

namespace tandrel {

namespace {

// The text without the halves of surrogate pairs that stand alone.
QString WithoutLoneSurrogates(const QString& text, int& cursor)
{
    QString whole;
    whole.reserve(text.size());
    const int oldCursor = cursor;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            whole.append(unit);
            whole.append(text[++i]);
        } else if (unit.isSurrogate()) {
            // Each dropped unit before the cursor moves the cursor one unit left. For high, low,
            // lone high, 'a' with the cursor at 4, the lone unit goes and the cursor becomes 3,
            // still after 'a'.
            if (i < oldCursor)
                --cursor;
        } else {
            whole.append(unit);
        }
    }
    return whole;
}

} // namespace

void LimitToWholeCharacters(QLineEdit* field, int maxLength)
{
    field->setMaxLength(maxLength);
    QObject::connect(field, &QLineEdit::textChanged, field, [field](const QString& text) {
        int cursor = field->cursorPosition();
        const QString whole = WithoutLoneSurrogates(text, cursor);
        // Equal lengths mean nothing was dropped. Returning here also ends the second textChanged
        // that setText below causes.
        if (whole.size() == text.size())
            return;
        field->setText(whole);
        field->setCursorPosition(cursor);
    });
}

} // namespace tandrel
