#pragma once
// The stored-settings loader system and its settings: once the game is up it
// reads the command line, sets the mixer's volumes from the stored ones,
// applies the graphics level, records which builds have run, and gives the
// note colour blenders the stored note colours.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/SeamRegistry.h"
#include "engine/scene/Event.h"
#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// Rendering's note colour blenders; colour types are the chart's NoteColorType numbers.
class INoteColorBlenders {
public:
    virtual ~INoteColorBlenders() = default;
    virtual void SetHSL(int noteColorType, float hue, float saturation, float lightness) {
        static_cast<void>(noteColorType), static_cast<void>(hue), static_cast<void>(saturation),
            static_cast<void>(lightness);
    }
    virtual void NoteColorChanged(int noteColorType) { static_cast<void>(noteColorType); }
};

inline const bool kNoteColorBlendersSeam = engine::RegisterSeam<INoteColorBlenders>(
    "INoteColorBlenders", "framework/game/SaveDataLoader.h", "rendering's note colour blenders",
    "the stored note colours are not shown");

// Settings of the stored-settings loader (no fields of its own).
class SaveDataLoaderSettings : public GameSettingsFromTemplate {
public:
    static void DescribeFields(engine::FieldList<SaveDataLoaderSettings>& f) { f.Base<GameSettingsFromTemplate>(); }
};

// One shared reference; a new game (made once per run) starts it afresh.
class SaveDataLoaderSettingsAssetReference : public GameSettingsFromTemplateAssetReference<SaveDataLoaderSettings> {
public:
    SaveDataLoaderSettingsAssetReference() : GameSettingsFromTemplateAssetReference<SaveDataLoaderSettings>("Save Data Loader Settings") {}

    static std::shared_ptr<SaveDataLoaderSettingsAssetReference>& settingsAssetReference() {
        static std::shared_ptr<SaveDataLoaderSettingsAssetReference> shared = std::make_shared<SaveDataLoaderSettingsAssetReference>();
        return shared;
    }
};

namespace detail {
inline const engine::RegisterType<SaveDataLoaderSettings, GameSettingsFromTemplate> saveDataLoaderSettingsRegistration{"vurn::SaveDataLoaderSettings"};
inline const engine::RegisterType<SaveDataLoaderSettingsAssetReference, AssetReference<>> saveDataLoaderSettingsAssetReferenceRegistration{"vurn::SaveDataLoaderSettingsAssetReference"};
} // namespace detail

class SaveDataLoader : public SettingsOnlyGameSystem<SaveDataLoaderSettings, SaveDataLoaderSettingsAssetReference> {
public:
    SaveDataLoader();

    engine::Handle<SaveDataLoaderSettings>& settings = loadedSettings;
    // The stored settings have been applied.
    bool dataLoaded = false;

    // The build that ran last on this install before this run; 0 when none.
    static int PreviousBuildNumberWas;

    void Init(IGameSettings* gameSettings) override;
    // Applies the graphics level, then the stored settings until they are in.
    void UpdateInitialised() override;

    // Whether the graphics level can be applied: the graphics quality collection exists.
    static bool CanApplyGraphicsSettings();
    static void ApplyGraphicsLevel();
    static void UpdateUseAltNote();
    // "-disableWacom", exactly, anywhere on the command line turns pen-tablet input off.
    static void ProcessCommandLineArguments(const std::vector<std::string>& args);
    static void ProcessCommandLineArguments();

    // Waits for the global references, the mixer settings and the graphics
    // quality collection; then applies everything once.
    bool TryAndLoadData();
    // The stored hues on the note colour blenders (once all game scenes are active).
    static void ApplyNoteColors();

protected:
    std::shared_ptr<IGameSettingsAssetReference> SettingsRef() override {
        return SaveDataLoaderSettingsAssetReference::settingsAssetReference();
    }

private:
    static void ApplyVolumes();
    static void RecordBuildNumbers();

    engine::EventSubscription allScenesActivated;
};

inline int SaveDataLoader::PreviousBuildNumberWas = 0;

} // namespace vurn
