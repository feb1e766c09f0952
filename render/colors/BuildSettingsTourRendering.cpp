// BuildSettingsTourRendering: the tour build settings' values of rendering's types.
#include "render/colors/BuildSettingsTourRendering.h"

#include <memory>
#include <string>

#include "engine/Log.h"
#include "engine/ProcessInstance.h"
#include "engine/content/Json.h"
#include "engine/content/JsonTraits.h"
#include "framework/assets/AssetReferenceHelpers.h"
#include "framework/game/BuildSettingsSystem.h"
#include "render/colors/MenuColors.h"
#include "render/notes/NoteRenderer.h"
#include "render/notes/NoteRenderingSettings.h"

namespace vurn {

namespace {

// Links the tour build settings to the renderer. Typed gradient values are stored in a
// LayerTypedValue as JSON through Author and read back through ReadAuthored, while note colour
// requests arrive through INoteRenderingColors once Install has put the single instance in the
// process slot. Those requests reach their sets through GetNoteRenderingProperties, which takes
// them from the installed NoteRenderingSettings and not from the tour settings passed in.
template <class T>
T ReadAuthored(const engine::Json& authored, const char* what) {
    T value{};
    // Null JSON means nothing was authored and gives the default silently; only a value that is
    // present but does not read is logged.
    if (authored.is_null()) return value;
    engine::JsonReadContext context;
    if (!engine::FromJsonOverwrite(authored, value, context)) {
        engine::Log::Error(std::string("Tour settings: the ") + what + " do not read (" + context.FullError() +
                           "); they are left out");
        // A fresh T and not `value`, since a failed overwrite may already have written some of its
        // fields.
        return T{};
    }
    return value;
}

// Stores the JSON form, so a value set from code takes the same reading path in Gradient and
// Gradients as an authored one.
template <class T>
void Author(LayerTypedValue& value, const T& typed) {
    engine::JsonWriteContext context;
    value.SetAuthored(engine::ToJsonValue(typed, context));
}

} // namespace

void BuildSettingsTourRendering::Install() {
    // The slot holds it weakly: the one instance lives for the process.
    static const std::shared_ptr<INoteRenderingColors> installed = std::make_shared<BuildSettingsTourRendering>();
    // Compared by address: a repeated call changes nothing while this instance holds the slot.
    if (engine::ProcessInstance<INoteRenderingColors>::Get() != installed.get())
        engine::ProcessInstance<INoteRenderingColors>::Install(installed);
}

MenuColors* BuildSettingsTourRendering::GetMenuColors(BuildSettingsTour* settings) {
    if (!settings || !AssetReferenceHelpers::HasAsset(&settings->menuColors)) return nullptr;
    engine::Object* loaded = nullptr;
    if (!AssetReferenceHelpers::TryGetLoadedAsset(&settings->menuColors, loaded, true)) return nullptr;
    // The asset arrives as a plain engine::Object, so one of another type gives null here, just
    // like one that is not loaded.
    return dynamic_cast<MenuColors*>(loaded);
}

const GradientEffectColors& BuildSettingsTourRendering::Gradient(const LayerTypedValue& value) {
    return value.Resolve<GradientEffectColors>(
        [](const engine::Json& authored) { return ReadAuthored<GradientEffectColors>(authored, "gradient colours"); });
}

// The list is read as one value: an entry that makes the read fail empties the whole list and is
// not skipped on its own.
const std::vector<GradientEffectColors>& BuildSettingsTourRendering::Gradients(const LayerTypedValue& value) {
    return value.Resolve<std::vector<GradientEffectColors>>([](const engine::Json& authored) {
        return ReadAuthored<std::vector<GradientEffectColors>>(authored, "gradient colour list");
    });
}

void BuildSettingsTourRendering::SetGradient(LayerTypedValue& value, const GradientEffectColors& colors) {
    Author(value, colors);
}

void BuildSettingsTourRendering::SetGradients(LayerTypedValue& value, const std::vector<GradientEffectColors>& colors) {
    Author(value, colors);
}

// `settings` only decides whether the warning is logged. The result points into the installed
// instance, so a change made through it changes the installed set itself.
NoteRenderingProperties* BuildSettingsTourRendering::GetNoteRenderingProperties(BuildSettingsTour& settings, bool invalid) {
    const LayerTypedValue& authored = invalid ? settings.invalidNoteRenderingProperties : settings.noteRenderingProperties;
    // Said once per authored value: the meshes such a set would name are the renderer's own.
    authored.Resolve<bool>([](const engine::Json& json) {
        if (!json.is_null())
            engine::Log::Warning("Tour settings: authored note rendering sets are not read; the built-in note meshes draw");
        return true;
    });
    NoteRenderingSettings* installed = NoteRenderingSettings::Instance();
    if (!installed) return nullptr;
    return invalid ? &installed->invalidNoteRenderingProperties : &installed->noteRenderingProperties;
}

// The colour type crosses the interface as an int and is cast back unchecked. Each set is tested
// on its own, so nothing happens while no settings are installed.
void BuildSettingsTourRendering::UpdateNoteRenderingColors(BuildSettingsTour& settings, int noteColorType) {
    const NoteColorType type = static_cast<NoteColorType>(noteColorType);
    if (NoteRenderingProperties* set = GetNoteRenderingProperties(settings, false)) set->UpdateNoteColor(type);
    if (NoteRenderingProperties* set = GetNoteRenderingProperties(settings, true)) set->UpdateNoteColor(type);
}

// The cache belongs to the NoteRenderer class and not to one tour's settings, so clearing a colour
// type affects its other users too.
void BuildSettingsTourRendering::ClearNoteMeshCache(int noteColorType) {
    NoteRenderer::ClearCache(static_cast<NoteColorType>(noteColorType));
}

} // namespace vurn
