#pragma once

namespace tandrel {

// Whether text matches pattern as SQLite's LIKE without ESCAPE decides it:
// % any run of characters, _ exactly one character as SQLite reads UTF-8
// (malformed bytes included), letters alike in either case for ASCII only.
// Both end at their first NUL, as SQLite reads a text value. Neither may be null.
bool LikeMatches(const char* pattern, const char* text);

} // namespace tandrel
