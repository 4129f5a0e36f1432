#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <span>
#include <variant>

namespace tandrel {

// An option a command takes: "--name" alone, or "--name VALUE" (also
// "--name=VALUE"). An option given twice keeps every value, in order.
struct OptionRule {
    const char* name;
    bool takesValue = false;
};

struct CommandArguments {
    QStringList words;
    QMap<QString, QStringList> options;

    bool Has(const char* name) const { return options.contains(QLatin1String(name)); }
    // The last value given for the option; empty when it was not given.
    QString Value(const char* name) const;
};

// The arguments read by the rules; what is wrong with them, for a person, when
// they break one. Anything after "--" is a word, even when it begins with "-".
std::variant<CommandArguments, QString> ReadCommandArguments(const QStringList& arguments,
                                                             std::span<const OptionRule> rules);

} // namespace tandrel
