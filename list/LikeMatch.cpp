#include "list/LikeMatch.h"

#include <cstdint>
#include <cstring>

namespace tandrel {

namespace {

// The search must answer exactly as the list statement's LIKE does, so this
// reads characters and compares them the way SQLite 3's LIKE does, step for
// step, down to how it decodes malformed UTF-8.

// The value bits of a UTF-8 lead byte from 0xC0 up.
constexpr unsigned char LeadBits[] = {
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f,
    0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1a, 0x1b, 0x1c, 0x1d, 0x1e, 0x1f,
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f,
    0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x00, 0x01, 0x02, 0x03, 0x00, 0x01, 0x00, 0x00,
};

constexpr std::uint32_t Replacement = 0xFFFD;

// One character, advancing past it: a lead byte takes every continuation
// byte after it, and what decodes to an overlong form, a surrogate or
// U+FFFE/U+FFFF reads as U+FFFD. Any other byte reads as itself.
std::uint32_t ReadCharacter(const unsigned char*& at)
{
    std::uint32_t c = *at++;
    if (c >= 0xc0) {
        c = LeadBits[c - 0xc0];
        while ((*at & 0xc0) == 0x80)
            c = (c << 6) + (0x3f & *at++);
        if (c < 0x80 || (c & 0xFFFFF800) == 0xD800 || (c & 0xFFFFFFFE) == 0xFFFE)
            c = Replacement;
    }
    return c;
}

std::uint32_t Lower(std::uint32_t c)
{
    return c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c;
}

std::uint32_t Upper(std::uint32_t c)
{
    return c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c;
}

enum class Compared { Match, NoMatch, NoMatchAfterWildcard };

Compared Compare(const unsigned char* pattern, const unsigned char* text)
{
    std::uint32_t c = 0;
    while ((c = ReadCharacter(pattern)) != 0) {
        if (c == '%') {
            // Runs of % and _ after a %: each _ still takes one character.
            while ((c = ReadCharacter(pattern)) == '%' || c == '_') {
                if (c == '_' && ReadCharacter(text) == 0)
                    return Compared::NoMatchAfterWildcard;
            }
            if (c == 0)
                return Compared::Match;
            if (c < 0x80) {
                // An ASCII character is found byte by byte, in either case.
                const char stop[3] = {char(Upper(c)), char(Lower(c)), 0};
                for (;;) {
                    text += std::strcspn(reinterpret_cast<const char*>(text), stop);
                    if (*text == 0)
                        break;
                    ++text;
                    const Compared rest = Compare(pattern, text);
                    if (rest != Compared::NoMatch)
                        return rest;
                }
            } else {
                std::uint32_t c2 = 0;
                while ((c2 = ReadCharacter(text)) != 0) {
                    if (c2 != c)
                        continue;
                    const Compared rest = Compare(pattern, text);
                    if (rest != Compared::NoMatch)
                        return rest;
                }
            }
            return Compared::NoMatchAfterWildcard;
        }
        const std::uint32_t c2 = ReadCharacter(text);
        if (c == c2)
            continue;
        if (c < 0x80 && c2 < 0x80 && Lower(c) == Lower(c2))
            continue;
        if (c == '_' && c2 != 0)
            continue;
        return Compared::NoMatch;
    }
    return *text == 0 ? Compared::Match : Compared::NoMatch;
}

} // namespace

bool LikeMatches(const char* pattern, const char* text)
{
    return Compare(reinterpret_cast<const unsigned char*>(pattern), reinterpret_cast<const unsigned char*>(text)) ==
           Compared::Match;
}

} // namespace tandrel
