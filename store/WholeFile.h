#pragma once

#include <QByteArray>
#include <QString>

namespace tandrel {

// Replaces the file at path only once every byte is written: the bytes go to
// a new file beside it, which then takes its name. False when the file could
// not be written; then any file already at path is as it was.
[[nodiscard]] bool WriteFileWhole(const QString& path, const QByteArray& bytes);

} // namespace tandrel
