#include "store/WholeFile.h"

#include <QSaveFile>

namespace tandrel {

bool WriteFileWhole(const QString& path, const QByteArray& bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A failed write makes commit() discard the new file and leave the old one.
    file.write(bytes);
    return file.commit();
}

} // namespace tandrel
