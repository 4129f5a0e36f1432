#include "platform/desktop/ProgressWindow.h"

#include "platform/desktop/AccessibleControl.h"

#include <QProgressDialog>
#include <QPushButton>

namespace tandrel {

ProgressWindow::ProgressWindow(QWidget* parent, const QString& text, ProgressEvents* events)
    : dialog_(new QProgressDialog(text, QString(), 0, 0, parent))
{
    dialog_->setObjectName(QStringLiteral("ProgressWindow"));
    dialog_->setWindowTitle(QStringLiteral("Tandrel"));
    // A screen reader names the window by what it says is under way.
    dialog_->setAccessibleName(text);
    dialog_->setWindowModality(Qt::ApplicationModal);
    if (events) {
        auto* cancel = new QPushButton(QStringLiteral("Cancel"), dialog_);
        cancel->setObjectName(QStringLiteral("CancelButton"));
        DescribeControl(cancel, QStringLiteral("Cancel"),
                        QStringLiteral("Stop now and keep nothing of what was done so far"));
        dialog_->setCancelButton(cancel);
        // Also sent when the window is closed: that stops the work all the same.
        QObject::connect(dialog_, &QProgressDialog::canceled, dialog_, [events] { events->CancelClicked(); });
    } else {
        // Work that cannot be stopped half-way without losing what it protects.
        dialog_->setCancelButton(nullptr);
    }
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setMinimumDuration(0);
    dialog_->show();
}

ProgressWindow::~ProgressWindow()
{
    delete dialog_.data();
}

void ProgressWindow::SetProgress(int permille)
{
    if (!dialog_)
        return;
    // A range of 0 to 0 shows a busy bar.
    dialog_->setMaximum(permille < 0 ? 0 : 1000);
    if (permille >= 0)
        dialog_->setValue(permille);
}

} // namespace tandrel
