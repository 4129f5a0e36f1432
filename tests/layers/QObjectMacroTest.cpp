#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMultiHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

// A class derived from QObject without Q_OBJECT compiles and runs, but it
// reports its base's class name, qobject_cast cannot find it, and signals
// added to it later fail only at the link. So every QObject class of the
// sources opens with Q_OBJECT; this reads every class head to see that it does.
namespace {

// The Qt classes the sources derive from, each marked as a QObject or not.
// A base missing here fails the test until it is added to one of the two.
const QStringList QtObjectClasses = {
    QStringLiteral("QAbstractListModel"),
    QStringLiteral("QAbstractTableModel"),
    QStringLiteral("QComboBox"),
    QStringLiteral("QDBusAbstractAdaptor"),
    QStringLiteral("QDBusVirtualObject"),
    QStringLiteral("QDialog"),
    QStringLiteral("QFrame"),
    QStringLiteral("QLayout"),
    QStringLiteral("QLineEdit"),
    QStringLiteral("QMainWindow"),
    QStringLiteral("QObject"),
    QStringLiteral("QProxyStyle"),
    QStringLiteral("QStyledItemDelegate"),
    QStringLiteral("QTcpServer"),
    QStringLiteral("QWidget"),
};
const QStringList QtOtherClasses = {
    QStringLiteral("QDBusContext"),
    QStringLiteral("QEvent"),
    QStringLiteral("QIconEngine"),
};

const QStringList Folders = {
    QStringLiteral("app"),         QStringLiteral("store"),    QStringLiteral("state"),   QStringLiteral("list"),
    QStringLiteral("editor"),      QStringLiteral("projects"), QStringLiteral("reports"), QStringLiteral("export"),
    QStringLiteral("integration"), QStringLiteral("platform"), QStringLiteral("tests"),   QStringLiteral("bench"),
};

struct ClassHead {
    QString file;
    QStringList bases;
    bool opensWithQObjectMacro = false;
};

// The last name of each base, template arguments and access left out.
QStringList BaseNames(QString bases)
{
    static const QRegularExpression templateArguments(QStringLiteral("<[^<>]*>"));
    while (bases.contains(templateArguments))
        bases.remove(templateArguments);
    QStringList names;
    for (const QString& base : bases.split(QLatin1Char(','))) {
        const QString name = base.simplified().section(QLatin1Char(' '), -1);
        names.append(name.section(QStringLiteral("::"), -1));
    }
    return names;
}

// Every class or struct with bases, by name, from every source file.
QMultiHash<QString, ClassHead> ClassHeads(const QDir& source)
{
    // "class Name final : bases {" and what follows up to the first access
    // specifier or member: where Q_OBJECT stands.
    static const QRegularExpression head(
        QStringLiteral(R"re((?<!enum )\b(?:class|struct)\s+(\w+)(?:\s+final)?\s*:\s*([^{;]*)\{([^;:}]*))re"));
    QMultiHash<QString, ClassHead> heads;
    for (const QString& folder : Folders) {
        QDirIterator files(source.filePath(folder), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            QFile file(path);
            if (!file.open(QIODevice::ReadOnly)) {
                ADD_FAILURE() << path.toStdString() << " cannot be read";
                continue;
            }
            auto matches = head.globalMatch(QString::fromUtf8(file.readAll()));
            while (matches.hasNext()) {
                const QRegularExpressionMatch match = matches.next();
                heads.insert(match.captured(1),
                             {source.relativeFilePath(path), BaseNames(match.captured(2)),
                              match.captured(3).contains(QLatin1String("Q_OBJECT"))});
            }
        }
    }
    return heads;
}

// Whether name is QObject or a class of the sources or of Qt derived from it;
// the Qt classes not known either way are added to unknown.
bool IsQObject(const QMultiHash<QString, ClassHead>& heads, const QString& name, QStringList& unknown,
               QSet<QString> seen = {})
{
    if (heads.contains(name)) {
        seen.insert(name);
        for (auto head = heads.constFind(name); head != heads.constEnd() && head.key() == name; ++head) {
            for (const QString& base : head->bases) {
                if (!seen.contains(base) && IsQObject(heads, base, unknown, seen))
                    return true;
            }
        }
        return false;
    }
    if (QtObjectClasses.contains(name))
        return true;
    if (!QtOtherClasses.contains(name) && name.contains(QRegularExpression(QStringLiteral("^Q[A-Z]"))))
        unknown.append(name);
    return false;
}

TEST(QObjectMacroTest, EveryQObjectClassOpensWithQObjectMacro)
{
    const QMultiHash<QString, ClassHead> heads = ClassHeads(QDir(QStringLiteral(TANDREL_SOURCE_DIR)));
    QStringList unknown;
    int qobjectClasses = 0;
    for (auto head = heads.constBegin(); head != heads.constEnd(); ++head) {
        if (!IsQObject(heads, head.key(), unknown))
            continue;
        ++qobjectClasses;
        EXPECT_TRUE(head->opensWithQObjectMacro) << head->file.toStdString() << ": " << head.key().toStdString();
    }
    unknown.removeDuplicates();
    EXPECT_TRUE(unknown.isEmpty()) << "Qt classes not known to be QObjects or not: "
                                   << unknown.join(QStringLiteral(", ")).toStdString();
    // The classes were found where the test looked for them.
    EXPECT_GT(qobjectClasses, 30);
}

} // namespace
