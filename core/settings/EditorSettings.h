#pragma once
// The switches other layers ask before editor-dependent work, with their fixed
// values in a build.
#include "engine/ProcessInstance.h"

namespace vurn {

class IEditorSettings {
public:
    virtual ~IEditorSettings() = default;
    virtual bool AllowQelmoLogin() = 0;
    virtual bool StreamFromAssetBundles() = 0;
    virtual bool DoMeshWrapInstantly() = 0;
    virtual bool PreviewSelectedLighting() = 0;
    virtual bool DisableTutorials() = 0;
    virtual bool FixUpAssetBundles() = 0;
    virtual bool PauseGameOnFocusLost() = 0;
    virtual bool AllowBackgroundTemplateSelection() = 0;
    virtual bool InstantiateBackgroundsAsTemplates() = 0;
    virtual bool ForceNoInstancing() = 0;
};

// The build's values. There is no authoring editor in this program.
class EditorSettings : public IEditorSettings {
public:
    static constexpr bool IsEditor = false;
    static constexpr bool IsBuild = true;

    // The settings in force: an override installed through
    // engine::ProcessInstance<IEditorSettings> (tests install one), else the
    // one lazily made EditorSettings.
    static IEditorSettings& Instance();
    static EditorSettings& DefaultsInstance();

    bool AllowQelmoLogin() override { return true; }
    bool StreamFromAssetBundles() override { return true; }
    bool DoMeshWrapInstantly() override { return false; }
    bool PreviewSelectedLighting() override { return false; }
    bool DisableTutorials() override { return false; }
    bool FixUpAssetBundles() override { return false; }
    bool PauseGameOnFocusLost() override { return true; }
    bool AllowBackgroundTemplateSelection() override { return false; }
    bool InstantiateBackgroundsAsTemplates() override { return false; }
    bool ForceNoInstancing() override { return false; }
};

} // namespace vurn
