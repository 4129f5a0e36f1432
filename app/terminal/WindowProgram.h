#pragma once

#include "app/terminal/TerminalSession.h"

#include <QStringList>
#include <QTextStream>

namespace tandrel {

// Replaces this process with the window program installed beside this one,
// giving it arguments. Returns only when that program could not be started,
// having said why on err.
ExitStatus RunWindowProgram(const QStringList& arguments, QTextStream& err);

} // namespace tandrel
