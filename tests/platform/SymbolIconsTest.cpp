#include "platform/desktop/SymbolIcons.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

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

namespace {

// An icon theme of the test's own, made current for the test and taken away after it.
class IconThemeTest : public ::testing::Test {
protected:
    IconThemeTest()
        : searchPaths_(QIcon::themeSearchPaths())
        , themeName_(QIcon::themeName())
    {
    }
    ~IconThemeTest() override
    {
        QIcon::setThemeSearchPaths(searchPaths_);
        QIcon::setThemeName(themeName_);
    }

    // A theme holding one icon file, at the size and of the kind its name says.
    void UseThemeWith(const QString& iconFile)
    {
        const QString folder = iconFile.endsWith(QLatin1String(".svg")) ? "scalable/actions" : "16x16/actions";
        const QString theme = themes_.path() + "/Fixture";
        ASSERT_TRUE(QDir().mkpath(theme + "/" + folder));
        WriteText(theme + "/index.theme",
                  "[Icon Theme]\nName=Fixture\nDirectories=" + folder + "\n\n[" + folder + "]\nSize=16\n"
                      + (folder.startsWith("scalable") ? "MinSize=8\nMaxSize=512\nType=Scalable\n" : "Type=Fixed\n"));
        if (iconFile.endsWith(QLatin1String(".svg"))) {
            WriteText(theme + "/" + folder + "/" + iconFile,
                      "<svg xmlns='http://www.w3.org/2000/svg' width='16' height='16'>"
                      "<rect width='16' height='16' fill='#000'/></svg>");
        } else {
            QImage fullColour(16, 16, QImage::Format_ARGB32);
            fullColour.fill(Qt::red);
            ASSERT_TRUE(fullColour.save(theme + "/" + folder + "/" + iconFile));
        }
        QIcon::setThemeSearchPaths({themes_.path()});
        QIcon::setThemeName("Fixture");
    }

private:
    static void WriteText(const QString& path, const QString& text)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }

    QTemporaryDir themes_;
    QStringList searchPaths_;
    QString themeName_;
};

struct ThemeCase {
    const char* iconFile;
    // Empty: the program draws the mark itself.
    const char* expectedName;
};

class ThemeIconChoiceTest : public IconThemeTest, public ::testing::WithParamInterface<ThemeCase> { };

// The theme's symbolic icon stands in for the drawn mark; its full-colour
// icon of the plain name does not.
TEST_P(ThemeIconChoiceTest, TakesOnlyTheThemesSymbolicIcon)
{
    UseThemeWith(GetParam().iconFile);

    EXPECT_EQ(SymbolIcon(Symbol::Trash).name(), GetParam().expectedName);
}

INSTANTIATE_TEST_SUITE_P(Themes, ThemeIconChoiceTest,
                         ::testing::Values(ThemeCase{"edit-delete-symbolic.svg", "edit-delete-symbolic"},
                                           ThemeCase{"edit-delete.png", ""}, ThemeCase{"edit-delete.svg", ""}),
                         [](const auto& info) { return "Case" + std::to_string(info.index); });

} // namespace
