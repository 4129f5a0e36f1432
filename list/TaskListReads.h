#pragma once

#include "list/TaskListContent.h"
#include "state/MainWindowContext.h"

#include <functional>
#include <optional>

namespace tandrel {

// Where the window's task list is read off the window's thread. What was
// read arrives later, with a context of its own, unless a newer read of the
// list was asked for first (then only the newest arrives).
class TaskListReads {
public:
    using Arrived = std::function<void(MainWindowContext& context, const std::optional<TaskListContent>& content)>;

    virtual ~TaskListReads() = default;
    virtual void ReadTaskList(TaskListRequest request, Arrived arrived) = 0;
};

} // namespace tandrel
