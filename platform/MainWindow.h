#pragma once

#include "platform/MainWindowView.h"

#include <QMainWindow>

class QListView;

namespace tandrel {

// The one main window: the task list on the left, the editor on the right.
// Its content area is 880 x 700 and cannot be resized.
class MainWindow : public QMainWindow, public MainWindowView {
public:
    explicit MainWindow(MainWindowEvents& events);

    void Activate() override;
    void SetListBackground(Rgb colour) override;
    void Close() override;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildMenus();

    MainWindowEvents& events_;
    QListView* taskList_ = nullptr;
    bool closing_ = false;
};

} // namespace tandrel
