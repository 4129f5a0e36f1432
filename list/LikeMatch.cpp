#include "list/LikeMatch.h"

#include <sqlite3.h>

namespace tandrel {

bool LikeMatches(const char* pattern, const char* text)
{
    // SQLite's own matcher: the search answers exactly as the list statement's
    // LIKE does, down to how it reads malformed UTF-8. No escape character.
    return sqlite3_strlike(pattern, text, 0) == 0;
}

} // namespace tandrel
