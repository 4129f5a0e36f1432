#include "store/NumberText.h"

#include <QLocale>

#include <array>
#include <charconv>

namespace tandrel {

QString GroupedNumber(qint64 n)
{
    return QLocale().toString(n);
}

double Percent(qint64 part, qint64 total)
{
    return total > 0 ? double(part) / double(total) * 100.0 : 0.0;
}

QString OneDecimal(double value)
{
    // to_chars never uses the locale and rounds an exact tie to even, as
    // printf does; QString::number rounds such a tie away from zero.
    std::array<char, 400> digits{};
    const std::to_chars_result written
        = std::to_chars(digits.data(), digits.data() + digits.size(), value, std::chars_format::fixed, 1);
    return QString::fromLatin1(digits.data(), written.ptr - digits.data());
}

QString PercentText(double percent)
{
    return OneDecimal(percent) + QLatin1Char('%');
}

} // namespace tandrel
