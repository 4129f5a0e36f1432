/*
 * Rewrites the tags field only when LimitedTagTokens returns a shortened value, otherwise leaving
 * it as typed.
 */
#include "editor/LimitTags.h"

#include "editor/ShowField.h"
#include "editor/TagTokens.h"

namespace tandrel {

void LimitTags(MainWindowContext& context)
{
    if (const auto limited = LimitedTagTokens(context.editor.Fields().tags))
        ShowField(context.editor, &EditorFields::tags, *limited);
}

} // namespace tandrel
