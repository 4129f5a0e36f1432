#pragma once

#include "platform/ProgressView.h"

#include <QPointer>
#include <QString>

class QProgressDialog;
class QWidget;

namespace tandrel {

// The progress window: a bar and a line of text, without a cancel button,
// modal over the program's windows while it is up.
class ProgressWindow final : public ProgressView {
public:
    ProgressWindow(QWidget* parent, const QString& text);
    ~ProgressWindow() override;

    void SetProgress(int permille) override;

private:
    QPointer<QProgressDialog> dialog_;
};

} // namespace tandrel
