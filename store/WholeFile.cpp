#include "store/WholeFile.h"

#include "store/FileFailure.h"

#include <QSaveFile>

namespace tandrel {

Outcome WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return FileFailure(file);
    // A failed write makes commit() discard the new file and leave the old one.
    file.write(bytes);
    return file.commit() ? Outcome() : Outcome(FileFailure(file));
}

} // namespace tandrel
