#pragma once

namespace tandrel {

// What the filter bar's values filter the list by; each is the number of its
// segment in the filter bar.
enum class FilterKind { Status = 0, Priority = 1, Tag = 2 };

} // namespace tandrel
