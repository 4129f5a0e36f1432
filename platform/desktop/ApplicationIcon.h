#pragma once

#include <QIcon>

namespace tandrel {

// The installed theme icon when there is one, else the same mark drawn here,
// so that a build run from its folder still has its icon.
QIcon ApplicationIcon();

} // namespace tandrel
