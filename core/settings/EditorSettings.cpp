// The editor settings in force.
#include "core/settings/EditorSettings.h"

namespace vurn {

// Resolves the settings anew on each Instance call, so a kept reference does not follow an
// override installed later.
EditorSettings& EditorSettings::DefaultsInstance() {
    static EditorSettings defaults;
    return defaults;
}

IEditorSettings& EditorSettings::Instance() {
    if (IEditorSettings* installed = engine::ProcessInstance<IEditorSettings>::Get()) return *installed;
    return DefaultsInstance();
}

} // namespace vurn
