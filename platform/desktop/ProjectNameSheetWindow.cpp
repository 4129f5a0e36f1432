#include "platform/desktop/ProjectNameSheetWindow.h"

#include "platform/desktop/AccessibleControl.h"

#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace tandrel {

namespace {

constexpr QSize SheetSize(280, 180);

// A name field whose caret goes before the first character, with nothing
// selected, whenever it gains the keyboard focus; a line edit would select
// everything when tabbed into. A context menu closing is no change of focus
// for the person, and moving the caret then would misplace a paste.
class NameField : public QLineEdit {
    Q_OBJECT
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override
    {
        QLineEdit::focusInEvent(event);
        if (event->reason() != Qt::PopupFocusReason)
            home(false);
    }
};

} // namespace

ProjectNameSheetWindow::ProjectNameSheetWindow(QWidget* manager, const QString& captionText,
                                               ProjectNameSheetEvents& events, ModalLoop& modalLoop)
    : ModalDialog(manager, modalLoop, [&events] { events.CancelClicked(); })
{
    setObjectName(QStringLiteral("ProjectNameSheet"));
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    setFixedSize(SheetSize);

    auto* caption = new QLabel(captionText, this);
    caption->setObjectName(QStringLiteral("NameSheetCaption"));
    caption->setTextFormat(Qt::PlainText);
    caption->setAlignment(Qt::AlignCenter);
    caption->setGeometry(20, 10, 240, 25);

    nameField_ = new NameField(this);
    nameField_->setObjectName(QStringLiteral("ProjectNameField"));
    nameField_->setGeometry(20, 50, 240, 25);
    nameField_->setAlignment(Qt::AlignCenter);
    DescribeControl(nameField_, QStringLiteral("Project name"),
                    QStringLiteral("The project's name, at most 32 characters"));
    // textEdited follows the person only: typing, pasting, cutting, undoing.
    connect(nameField_, &QLineEdit::textEdited, this, [&events](const QString& text) { events.NameEdited(text); });

    counterLabel_ = new QLabel(this);
    counterLabel_->setObjectName(QStringLiteral("NameCounterLabel"));
    counterLabel_->setTextFormat(Qt::PlainText);
    counterLabel_->setAlignment(Qt::AlignCenter);
    counterLabel_->setGeometry(20, 80, 240, 25);

    auto* cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton->setObjectName(QStringLiteral("CancelButton"));
    cancelButton->setGeometry(80, 140, 90, 25);
    DescribeControl(cancelButton, QStringLiteral("Cancel"),
                    QStringLiteral("Closes this sheet and keeps the name as it was"));
    connect(cancelButton, &QPushButton::clicked, this, [&events] { events.CancelClicked(); });

    auto* saveButton = new QPushButton(QStringLiteral("Save"), this);
    saveButton->setObjectName(QStringLiteral("SaveButton"));
    saveButton->setGeometry(180, 140, 80, 25);
    saveButton->setDefault(true);
    DescribeControl(saveButton, QStringLiteral("Save"), QStringLiteral("Saves the project under this name"));
    connect(saveButton, &QPushButton::clicked, this, [&events] { events.SaveClicked(); });
}

ProjectNameSheetWindow::~ProjectNameSheetWindow() = default;

void ProjectNameSheetWindow::SetName(const QString& name)
{
    nameField_->setText(name);
}

QString ProjectNameSheetWindow::Name() const
{
    return nameField_->text();
}

void ProjectNameSheetWindow::SetCounterText(const QString& text)
{
    counterLabel_->setText(text);
}

void ProjectNameSheetWindow::Run()
{
    RunModal();
}

void ProjectNameSheetWindow::Close()
{
    EndModal();
    if (QWidget* manager = parentWidget()) {
        manager->raise();
        manager->activateWindow();
    }
}

// Centred on the manager's content itself: the dialog's own placement leaves
// room for a frame this window does not have.
void ProjectNameSheetWindow::showEvent(QShowEvent* event)
{
    if (const QWidget* manager = parentWidget())
        move(manager->geometry().center() - rect().center());
    ModalDialog::showEvent(event);
}

// Without a title bar the window manager draws no frame, and the sheet would
// blend into the manager behind it.
void ProjectNameSheetWindow::paintEvent(QPaintEvent* event)
{
    ModalDialog::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

} // namespace tandrel

#include "ProjectNameSheetWindow.moc"
