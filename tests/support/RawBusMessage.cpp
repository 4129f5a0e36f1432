/*
 * Speaks the D-Bus wire protocol by hand over a local socket. It authenticates with EXTERNAL,
 * sends Hello as serial 1 and the test's call as serial 2, then reads whole messages until one
 * answers serial 2. WireWriter produces little-endian header fields and bodies, and MethodCall
 * joins two such writers into one message. ReadMessage cuts one complete message at a time off the
 * front of a buffer and reports its type and reply serial.
 */
#include "tests/support/RawBusMessage.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QtEndian>

#include <unistd.h>

namespace tandrel::test {

namespace {

// The little-endian D-Bus wire format, just enough of it
// for a method call with one string argument.
class WireWriter {
public:
    void Align(int boundary)
    {
        // Alignment counts from the start of this writer's bytes; this matches the message because
        // the field array starts at offset 16 and the body at an 8-aligned offset.
        while (bytes.size() % boundary)
            bytes.append('\0');
    }
    void Byte(char value) { bytes.append(value); }
    void Uint32(quint32 value)
    {
        Align(4);
        const quint32 little = qToLittleEndian(value);
        bytes.append(reinterpret_cast<const char*>(&little), 4);
    }
    void String(const QByteArray& value)
    {
        // A string is its length as an aligned uint32, its bytes, then a NUL the length does not
        // count: "abc" becomes 03 00 00 00 'a' 'b' 'c' 00.
        Uint32(quint32(value.size()));
        bytes.append(value);
        bytes.append('\0');
    }
    void Signature(const QByteArray& value)
    {
        // A signature's length is a single byte, so it needs no alignment.
        Byte(char(value.size()));
        bytes.append(value);
        bytes.append('\0');
    }
    // One header field: its code, a variant's signature and the value.
    void Field(char code, char type, const QByteArray& value)
    {
        // Each header field is a struct, and structs start on an 8-byte boundary.
        Align(8);
        Byte(code);
        Signature(QByteArray(1, type));
        if (type == 'g')
            Signature(value);
        else
            String(value);
    }

    QByteArray bytes;
};

QByteArray MethodCall(quint32 serial, const QByteArray& destination, const QByteArray& path,
                      const QByteArray& interface, const QByteArray& member, const QByteArray* stringArgument)
{
    WireWriter body;
    if (stringArgument)
        body.String(*stringArgument);

    WireWriter fields;
    fields.Field(1, 'o', path);
    fields.Field(2, 's', interface);
    fields.Field(3, 's', member);
    fields.Field(6, 's', destination);
    if (stringArgument)
        fields.Field(8, 'g', "s");

    WireWriter message;
    // 'l' marks little-endian; the third byte holds the flags, all clear.
    message.Byte('l');
    message.Byte(1); // method call
    message.Byte(0);
    message.Byte(1); // protocol version
    message.Uint32(quint32(body.bytes.size()));
    message.Uint32(serial);
    // The length of the field array without the padding after it; Align(8) below adds that padding
    // before the body.
    message.Uint32(quint32(fields.bytes.size()));
    message.bytes.append(fields.bytes);
    message.Align(8);
    message.bytes.append(body.bytes);
    return message.bytes;
}

bool ReadLine(QLocalSocket& socket, QByteArray& line)
{
    // False when 5 s pass without new data before a whole line is there.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(5000))
            return false;
    }
    line = socket.readLine();
    return true;
}

// The type and reply serial of each whole message that arrived.
struct Incoming {
    char type = 0;
    quint32 replySerial = 0;
};

std::optional<Incoming> ReadMessage(QByteArray& buffer)
{
    // 16 bytes hold the fixed header and the field array's length, the least needed to know the
    // message's size.
    if (buffer.size() < 16)
        return std::nullopt;
    const quint32 bodyLength = qFromLittleEndian<quint32>(buffer.constData() + 4);
    const quint32 fieldsLength = qFromLittleEndian<quint32>(buffer.constData() + 12);
    // Rounds the end of the field array up to 8: a field length of 61 gives (16 + 61 + 7) / 8 * 8
    // = 80.
    const qsizetype headerEnd = (16 + fieldsLength + 7) / 8 * 8;
    if (buffer.size() < headerEnd + bodyLength)
        return std::nullopt;
    Incoming incoming;
    incoming.type = buffer.at(1);
    // Field 5 is the serial a reply answers; fields start 8-aligned at 16.
    for (qsizetype at = 16; at + 8 <= 16 + qsizetype(fieldsLength);) {
        const char code = buffer.at(at);
        const int signatureLength = buffer.at(at + 1);
        const char type = buffer.at(at + 2);
        // A field is its code, a signature length byte, that many signature characters and a NUL,
        // so the value starts at at + 3 + signatureLength.
        qsizetype value = at + 3 + signatureLength;
        qsizetype end = value;
        if (type == 'u' || type == 's' || type == 'o') {
            value = (value + 3) / 4 * 4;
            const quint32 number = qFromLittleEndian<quint32>(buffer.constData() + value);
            // A 'u' takes 4 bytes; a string or object path is a length, its bytes and a NUL.
            end = type == 'u' ? value + 4 : value + 4 + number + 1;
            if (code == 5)
                incoming.replySerial = number;
        } else if (type == 'g') {
            // A signature value is a length byte, its characters and a NUL.
            end = value + 1 + buffer.at(value) + 1;
        }
        at = (end + 7) / 8 * 8;
    }
    // The whole message, body included, is dropped, so the next call starts at the next message.
    buffer.remove(0, headerEnd + bodyLength);
    return incoming;
}

} // namespace

RawCallOutcome SendRawStringCall(const QString& address, const QString& destination, const QString& path,
                                 const QString& interface, const QString& member, const QByteArray& stringBytes)
{
    QLocalSocket socket;
    // Only the first address in a comma-separated list is used: "unix:path=/tmp/b,guid=…" gives
    // "unix:path=/tmp/b", and mid(10) or mid(14) strip the "unix:path=" or "unix:abstract="
    // prefix.
    const QString location = address.section(u',', 0, 0);
    if (location.startsWith(QLatin1String("unix:abstract="))) {
        socket.setSocketOptions(QLocalSocket::AbstractNamespaceOption);
        socket.connectToServer(location.mid(14));
    } else {
        socket.connectToServer(location.mid(10));
    }
    if (!socket.waitForConnected(5000))
        return RawCallOutcome::Disconnected;

    QByteArray line;
    // The protocol opens with one NUL byte; EXTERNAL takes the uid's decimal text in hex, so uid
    // 1000 is sent as "31303030".
    socket.write(QByteArray(1, '\0') + "AUTH EXTERNAL " + QByteArray::number(getuid()).toHex() + "\r\n");
    if (!ReadLine(socket, line) || !line.startsWith("OK"))
        return RawCallOutcome::Disconnected;
    socket.write("BEGIN\r\n");
    // Hello has to come first on a new connection; its reply, with reply serial 1, is skipped
    // below like any other message.
    socket.write(
        MethodCall(1, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus", "Hello", nullptr));
    socket.write(MethodCall(2, destination.toUtf8(), path.toUtf8(), interface.toUtf8(), member.toUtf8(), &stringBytes));
    socket.flush();

    QByteArray buffer;
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        // Every message not answering serial 2, such as the Hello reply or bus signals, is read
        // and discarded.
        while (const std::optional<Incoming> incoming = ReadMessage(buffer)) {
            if (incoming->replySerial != 2)
                continue;
            // Type 2 is a method return; any other type answering serial 2, such as an error (type
            // 3), counts as ErrorReply.
            return incoming->type == 2 ? RawCallOutcome::Answered : RawCallOutcome::ErrorReply;
        }
        if (socket.state() != QLocalSocket::ConnectedState)
            return RawCallOutcome::Disconnected;
        // Waits in 200 ms steps, so the connection state and the 10 s deadline are checked again
        // in between.
        if (socket.waitForReadyRead(200))
            buffer.append(socket.readAll());
    }
    return RawCallOutcome::NoAnswer;
}

} // namespace tandrel::test
