#include "editor/TagsField.h"

#include "editor/TagTokens.h"
#include "platform/MainWindowView.h"

namespace tandrel {

void TagsChanged(MainWindowContext& context)
{
    if (const auto limited = LimitedTagTokens(context.view.TagTokens()))
        context.view.SetTagTokens(*limited);
}

} // namespace tandrel
