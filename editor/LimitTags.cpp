#include "editor/LimitTags.h"

#include "editor/TagTokens.h"
#include "platform/EditorView.h"

namespace tandrel {

void LimitTags(MainWindowContext& context)
{
    if (const auto limited = LimitedTagTokens(context.editor.TagTokens()))
        context.editor.SetTagTokens(*limited);
}

} // namespace tandrel
