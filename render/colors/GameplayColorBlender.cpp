// GameplayColorBlender: choosing palettes round the colour circle, the blender table and its event.
#include "render/colors/GameplayColorBlender.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "core/math/MathUtils.h"
#include "engine/ProcessInstance.h"
#include "engine/content/Json.h"
#include "framework/game/GlobalReferences.h"
#include "framework/game/SaveDataLoader.h"
#include "render/colors/GameplayColorResources.h"
#include "render/colors/HueWrap.h"
#include "render/colors/WheelWedgeColorApplier.h"
#include "render/particles/WheelParticleColorsFromBlends.h"

namespace vurn {

namespace {

// Turns a hue, saturation and lightness per note colour kind into a finished colour blend, and
// keeps the blenders in one table found through engine::ProcessInstance. Palettes are resolved by
// name and sorted by hue, shared by the table's copies and prepared by ApplyAllModifications; from
// then on GenerateBlend refills colorBlend after each change of values. Lookups by type and the
// hue offset fetch the table at each call and give null, 0 or nothing while none is installed.
// Setters on a blender only regenerate, and telling listeners is a separate call to
// NoteColorChanged; the global offset announces by itself.
GameplayColorBlender::Table* CurrentTable() { return engine::ProcessInstance<GameplayColorBlender::Table>::Get(); }

// The base blender is a built-in resource the global references name.
class ResourceColorBlenders final : public IGameplayColorBlenders {
public:
    // The table travels as shared_ptr<void>, whose control block still destroys it as a Table.
    // When the resource is missing the result is null and no table is installed.
    std::shared_ptr<void> CreateColorBlenders(const GlobalReferences& references) override {
        GameplayColorBlender* base = GameplayColorResources::LoadBlender(references.baseGameplayColorBlender);
        if (!base) return nullptr;
        return GameplayColorBlender::CreateColorBlenders(*base);
    }
};

// The stored note colours reach the table's blenders by colour type.
class TableNoteColorBlenders final : public INoteColorBlenders {
public:
    // With no table or an out-of-range type the values are dropped. Listeners hear nothing until
    // NoteColorChanged follows.
    void SetHSL(int noteColorType, float hue, float saturation, float lightness) override {
        if (GameplayColorBlender* blender =
                GameplayColorBlender::ColorBlenderForNoteColorType(static_cast<NoteColorType>(noteColorType)))
            blender->SetHSL(hue, saturation, lightness);
    }
    void NoteColorChanged(int noteColorType) override {
        GameplayColorBlender::NoteColorChanged(static_cast<NoteColorType>(noteColorType));
    }
};

} // namespace

void GameplayColorBlender::InstallGlobalReferencesMaker() {
    static const auto maker = std::make_shared<ResourceColorBlenders>();
    engine::ProcessInstance<IGameplayColorBlenders>::Install(maker);
    static const auto noteColors = std::make_shared<TableNoteColorBlenders>();
    engine::ProcessInstance<INoteColorBlenders>::Install(noteColors);
    // The wheel's own particles follow the same blends.
    WheelParticleColorsFromBlends::Install();
    WheelWedgeColorApplier::InstallWedgeColoring();
    // References installed before the maker get their table here; the check on
    // gameplayColorBlenders keeps a second call from replacing an existing one.
    if (GlobalReferences* references = GlobalReferences::Instance(); references && !references->gameplayColorBlenders)
        references->gameplayColorBlenders = maker->CreateColorBlenders(*references);
}

GameplayColorBlender* GameplayColorBlender::ColorBlenderForNoteColorType(NoteColorType type) {
    Table* table = CurrentTable();
    const int index = static_cast<int>(type);
    if (!table || index < 0 || index >= kNoteColorTypeCount) return nullptr;
    return table->blenders[static_cast<std::size_t>(index)].get();
}

std::shared_ptr<GameplayColorBlender::Table> GameplayColorBlender::CreateColorBlenders(const GameplayColorBlender& base) {
    auto table = std::make_shared<Table>();
    // Copies start unable to generate, so values can be set directly below without filling a blend
    // from unprepared palettes.
    for (std::size_t i = 0; i < table->blenders.size(); ++i) table->blenders[i] = base.Copy();
    GameplayColorBlender& defaultBlender = *table->blenders[static_cast<std::size_t>(NoteColorType::Default)];
    defaultBlender.hue = 0.0f;
    defaultBlender.saturation = 0.0f;
    defaultBlender.lightness = 1.0f;
    // Installed first, so generating already sees the table's hue offset.
    engine::ProcessInstance<Table>::Install(table);
    // The blenders share palettes, so each palette is prepared once per blender; the repeats
    // recompute the same colours but do not load its textures again.
    for (auto& blender : table->blenders) blender->ApplyAllModifications();
    return table;
}

float GameplayColorBlender::GlobalHueOffset() {
    const Table* table = CurrentTable();
    return table ? table->globalHueOffset : 0.0f;
}

void GameplayColorBlender::GlobalHueOffset(float value) {
    Table* table = CurrentTable();
    if (!table) return;
    // Compared after wrapping: 1.25 is no change when 0.25 is already set.
    const float wrapped = RepeatHue(value);
    if (wrapped == table->globalHueOffset) return;
    table->globalHueOffset = wrapped;
    // All blends are refilled before the first event, so a listener for one type can read another
    // type's blend and find the new colours.
    for (auto& blender : table->blenders)
        if (blender) blender->GenerateBlend();
    for (int type = 0; type < kNoteColorTypeCount; ++type) NoteColorChanged(static_cast<NoteColorType>(type));
}

engine::Event<NoteColorType>& GameplayColorBlender::OnNoteColorChanged() {
    // Subscribers hold scoped subscriptions, so the event outlives none of them.
    static engine::Event<NoteColorType> event;
    return event;
}

// All three values are set before a single regeneration, so no blend mixes old and new ones. A hue
// outside the circle is still wrapped in GenerateBlend.
void GameplayColorBlender::SetHSL(float hueValue, float saturationValue, float lightnessValue) {
    hue = hueValue;
    saturation = saturationValue;
    lightness = lightnessValue;
    GenerateBlend();
}

void GameplayColorBlender::Hue(float value) {
    hue = MathUtils::Clamp01(value);
    GenerateBlend();
}

void GameplayColorBlender::Saturation(float value) {
    saturation = MathUtils::Clamp01(value);
    GenerateBlend();
}

void GameplayColorBlender::Lightness(float value) {
    lightness = MathUtils::Clamp01(value);
    GenerateBlend();
}

// Palettes come first because the blend reads the colours and textures they compute. The flag
// stays true afterwards, so later setters regenerate at once.
void GameplayColorBlender::ApplyAllModifications() {
    for (auto& palette : colorPalettes)
        if (GameplayColorPalette* p = palette.Get()) p->ApplyModifications(true);
    for (auto* neutral : {&neutralSet.blackPalette, &neutralSet.whitePalette, &neutralSet.greyPalette})
        if (GameplayColorPalette* p = neutral->Get()) p->ApplyModifications(true);
    _canGenerateBlend = true;
    GenerateBlend();
}

void GameplayColorBlender::GenerateBlend() {
    if (!_canGenerateBlend) return;
    GameplayColorPalette* a = nullptr;
    GameplayColorPalette* b = nullptr;
    // The offset is added before wrapping: hue 0.9 with offset 0.3 gives 1.2, which wraps to 0.2,
    // or 72 degrees. Without a pair of palettes colorBlend keeps its last contents.
    const float mix = GetBlend(RepeatHue(hue + GlobalHueOffset()), a, b);
    if (a && b) colorBlend.FillFromTargets(*a, *b, mix, saturation, lightness, neutralSet);
}

float GameplayColorBlender::GetBlend(float hueValue, GameplayColorPalette*& targetA,
                                     GameplayColorPalette*& targetB) const {
    targetA = targetB = nullptr;
    const int count = static_cast<int>(colorPalettes.size());
    if (count < 2) return 0.0f;
    // A hue just under 1 can round up to 360: 0.999 gives 359.64. From a last palette at 300 that
    // is a distance of 60 and a full mix to a first palette at 0.
    const int degrees = MathUtils::RoundToInt(hueValue * 360.0f);
    // Plain distance, not round the circle; the earlier (lower) palette wins a tie.
    int best = INT_MAX;
    int index = -1;
    for (int i = 0; i < count; ++i) {
        const GameplayColorPalette* palette = colorPalettes[static_cast<std::size_t>(i)].Get();
        if (!palette) continue;
        const int d = degrees - palette->pretendToBeHue;
        if (std::abs(d) < std::abs(best)) {
            index = i;
            best = d;
        }
    }
    if (index < 0) return 0.0f;
    // The sign of best tells on which side of A the hue lies; the partner is the list neighbour on
    // that side, wrapping at the ends, which relies on the sorted order. An exact hit pairs A with
    // itself.
    const int partner = best < 0 ? (index == 0 ? count - 1 : index - 1)
                        : best > 0 ? (index == count - 1 ? 0 : index + 1)
                                   : index;
    targetA = colorPalettes[static_cast<std::size_t>(index)].Get();
    targetB = colorPalettes[static_cast<std::size_t>(partner)].Get();
    if (!targetA || !targetB) return 0.0f;
    // The span in the direction the hue lies from A, within one turn.
    int span = targetB->pretendToBeHue - targetA->pretendToBeHue;
    // With palettes at 0, 120 and 240 and a hue of 350, A is 240 with best 110 and B is 0; the
    // span -240 becomes 120 and the mix 0.92. With palettes at 30 and 330 and a hue of 10, best is
    // -20, the span 300 becomes -60 and the mix 0.33.
    if (best > 0 && span < 0) span += 360;
    if (best < 0 && span > 0) span -= 360;
    // An exact hit, or two palettes at the same hue, has span 0; the check avoids dividing by it
    // and gives A alone.
    return std::abs(span) >= 1 ? static_cast<float>(best) / static_cast<float>(span) : 0.0f;
}

bool GameplayColorBlender::ResolvePalettes() {
    bool all = true;
    colorPalettes.clear();
    for (const std::string& name : colorPaletteNames) {
        GameplayColorPalette* palette = GameplayColorResources::LoadPalette(name);
        // The load stands before the &&, so the remaining names are still tried after a failure; a
        // missing palette keeps a null entry.
        all = all && palette;
        colorPalettes.emplace_back(palette);
    }
    auto resolve = [&all](const std::string& name) {
        GameplayColorPalette* palette = GameplayColorResources::LoadPalette(name);
        all = all && palette;
        return engine::Handle<GameplayColorPalette>(palette);
    };
    neutralSet.blackPalette = resolve(neutralSetNames.blackPalette);
    neutralSet.whitePalette = resolve(neutralSetNames.whitePalette);
    neutralSet.greyPalette = resolve(neutralSetNames.greyPalette);
    OnStoredValuesLoaded();
    return all;
}

void GameplayColorBlender::OnStoredValuesLoaded() {
    // GetBlend takes list neighbours as neighbours on the circle, so the list must be sorted again
    // whenever its palettes change. Two missing entries compare as equal, which keeps this a valid
    // strict ordering.
    std::stable_sort(colorPalettes.begin(), colorPalettes.end(),
                     [](const engine::Handle<GameplayColorPalette>& x, const engine::Handle<GameplayColorPalette>& y) {
                         const GameplayColorPalette* a = x.Get();
                         const GameplayColorPalette* b = y.Get();
                         if (!a || !b) return a && !b;
                         return a->pretendToBeHue < b->pretendToBeHue;
                     });
    GenerateBlend();
}

// Handles are copied, not palettes. _canGenerateBlend is left false, so the copy shows the
// original's colours until ApplyAllModifications runs on it.
std::unique_ptr<GameplayColorBlender> GameplayColorBlender::Copy() const {
    auto copy = std::make_unique<GameplayColorBlender>();
    copy->SetName(GetName());
    copy->colorPalettes = colorPalettes;
    copy->neutralSet = neutralSet;
    copy->colorPaletteNames = colorPaletteNames;
    copy->neutralSetNames = neutralSetNames;
    copy->hue = hue;
    copy->saturation = saturation;
    copy->lightness = lightness;
    copy->colorBlend = colorBlend;
    copy->OnStoredValuesLoaded();
    return copy;
}

void GameplayColorBlender::NeutralSetNames::DescribeFields(engine::FieldList<NeutralSetNames>& f) {
    f.Add("blackPalette", &NeutralSetNames::blackPalette);
    f.Add("whitePalette", &NeutralSetNames::whitePalette);
    f.Add("greyPalette", &NeutralSetNames::greyPalette);
}

// Only names and settings are stored; ResolvePalettes finds the palettes again and
// ApplyAllModifications refills the blend.
void GameplayColorBlender::DescribeFields(engine::FieldList<GameplayColorBlender>& f) {
    f.Base<engine::Asset>();
    f.Add("colorPaletteNames", &GameplayColorBlender::colorPaletteNames);
    f.Add("neutralSetNames", &GameplayColorBlender::neutralSetNames);
    f.Add("hue", &GameplayColorBlender::hue);
    f.Add("saturation", &GameplayColorBlender::saturation);
    f.Add("lightness", &GameplayColorBlender::lightness);
}

} // namespace vurn
