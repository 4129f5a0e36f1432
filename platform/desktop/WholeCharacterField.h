#pragma once

class QLineEdit;

namespace tandrel {

// Gives the line a length limit in UTF-16 units that never keeps half of a
// character: where the line's own cut, of a text set or typed, falls inside
// a surrogate pair, the half that was cut off goes too.
void LimitToWholeCharacters(QLineEdit* field, int maxLength);

} // namespace tandrel
