#pragma once

#include "platform/interfaces/ProgressView.h"

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace tandrel {

// The progress window: a bar and a line of text, modal over the program's
// windows while it is up. With events it has a "Cancel" button that reports
// to them; without, none.
class ProgressWindow final : public ProgressView {
public:
    ProgressWindow(QWidget* parent, const QString& text, ProgressEvents* events);
    ~ProgressWindow() override;

    void SetProgress(int permille) override;

private:
    QPointer<QProgressDialog> dialog_;
};

} // namespace tandrel
