/*
 * Splits a command's arguments into words and options by the command's option rules.
 * ReadCommandArguments walks the arguments once and returns either the result or the first problem
 * as text. Options collect their values by name in the order given, so Value returns the last one,
 * while a repeated option such as --tag keeps all of its values.
 */
#include "app/terminal/TerminalArguments.h"

#include <algorithm>

namespace tandrel {

QString CommandArguments::Value(const char* name) const
{
    // An option that was not given yields an empty text.
    const QStringList values = options.value(QLatin1String(name));
    return values.isEmpty() ? QString() : values.last();
}

std::variant<CommandArguments, QString> ReadCommandArguments(const QStringList& arguments,
                                                             std::span<const OptionRule> rules)
{
    CommandArguments read;
    bool optionsEnded = false;
    for (qsizetype index = 0; index < arguments.size(); ++index) {
        const QString& argument = arguments[index];
        // An argument is handled as a word, or as the "--" marker, when the options have already
        // ended, when it does not start with "--", or when it is exactly "--".
        if (optionsEnded || !argument.startsWith(QLatin1String("--")) || argument.size() == 2) {
            if (!optionsEnded && argument == QLatin1String("--"))
                optionsEnded = true;
            else if (!optionsEnded && argument.startsWith(QLatin1Char('-')) && argument.size() > 1)
                return QStringLiteral("unknown option %1").arg(argument);
            else
                read.words.append(argument);
            continue;
        }
        const qsizetype equals = argument.indexOf(QLatin1Char('='));
        // The name is whatever lies between "--" and the first "=", or the whole rest:
        // "--due=today" gives "due".
        const QString name = argument.mid(2, equals < 0 ? -1 : equals - 2);
        const auto rule = std::find_if(rules.begin(), rules.end(),
                                       [&name](const OptionRule& known) { return name == QLatin1String(known.name); });
        if (rule == rules.end())
            return QStringLiteral("unknown option --%1").arg(name);
        QString value;
        // A value after "=" may be empty, as in "--tag=". Without "=", the next argument is taken
        // even if it starts with "--", so "--title --pin" sets the title to "--pin".
        if (rule->takesValue) {
            if (equals >= 0)
                value = argument.mid(equals + 1);
            else if (index + 1 < arguments.size())
                value = arguments[++index];
            else
                return QStringLiteral("--%1 needs a value").arg(name);
        } else if (equals >= 0) {
            return QStringLiteral("--%1 takes no value").arg(name);
        }
        // A switch stores an empty value, so each time it is given adds one entry.
        read.options[name].append(value);
    }
    return read;
}

} // namespace tandrel
