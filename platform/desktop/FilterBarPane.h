#pragma once

#include "platform/interfaces/MainWindowView.h"

#include <QObject>
#include <QPointer>

class QComboBox;
class QLineEdit;
class QToolButton;
class QWidget;

namespace tandrel {

class SearchFields;
class SymbolIcons;

// The search field and the filter bar under it: the three filter segments,
// the value selector and the two toggles.
class FilterBarPane : public QObject, public FilterBarView {
    Q_OBJECT
public:
    FilterBarPane(QWidget* content, MainWindowEvents& events, SearchFields& searchFields, const SymbolIcons& icons);

    void SetFilterValues(const QStringList& values) override;
    QString FilterValueText() const override;
    void SetAttachmentsOnlyShown(bool on) override;
    bool TodaysTasksOn() const override;
    void SetTodaysTasksOn(bool on) override;
    void FocusSearchField() override;

private:
    void BuildSegments(QWidget* content);

    MainWindowEvents& events_;
    QWidget* window_ = nullptr;
    // Shutdown removes the search fields, possibly before this window goes.
    QPointer<QLineEdit> searchField_;
    QComboBox* filterValueSelector_ = nullptr;
    QToolButton* attachmentsOnlyToggle_ = nullptr;
    QToolButton* todaysTasksToggle_ = nullptr;
};

} // namespace tandrel
