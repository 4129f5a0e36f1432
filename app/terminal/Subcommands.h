#pragma once

#include "app/terminal/TerminalArguments.h"
#include "app/terminal/TerminalSession.h"

#include <QString>
#include <QStringList>

#include <span>

namespace tandrel {

// One command of the command line: one row of its table.
struct Subcommand {
    const char* name;
    // The arguments as the help shows them after the command's name.
    const char* synopsis;
    const char* summary;
    std::span<const OptionRule> options;
    // What each option does, one line each, as the command's help shows it.
    const char* optionHelp;
    ExitStatus (*run)(const CommandArguments&, TerminalSession&);
};

std::span<const Subcommand> Subcommands();

// Whether word names a command of the table.
bool IsSubcommand(const QString& word);

// Runs the command named by the first argument with the arguments after it;
// "--help" among them shows the command's help instead.
ExitStatus RunSubcommand(const QStringList& arguments, TerminalSession& session);

// What "tandrel --help" shows: the window's options and every command.
QString ProgramHelpText();

} // namespace tandrel
