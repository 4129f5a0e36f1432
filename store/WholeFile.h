#pragma once

#include "store/Result.h"

#include <QByteArray>
#include <QString>

namespace tandrel {

// Replaces the file at path only once every byte is written: the bytes go to
// a new file beside it, which then takes its name. When the file could not be
// written, the system's reason; then any file already at path is as it was.
Outcome WriteFileWhole(const QString& path, const QByteArray& bytes);

} // namespace tandrel
