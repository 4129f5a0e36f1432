#pragma once

#include "store/Result.h"

#include <QFileDevice>

namespace tandrel {

// A file that could not be read or written is told as the database's refusals
// are, so that the same Result and Outcome carry it: the text is the file
// system's words ("No space left on device"), the code its errno, 0 when Qt
// tells none.

// The file system's words for the failure error (an errno) stands for.
inline StoreError FileFailure(int error)
{
    return StoreError{qt_error_string(error), error};
}

// The system's words for the last failure on file, which tells no errno.
inline StoreError FileFailure(const QFileDevice& file)
{
    return StoreError{file.errorString(), 0};
}

} // namespace tandrel
