/*
 * Lays out the Preferences dialog at fixed positions and passes each change a person makes on to
 * PreferencesEvents, while the program's own Set calls stay silent. The Set methods either block
 * the control's signals or touch controls whose connected signal fires only on a person's click.
 * Pushing stored values into the window therefore never comes back as events. The check boxes are
 * kept in boxes_ by PreferenceBox so that SetBoxTicked can reach them. Run keeps the window modal
 * until Close, which the program calls in answer to CloseClicked.
 */
#include "platform/desktop/PreferencesWindow.h"

#include "platform/desktop/AccessibleControl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>

namespace tandrel {

namespace {

constexpr QSize ContentSize(380, 300);
// The spinner clamps to 1..30, so SetDueDateOffset(0) shows 1 and SetDueDateOffset(45) shows 30.
constexpr int MinDueDateOffset = 1;
constexpr int MaxDueDateOffset = 30;

void AddLabel(QWidget* parent, const char* name, const QString& text, const QRect& frame)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(frame);
}

} // namespace

PreferencesWindow::PreferencesWindow(QWidget* parent, PreferencesEvents& events, ModalLoop& modalLoop)
    : ModalDialog(parent, modalLoop, [&events] { events.CloseClicked(); })
    , events_(events)
{
    setObjectName(QStringLiteral("PreferencesWindow"));
    setWindowTitle(QStringLiteral("Preferences"));
    // "Close" ends the window.
    OmitTitleBarButtons();
    // The size is fixed because every control below sits at an absolute frame laid out for 380 x
    // 300.
    setFixedSize(ContentSize);

    AddLabel(this, "DueDateOffsetLabel", QStringLiteral("Set Due Date Offset (in days)"), {20, 32, 220, 24});
    dueDateOffset_ = new QSpinBox(this);
    dueDateOffset_->setObjectName(QStringLiteral("DueDateOffsetSpinner"));
    dueDateOffset_->setGeometry(220, 28, 80, 26);
    dueDateOffset_->setRange(MinDueDateOffset, MaxDueDateOffset);
    dueDateOffset_->setAlignment(Qt::AlignCenter);
    DescribeControl(dueDateOffset_, QStringLiteral("Due date offset in days"),
                    QStringLiteral("How many days after today a new task is due"));
    // Return re-sends the value shown; only a change counts.
    connect(dueDateOffset_, &QSpinBox::valueChanged, this, [this](int days) {
        // Typing 7 and pressing Return reports 7 once. The re-sent 7 then equals shownOffset_ and
        // is dropped.
        if (days == shownOffset_)
            return;
        shownOffset_ = days;
        events_.DueDateOffsetChanged(days);
    });

    AddBox(PreferenceBox::ShowDue, "ShowDueCheckbox", QStringLiteral("Perform Overdue / Upcoming Task check at start"),
           QStringLiteral("Shows the overdue and upcoming tasks each time Tandrel starts"), {20, 70, 340, 22});
    AddBox(PreferenceBox::Sound, "SoundCheckbox", QStringLiteral("Play Sound on Overdue / Upcoming Task check"),
           QStringLiteral("Plays a sound when the overdue and upcoming tasks are shown"), {20, 100, 340, 22});
    AddBox(PreferenceBox::AutoBackups, "AutoBackupsCheckbox", QStringLiteral("Enable automatic database backups"),
           QStringLiteral("Copies your tasks into Tandrel_Backups beside them at every quit; the three newest stay"),
           {20, 130, 340, 22});

    AddLabel(this, "DockModeLabel", QStringLiteral("Display in Dock"), {20, 172, 300, 22});
    dockMode_ = new QComboBox(this);
    dockMode_->setObjectName(QStringLiteral("DockModeSelector"));
    dockMode_->setGeometry(130, 170, 170, 25);
    dockMode_->addItems(
        {QStringLiteral("Active Tasks"), QStringLiteral("Completed Task %"), QStringLiteral("Tasks Due Soon")});
    DescribeControl(dockMode_, QStringLiteral("Display in Dock"),
                    QStringLiteral("What the number on Tandrel's launcher icon and in its window counts"));
    connect(dockMode_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // A combo box with nothing chosen signals index -1, which is no choice and is not
        // reported.
        if (index >= 0)
            events_.DockModeChosen(index);
    });

    reminder_ = new QCheckBox(QStringLiteral("Remind me at"), this);
    reminder_->setObjectName(QStringLiteral("ReminderCheckbox"));
    reminder_->setGeometry(20, 201, 110, 22);
    DescribeControl(reminder_, QStringLiteral("Remind me at"),
                    QStringLiteral("Shows a notification each day at this time with the tasks due today and overdue, "
                                   "also when Tandrel is not running"));
    // The signal is clicked, as for the other boxes, so SetReminder ticking this box reports
    // nothing.
    connect(reminder_, &QCheckBox::clicked, this, [this] { events_.ReminderClicked(); });
    reminderTime_ = new QTimeEdit(this);
    reminderTime_->setObjectName(QStringLiteral("ReminderTimeField"));
    reminderTime_->setGeometry(130, 200, 80, 24);
    reminderTime_->setDisplayFormat(QStringLiteral("HH:mm"));
    reminderTime_->setAlignment(Qt::AlignCenter);
    DescribeControl(reminderTime_, QStringLiteral("Reminder time"),
                    QStringLiteral("The time of day the reminder is shown"));
    connect(reminderTime_, &QTimeEdit::timeChanged, this, [this](QTime time) { events_.ReminderTimeChanged(time); });

    AddBox(PreferenceBox::StartAtLogin, "StartAtLoginCheckbox", QStringLiteral("Start at Login"),
           QStringLiteral("Starts Tandrel when you log in to the desktop"), {20, 230, 300, 22});

    auto* closeButton = new QPushButton(QStringLiteral("Close"), this);
    closeButton->setObjectName(QStringLiteral("CloseButton"));
    closeButton->setGeometry(280, 260, 80, 25);
    closeButton->setDefault(true);
    DescribeControl(closeButton, QStringLiteral("Close"),
                    QStringLiteral("Closes the preferences; every change is kept"));
    connect(closeButton, &QPushButton::clicked, this, [this] { events_.CloseClicked(); });
}

PreferencesWindow::~PreferencesWindow() = default;

void PreferencesWindow::AddBox(PreferenceBox box, const char* name, const QString& caption, const QString& description,
                               const QRect& frame)
{
    auto* checkBox = new QCheckBox(caption, this);
    checkBox->setObjectName(QString::fromLatin1(name));
    DescribeControl(checkBox, caption, description);
    checkBox->setGeometry(frame);
    // clicked, not toggled: the program's own settings of the box report nothing.
    connect(checkBox, &QCheckBox::clicked, this, [this, box] { events_.BoxClicked(box); });
    // Each box is stored at its enum value's index. The array holds four, as many boxes as the
    // constructor adds.
    boxes_[int(box)] = checkBox;
}

QCheckBox* PreferencesWindow::Box(PreferenceBox box) const
{
    return boxes_[int(box)];
}

void PreferencesWindow::SetDueDateOffset(int days)
{
    // Signals are blocked so the program's own value does not come back as DueDateOffsetChanged.
    const QSignalBlocker quiet(dueDateOffset_);
    dueDateOffset_->setValue(days);
    // The value is read back from the spinner rather than taken from days, so a clamped value,
    // such as 30 for 45, is what later changes compare with.
    shownOffset_ = dueDateOffset_->value();
}

void PreferencesWindow::SetBoxTicked(PreferenceBox box, bool ticked)
{
    // setChecked emits toggled but not clicked, so no BoxClicked follows.
    Box(box)->setChecked(ticked);
}

void PreferencesWindow::SetDockMode(int index)
{
    const QSignalBlocker quiet(dockMode_);
    // An index outside the three entries clears the choice instead of keeping the old one, so
    // SetDockMode(5) shows nothing.
    dockMode_->setCurrentIndex(index >= 0 && index < dockMode_->count() ? index : -1);
}

void PreferencesWindow::SetReminder(bool on, const QTime& time)
{
    // No blocker is needed here, because only clicked is connected and setChecked does not emit
    // it.
    reminder_->setChecked(on);
    const QSignalBlocker quiet(reminderTime_);
    reminderTime_->setTime(time);
}

void PreferencesWindow::Run()
{
    RunModal();
}

void PreferencesWindow::Close()
{
    EndModal();
}

} // namespace tandrel
