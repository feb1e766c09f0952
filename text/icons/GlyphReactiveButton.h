#pragma once
// Shows the last controller's button picture for a command next to an
// interface button or toggle, and presses it when that button goes down.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/Fwd.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "framework/Fwd.h"
#include "input/Fwd.h"
#include "input/InputCommands.h"

namespace vurn {

class GlyphReactiveButton : public engine::MonoBehaviour {
public:
    using ActionSets = input_commands::ActionSets;
    using VurnCommands = input_commands::VurnCommands;
    // The side of a glyph without full extents, in interface units, at scale 1.
    static constexpr float kGlyphSize = 25.6f;
    static constexpr int kPictureSize = 64;

    ActionSets actionSet = ActionSets::Menu;
    VurnCommands vurnCommand = VurnCommands::Submit;
    bool alwaysAcceptCommand = false;
    float glyphScale = 1.0f;
    bool useFullExtents = false;
    engine::Vector3 positionOffset;
    bool overrideSorting = true;
    std::string sortingLayer = "UITop";
    int sortingOrder = 200;

    engine::RawImage* glyphImage() const { return m_image.Get(); }
    // The picture at a path, decoded once; null (and nothing cached) when the
    // file is missing or is no PNG or JPEG.
    static engine::Texture2D* LoadGlyphPicture(const std::string& path);
    static bool IsPictureCached(const std::string& path);

    static void DescribeFields(engine::FieldList<GlyphReactiveButton>& f);

protected:
    void Start() override;
    void Update() override;

private:
    void Size();
    void UpdateGlyph();

    engine::Handle<IVurnMenu> m_menu;
    engine::Handle<engine::Button> m_button;
    engine::Handle<engine::Toggle> m_toggle;
    engine::Handle<engine::RawImage> m_image;
    engine::Handle<engine::Canvas> m_canvas;
    const IGameController* m_shownForController = nullptr;
    ActionSets m_shownForActionSet = ActionSets::None;
    bool m_glyphShown = false;
    bool m_started = false;
    // The shown glyph's keys, fetched again every frame.
    std::vector<IKey*> m_keys;

    static std::unordered_map<std::string, std::unique_ptr<engine::Texture2D>>& PictureCache();
};

namespace detail {
inline const engine::RegisterType<GlyphReactiveButton, engine::MonoBehaviour> glyphReactiveButtonRegistration{
    "vurn::GlyphReactiveButton"};
} // namespace detail

} // namespace vurn
