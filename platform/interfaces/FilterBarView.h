#pragma once

#include <QString>
#include <QStringList>

namespace tandrel {

// The filter bar, its two toggles and the search field.
class FilterBarView {
public:
    virtual ~FilterBarView() = default;
    virtual void SetFilterValues(const QStringList& values) = 0;
    virtual QString FilterValueText() const = 0;
    virtual void SetAttachmentsOnlyShown(bool on) = 0;
    virtual bool TodaysTasksOn() const = 0;
    virtual void SetTodaysTasksOn(bool on) = 0;
    virtual void FocusSearchField() = 0;
};

} // namespace tandrel
