/*
 * Rewrites the tag field only when LimitedTagTokens reports tokens over the count or length
 * limits.
 */
#include "editor/TagsField.h"

#include "editor/TagTokens.h"
#include "platform/EditorView.h"

namespace tandrel {

void TagsChanged(MainWindowContext& context)
{
    if (const auto limited = LimitedTagTokens(context.editor.TagTokens()))
        context.editor.SetTagTokens(*limited);
}

} // namespace tandrel
