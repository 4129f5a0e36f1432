#include "tests/support/QtPrinting.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <gtest/gtest.h>

// Each layer builds only on the layers below it. A project header included
// from a layer that may not see it would tie the layers together without the
// build noticing, so this reads every include of the sources.
namespace {

struct Layer {
    const char* folder;
    QStringList mayInclude;
};

// platform/ offers its interfaces (Platform.h, the services it is made of,
// the views and the command controls) to every layer, and the way longer work
// runs beside the window; its windows, controls and desktop services are for
// itself and for the program's main().
bool IsPlatformInterface(const QString& header)
{
    return header.startsWith(QLatin1String("interfaces/")) || header.startsWith(QLatin1String("background/"));
}

const QList<Layer> Layers = {
    {"store", {"store"}},
    {"platform", {"platform"}},
    {"state", {"state", "store"}},
    {"list", {"list", "state", "store"}},
    {"editor", {"editor", "list", "state", "store"}},
    {"projects", {"projects", "editor", "list", "state", "store"}},
    {"reports", {"reports", "editor", "list", "state", "store"}},
    {"export", {"export", "editor", "list", "state", "store"}},
    {"integration", {"integration", "editor", "list", "state", "store"}},
    {"app", {"app", "integration", "export", "reports", "projects", "editor", "list", "state", "store"}},
};

// "folder/File.h" for every project include of a source file.
QStringList ProjectIncludes(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("<unreadable>")};
    static const QRegularExpression include(QStringLiteral(R"re(^\s*#\s*include\s*"([a-z]+/[^"]+)")re"),
                                            QRegularExpression::MultilineOption);
    QStringList found;
    auto matches = include.globalMatch(QString::fromUtf8(file.readAll()));
    while (matches.hasNext())
        found.append(matches.next().captured(1));
    return found;
}

} // namespace

TEST(LayerIncludesTest, EveryLayerIncludesOnlyTheLayersBelowIt)
{
    const QDir source(QStringLiteral(TANDREL_SOURCE_DIR));
    int filesRead = 0;
    for (const Layer& layer : Layers) {
        QDirIterator files(source.filePath(QLatin1String(layer.folder)),
                           {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            ++filesRead;
            // The program's main() puts the desktop platform together with the shell.
            const bool compositionRoot = path.endsWith(QLatin1String("app/main.cpp"));
            for (const QString& included : ProjectIncludes(path)) {
                const QString folder = included.section(QLatin1Char('/'), 0, 0);
                const QString header = included.section(QLatin1Char('/'), 1);
                const bool allowed = layer.mayInclude.contains(folder)
                    || (folder == QLatin1String("platform") && (IsPlatformInterface(header) || compositionRoot));
                EXPECT_TRUE(allowed) << source.relativeFilePath(path).toStdString() << " includes "
                                     << included.toStdString();
            }
        }
    }
    // The layers were found where the test looked for them.
    EXPECT_GT(filesRead, 100);
}

TEST(LayerIncludesTest, APlatformInterfaceNeedsNoWidgets)
{
    const QDir interfaces(QStringLiteral(TANDREL_SOURCE_DIR "/platform/interfaces"));
    const QStringList headers = interfaces.entryList({QStringLiteral("*.h")}, QDir::Files);
    for (const QString& header : headers) {
        QFile file(interfaces.filePath(header));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << header.toStdString();
        const QString text = QString::fromUtf8(file.readAll());
        for (const QString& included : ProjectIncludes(interfaces.filePath(header)))
            EXPECT_TRUE(included.startsWith(QLatin1String("platform/interfaces/")))
                << header.toStdString() << " includes " << included.toStdString();
        EXPECT_FALSE(text.contains(
            QRegularExpression(QStringLiteral(R"(#\s*include\s*<Q(Widget|Dialog|MainWindow|Application|Gui))"))))
            << header.toStdString();
    }
    // The interfaces were found where the test looked for them.
    EXPECT_GT(headers.size(), 5);
}
