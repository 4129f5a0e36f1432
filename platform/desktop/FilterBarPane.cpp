/*
 * Builds the search field, the three filter segments, the value selector and the two toggles at
 * fixed places on the content widget. Each thing a person does there goes to MainWindowEvents. The
 * program's answers come back through the FilterBarView setters. What the toggles show is set only
 * through those setters.
 */
#include "platform/desktop/FilterBarPane.h"

#include "platform/desktop/PaneControls.h"
#include "platform/desktop/SearchFields.h"
#include "platform/desktop/SymbolIcons.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace tandrel {

namespace {

// In content coordinates: 20 across, 52 down, 304 wide and 26 high.
const QRect SearchFieldFrame(20, 52, 304, 26);

} // namespace

FilterBarPane::FilterBarPane(QWidget* content, MainWindowEvents& events, SearchFields& searchFields,
                             const SymbolIcons& icons)
    : events_(events)
    , window_(content->window())
{
    // SearchFields makes and keeps the field, so searchField_ is only watched here; every text
    // change is reported at once.
    searchField_ = searchFields.CreateSearchField(content, SearchFieldFrame,
                                                  [this](const QString& text) { events_.SearchTextChanged(text); });
    searchField_->setObjectName(QStringLiteral("SearchField"));

    BuildSegments(content);

    // The caption sits between the search field and the segments below it.
    AddLabel(content, QStringLiteral("Filter by..."), {22, 82, 200, 24})->setFont(FontOfSize(12));

    filterValueSelector_ = new QComboBox(content);
    filterValueSelector_->setObjectName(QStringLiteral("FilterValueSelector"));
    filterValueSelector_->setGeometry(20, 130, 160, 24);
    // activated comes only from a person's choice, not from SetFilterValues, so refilling the list
    // reports nothing.
    connect(filterValueSelector_, &QComboBox::activated, this,
            [this] { events_.CommandChosen(Command::FilterValueChosen); });

    const auto addToggle
        = [this, content, &icons](const char* name, Symbol symbol, const QRect& frame, Command command) {
              auto* toggle = new QToolButton(content);
              toggle->setObjectName(QString::fromLatin1(name));
              toggle->setGeometry(frame);
              toggle->setIcon(icons.Icon(symbol));
              toggle->setCheckable(true);
              // What a toggle shows is the program's state, set through the view; a click only asks for the change.
              connect(toggle, &QToolButton::clicked, this, [this, toggle, command] {
                  // clicked arrives after the button has already flipped itself, so this flips it
                  // back; it changes only when the program calls SetAttachmentsOnlyShown or
                  // SetTodaysTasksOn.
                  toggle->setChecked(!toggle->isChecked());
                  events_.CommandChosen(command);
              });
              return toggle;
          };
    // The toggles sit side by side right of the selector, 40 wide with 10 between.
    attachmentsOnlyToggle_
        = addToggle("AttachmentsOnlyToggle", Symbol::Paperclip, {186, 130, 40, 24}, Command::AttachmentsOnlyToggle);
    todaysTasksToggle_
        = addToggle("TodaysTasksToggle", Symbol::PlusCircle, {236, 130, 40, 24}, Command::TodaysTasksToggle);
}

void FilterBarPane::BuildSegments(QWidget* content)
{
    // The three buttons fill this 300-wide strip evenly through their expanding size policy, about
    // 100 each with no gaps, so they read as one control.
    auto* segments = new QWidget(content);
    segments->setObjectName(QStringLiteral("FilterSegments"));
    segments->setGeometry(20, 100, 300, 24);
    auto* segmentsLayout = new QHBoxLayout(segments);
    segmentsLayout->setContentsMargins(0, 0, 0, 0);
    segmentsLayout->setSpacing(0);
    // A button group is exclusive by default, so exactly one segment stays checked; each one's id
    // is its index, and Status starts checked.
    auto* filterSegments = new QButtonGroup(segments);
    const QStringList captions = {QStringLiteral("Status"), QStringLiteral("Priority"), QStringLiteral("Tag")};
    for (int index = 0; index < captions.size(); ++index) {
        auto* segment = new QToolButton(segments);
        segment->setText(captions[index]);
        segment->setObjectName(captions[index] + QStringLiteral("Segment"));
        segment->setCheckable(true);
        segment->setChecked(index == 0);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
        segmentsLayout->addWidget(segment);
        filterSegments->addButton(segment, index);
    }
    // The index follows captions: 0 Status, 1 Priority, 2 Tag.
    connect(filterSegments, &QButtonGroup::idClicked, this, [this](int index) { events_.FilterSegmentChosen(index); });
}

void FilterBarPane::SetFilterValues(const QStringList& values)
{
    filterValueSelector_->clear();
    filterValueSelector_->addItems(values);
    // With an empty list there is no item to select, and FilterValueText then gives empty text.
    filterValueSelector_->setCurrentIndex(0);
}

QString FilterBarPane::FilterValueText() const
{
    return filterValueSelector_->currentText();
}

void FilterBarPane::SetAttachmentsOnlyShown(bool on)
{
    // setChecked emits no clicked, so setting the shown state reports nothing back.
    attachmentsOnlyToggle_->setChecked(on);
}

bool FilterBarPane::TodaysTasksOn() const
{
    return todaysTasksToggle_->isChecked();
}

void FilterBarPane::SetTodaysTasksOn(bool on)
{
    todaysTasksToggle_->setChecked(on);
}

void FilterBarPane::FocusSearchField()
{
    // The window is raised and activated first, because focus set in an inactive window does not
    // reach the keyboard.
    window_->raise();
    window_->activateWindow();
    // Entered from the keyboard, the field selects its text for a new search.
    if (searchField_)
        searchField_->setFocus(Qt::ShortcutFocusReason);
}

} // namespace tandrel
