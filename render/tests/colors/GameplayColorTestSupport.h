#pragma once
// Palettes and blenders made in code for the colour tests.
#include <initializer_list>
#include <memory>
#include <ostream>

#include "engine/ProcessInstance.h"
#include "framework/game/SaveDataLoader.h"
#include "engine/math/Gradient.h"
#include "engine/scene/GameObject.h"
#include "engine/testing/SceneTest.h"
#include "render/colors/GameplayColorBlender.h"
#include "render/colors/GameplayColorPalette.h"

namespace engine {
inline void PrintTo(const Color& c, std::ostream* os) { *os << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
} // namespace engine

namespace vurn::rendertest {

// A palette on a new object with `slots` modifiers; slot 1 darkens by 0.25 so slots differ.
inline GameplayColorPalette* MakePalette(GameplayColorPaletteType type, int pretendToBeHue, int actualHue,
                                         int slots = kGameplayColorTypeCount) {
    auto* palette = engine::GameObject::Create("Palette")->AddComponent<GameplayColorPalette>();
    palette->paletteType = type;
    palette->pretendToBeHue = pretendToBeHue;
    palette->actualHue = actualHue;
    palette->colorModifiers.resize(static_cast<std::size_t>(slots));
    if (slots > 1) {
        ColorModification darker;
        darker.lightnessOffset = -0.25f;
        palette->colorModifiers[1] = darker;
    }
    return palette;
}

inline GameplayColorPalette* Hue(int degrees) { return MakePalette(GameplayColorPaletteType::Hue, degrees, degrees); }

// A blender over hue palettes at these places with a complete neutral set.
inline std::unique_ptr<GameplayColorBlender> MakeBlender(std::initializer_list<int> hues) {
    auto blender = std::make_unique<GameplayColorBlender>();
    for (int h : hues) blender->colorPalettes.emplace_back(Hue(h));
    blender->neutralSet.greyPalette = MakePalette(GameplayColorPaletteType::Grey, 0, 0);
    blender->neutralSet.whitePalette = MakePalette(GameplayColorPaletteType::White, 0, 0);
    blender->neutralSet.blackPalette = MakePalette(GameplayColorPaletteType::Black, 0, 0);
    blender->OnStoredValuesLoaded();
    return blender;
}

// A gradient of one colour throughout.
inline engine::Gradient Solid(engine::Color c) {
    engine::Gradient g;
    g.SetKeys({{c, 0.0f}}, {{1.0f, 0.0f}});
    return g;
}

// Palettes on objects of a fresh scene; the blender table is removed after each test.
class GameplayColorTest : public engine::testing::SceneTest {
protected:
    void TearDown() override {
        engine::ProcessInstance<GameplayColorBlender::Table>::Clear();
        engine::ProcessInstance<INoteColorBlenders>::Clear();
        SceneTest::TearDown();
    }
};

} // namespace vurn::rendertest
