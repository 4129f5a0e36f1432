#pragma once

namespace tandrel {

// The ways the share button's menu offers to pass a task's share text on.
enum class ShareChoice { None, CopyText, SendByMail };

} // namespace tandrel
