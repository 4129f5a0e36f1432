#pragma once

#include "platform/interfaces/EditorView.h"

#include <type_traits>

namespace tandrel {

// Shows one of the editor's fields changed and leaves the others as they are.
template <typename Value>
void ShowField(EditorView& editor, Value EditorFields::*field, const std::type_identity_t<Value>& value)
{
    EditorFields fields = editor.Fields();
    fields.*field = value;
    editor.ShowFields(fields);
}

} // namespace tandrel
