#pragma once

#include <QByteArray>
#include <QString>

namespace tandrel::test {

// What became of a method call sent as raw bytes.
enum class RawCallOutcome { Answered, ErrorReply, Disconnected, NoAnswer };

// Connects to the bus at address ("unix:path=..." or "unix:abstract=..."),
// says Hello and sends one method call with a single string argument whose
// bytes go out exactly as given, UTF-8 or not: no D-Bus library in between
// checks them, so the test sees what the bus and the program do with them.
RawCallOutcome SendRawStringCall(const QString& address, const QString& destination, const QString& path,
                                 const QString& interface, const QString& member, const QByteArray& stringBytes);

} // namespace tandrel::test
