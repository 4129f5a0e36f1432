#include "platform/MainWindow.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeySequence>
#include <QLayout>
#include <QListView>
#include <QMenuBar>
#include <QScreen>

namespace tandrel {

namespace {
constexpr QSize ContentSize(880, 700);
}

MainWindow::MainWindow(MainWindowEvents& events)
    : events_(events)
{
    setObjectName(QStringLiteral("MainWindow"));
    setWindowTitle(QStringLiteral("Tandrel v1.02"));

    auto* content = new QWidget(this);
    content->setObjectName(QStringLiteral("MainWindowContent"));
    content->setFixedSize(ContentSize);
    setCentralWidget(content);

    taskList_ = new QListView(content);
    taskList_->setObjectName(QStringLiteral("TaskList"));
    taskList_->setGeometry(20, 160, 300, 422);
    taskList_->setFrameShape(QFrame::NoFrame);
    taskList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    taskList_->setUniformItemSizes(true);

    BuildMenus();
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QSize size = sizeHint();
        move(screen->availableGeometry().center() - QPoint(size.width() / 2, size.height() / 2));
    }
}

void MainWindow::BuildMenus()
{
    QMenu* fileMenu = menuBar()->addMenu(QStringLiteral("File"));
    QAction* quit = fileMenu->addAction(QStringLiteral("Quit"));
    quit->setObjectName(QStringLiteral("QuitAction"));
    quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit->setMenuRole(QAction::QuitRole);
    connect(quit, &QAction::triggered, this, [this] { events_.QuitRequested(); });
}

void MainWindow::Activate()
{
    show();
    raise();
    activateWindow();
    taskList_->setFocus(Qt::ActiveWindowFocusReason);
}

void MainWindow::SetListBackground(Rgb colour)
{
    QPalette palette = taskList_->palette();
    palette.setColor(QPalette::Base, QColor(colour.red, colour.green, colour.blue));
    taskList_->setPalette(palette);
}

void MainWindow::Close()
{
    closing_ = true;
    close();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    if (closing_) {
        event->accept();
        return;
    }
    // The program decides, after asking; closing the window alone never ends it.
    event->ignore();
    events_.CloseRequested();
}

} // namespace tandrel
