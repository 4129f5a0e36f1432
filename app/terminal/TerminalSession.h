#pragma once

#include <QDate>
#include <QString>
#include <QTextStream>

#include <functional>

namespace tandrel {

// How a command of the command line ends: its exit status.
enum class ExitStatus { Done = 0, Refused = 1, WrongUsage = 2 };

// What a command of the command line works with: the database, the day it
// takes as today, where it writes, and how the person answers a question.
struct TerminalSession {
    QString databasePath;
    QString preferencesPath;
    QDate today;
    QTextStream& out;
    QTextStream& err;
    // The columns of the terminal the output goes to; 0 when it goes elsewhere
    // (a pipe, a file), which takes lines of any length.
    int width = 0;
    // Colours only for a terminal that shows them.
    bool colour = false;
    // One line the person types, for a confirmation; empty at the end of the input.
    std::function<QString()> readAnswer;
};

} // namespace tandrel
