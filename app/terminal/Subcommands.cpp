/*
 * Holds the command line's table of commands and dispatches to them. RunSubcommand looks up the
 * first argument in the table, answers --help from the row's own texts, reads the remaining
 * arguments against the row's option rules with ReadCommandArguments, and calls the row's run
 * function. ProgramHelpText, Subcommands and IsSubcommand draw on the same table, so a row added
 * there appears in the help and in dispatch alike.
 */
#include "app/terminal/Subcommands.h"

#include "app/terminal/TerminalCommands.h"

#include <algorithm>
#include <array>

namespace tandrel {

namespace {

// The option rules for each command. An option marked true takes a value; one given by its bare
// name is a switch.
constexpr OptionRule AddOptions[] = {{"project", true}, {"due", true}, {"priority", true}, {"tag", true}};
constexpr OptionRule ListOptions[]
    = {{"today"}, {"due"}, {"done"}, {"all"}, {"project", true}, {"search", true}, {"json"}};
constexpr OptionRule EditOptions[]
    = {{"title", true},  {"due", true}, {"priority", true}, {"tag", true}, {"details", true}, {"link", true},
       {"status", true}, {"pin"},       {"unpin"}};
// --yes is delete's only option, a switch.
constexpr OptionRule DeleteOptions[] = {{"yes"}};
// --csv and --json are both switches here, so the file's name arrives as a word rather than as an
// option value.
constexpr OptionRule ExportOptions[] = {{"csv"}, {"json"}, {"project", true}};

// One row per command; a new command is one more row.
const std::array<Subcommand, 9> Table = {{
    {"add", "[TITLE] [--project P] [--due DAY] [--priority P] [--tag T]...",
     "Add a task; without a title it is the next \"New Task n\".", AddOptions,
     "  --project P     the project (default: \"Default Project\")\n"
     "  --due DAY       YYYY-MM-DD, today, tomorrow, a weekday (mon, friday...) or none\n"
     "                  (default: as the preferences set it)\n"
     "  --priority P    critical, high, medium (default) or low\n"
     "  --tag T         a tag; give it again for more, or separate them with commas\n",
     AddTaskCommand},
    {"list", "[--today|--due|--done|--all] [--project P] [--search TEXT] [--json]",
     "List the tasks; without a choice, those not finished.", ListOptions,
     "  --today         today's tasks, as the window's today's view shows them\n"
     "  --due           the unfinished tasks with a due date, the earliest first\n"
     "  --done          the finished tasks\n"
     "  --all           every task\n"
     "  --project P     only the tasks of project P\n"
     "  --search TEXT   only the tasks whose title, details, tags or link hold TEXT\n"
     "  --json          the tasks as JSON, for scripts\n",
     ListTasksCommand},
    {"show", "ID", "Show every field of a task.", {}, "", ShowTaskCommand},
    {"done", "ID", "Mark a task Completed.", {}, "", FinishTaskCommand},
    {"edit",
     "ID [--title T] [--due DAY] [--priority P] [--tag T]... [--details D] [--link URL] [--status S] [--pin|--unpin]",
     "Change a task.", EditOptions,
     "  --title T       the new title\n"
     "  --due DAY       YYYY-MM-DD, today, tomorrow, a weekday or none\n"
     "  --priority P    critical, high, medium or low\n"
     "  --tag T         the task's tags from now on; --tag \"\" removes them all\n"
     "  --details D     the details text\n"
     "  --link URL      the web link\n"
     "  --status S      active or completed; a completed task's other fields stay as they are\n"
     "  --pin, --unpin  pin the task to the top of the list, or not\n",
     EditTaskCommand},
    {"delete", "ID [--yes]", "Delete a task, once confirmed.", DeleteOptions,
     "  --yes           delete without asking\n", DeleteTaskCommand},
    {"export", "--csv|--json FILE [--project P]", "Write the tasks into a CSV or JSON file.", ExportOptions,
     "  --csv, --json   the file's format\n"
     "  --project P     only the tasks of project P\n",
     ExportTasksCommand},
    {"backup", "FILE", "Copy the whole database into FILE.", {}, "", BackupDatabaseCommand},
    {"remind",
     "",
     "Send today's reminder of the tasks due and overdue, unless it went out already.",
     {},
     "",
     RemindCommand},
}};

// A linear search that compares names exactly, letter case included, and returns nullptr when no
// row matches.
const Subcommand* Find(const QString& word)
{
    const auto found = std::find_if(Table.begin(), Table.end(),
                                    [&word](const Subcommand& command) { return word == QLatin1String(command.name); });
    return found == Table.end() ? nullptr : &*found;
}

// Only arguments before "--" count. After it, "--help" is an ordinary word, which
// ReadCommandArguments also reads as a word.
bool AsksForHelp(const QStringList& arguments)
{
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--"))
            return false;
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h"))
            return true;
    }
    return false;
}

} // namespace

std::span<const Subcommand> Subcommands()
{
    return Table;
}

bool IsSubcommand(const QString& word)
{
    return Find(word) != nullptr;
}

ExitStatus RunSubcommand(const QStringList& arguments, TerminalSession& session)
{
    // Empty arguments take the same path as an unknown word. In that case arguments.value(0) is
    // empty, so the message names no command.
    const Subcommand* command = arguments.isEmpty() ? nullptr : Find(arguments.first());
    if (command == nullptr) {
        session.err << "tandrel: unknown command " << arguments.value(0) << "\nTry 'tandrel --help'.\n";
        session.err.flush();
        return ExitStatus::WrongUsage;
    }
    const QStringList rest = arguments.mid(1);
    // Help is checked before the options are read, so "list --bogus --help" still shows list's
    // help instead of an error.
    if (AsksForHelp(rest)) {
        session.out << "Usage: tandrel " << command->name << ' ' << command->synopsis << "\n"
                    << command->summary << "\n";
        // Commands without options have an empty optionHelp and print no Options section.
        if (*command->optionHelp != '\0')
            session.out << "\nOptions:\n" << command->optionHelp;
        session.out.flush();
        return ExitStatus::Done;
    }
    // The variant holds either the problem text or the arguments that were read.
    const auto read = ReadCommandArguments(rest, command->options);
    if (const QString* problem = std::get_if<QString>(&read)) {
        session.err << "tandrel " << command->name << ": " << *problem << "\n"
                    << "Try 'tandrel " << command->name << " --help'.\n";
        session.err.flush();
        return ExitStatus::WrongUsage;
    }
    // The command's own function decides the exit status from here on.
    return command->run(std::get<CommandArguments>(read), session);
}

QString ProgramHelpText()
{
    QString text = QStringLiteral("Usage: tandrel [options]\n"
                                  "       tandrel COMMAND [arguments]\n"
                                  "Tandrel, a task manager for the desktop. Without a command it opens the window.\n"
                                  "\n"
                                  "Options:\n"
                                  "  -h, --help      Show this help and exit.\n"
                                  "  -v, --version   Show the version and exit.\n"
                                  "  --new-task      Open the window with a new task in the editor.\n"
                                  "  --todays-tasks  Open the window listing today's tasks.\n"
                                  "\n"
                                  "Commands:\n");
    // Each command takes two lines: its name and synopsis, then its summary indented six blanks.
    // For remind, whose synopsis is empty, the first line ends in a blank.
    for (const Subcommand& command : Table)
        text += QStringLiteral("  %1 %2\n      %3\n")
                    .arg(QLatin1String(command.name), QLatin1String(command.synopsis),
                         QString::fromUtf8(command.summary));
    text += QStringLiteral("\n'tandrel COMMAND --help' tells more of a command.\n"
                           "Exit status: 0 done, 1 refused (the reason on standard error), 2 wrong usage.\n");
    return text;
}

} // namespace tandrel
