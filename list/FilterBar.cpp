/*
 * Handles the filter bar's events. Each one changes the filter kind, the filter value, the
 * attachments switch or the search text, then refills the task list through RefreshTaskList, which
 * takes the current project and the attachments switch from the state. The filter value and the
 * search text are kept in no state here; they travel only in the TaskListFilters of one refresh.
 */
#include "list/FilterBar.h"

#include "list/FilterValues.h"
#include "list/RefreshTaskList.h"
#include "platform/interfaces/FilterBarView.h"

namespace tandrel {

void FillFilterValues(MainWindowContext& context, FilterKind kind)
{
    // If the database cannot be opened, the bar is offered "All" alone.
    context.filterBar.SetFilterValues(FilterValues(context.store.Open(), kind));
}

void FilterSegmentChosen(MainWindowContext& context, int segment)
{
    // The segment's position is cast to the FilterKind, so the bar's segments must keep the enum's
    // order.
    context.state.FilterKind = static_cast<FilterKind>(segment);
    FillFilterValues(context, context.state.FilterKind);
    RefreshTaskList(context);
}

void FilterValueChosen(MainWindowContext& context)
{
    RefreshTaskList(context);
    // "All" in any letter case needs no clearing: the query leaves such a filter out.
    const QString value = context.filterBar.FilterValueText().trimmed();
    // Only the field of the current kind is set; the others stay empty.
    TaskListFilters filters;
    switch (context.state.FilterKind) {
    case FilterKind::Status:
        filters.statusFilter = value;
        break;
    case FilterKind::Priority:
        filters.priorityFilter = value;
        break;
    case FilterKind::Tag:
        filters.tagFilter = value;
        break;
    }
    RefreshTaskList(context, filters);
}

void AttachmentsOnlyToggled(MainWindowContext& context)
{
    // The state flips first and the bar is set from it, so the bar always shows the state.
    context.state.AttachmentsOnly = !context.state.AttachmentsOnly;
    context.filterBar.SetAttachmentsOnlyShown(context.state.AttachmentsOnly);
    RefreshTaskList(context);
}

void SearchTextChanged(MainWindowContext& context, const QString& text)
{
    // This is a fresh TaskListFilters, so the refresh carries the search text and no status,
    // priority or tag value.
    TaskListFilters filters;
    filters.searchText = text.trimmed();
    RefreshTaskList(context, filters);
}

} // namespace tandrel
