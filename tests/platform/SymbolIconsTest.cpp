#include "platform/SymbolIcons.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace tandrel;

namespace {

int OpaquePixels(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) > 128;
    }
    return count;
}

// Without an icon theme, as on the test machine, every mark is drawn by the
// program; each must show something, and no two the same.
TEST(SymbolIcons, EveryMarkShowsAndDiffersFromTheOthers)
{
    const SymbolIcons icons;
    QList<QImage> images;
    for (std::size_t index = 0; index < SymbolCount; ++index) {
        SCOPED_TRACE(index);
        const QImage image = icons.Icon(Symbol(index)).pixmap(32, 32).toImage();
        EXPECT_GT(OpaquePixels(image), 20);
        EXPECT_FALSE(images.contains(image));
        images.append(image);
    }
}

} // namespace
