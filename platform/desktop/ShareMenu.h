#pragma once

#include "platform/interfaces/EditorView.h"

class QWidget;

namespace tandrel {

class ModalLoop;

// The share button's menu, popped up under the button: copy the text, or send it by e-mail.
ShareChoice ChooseShareWay(QWidget& button, ModalLoop& loop);

} // namespace tandrel
