// The controller button picture beside an interface button, and its press.
#include "text/icons/GlyphReactiveButton.h"

#include "engine/ProcessInstance.h"
#include "engine/content/Json.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Texture2D.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "input/GameController.h"
#include "input/InputMapping.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Toggle.h"
#include "framework/states/MenuSeams.h"

namespace vurn {

// Shows the picture of the controller key bound to a command beside a button or toggle, and
// presses that control when the key goes down. Start finds the menu and controls and creates the
// child object that carries the picture. Each Update reads input against the glyph chosen on an
// earlier frame, sets whether the controls can be used, refreshes the picture and raises the press
// last. Loaded pictures are kept by path in one cache shared by all instances.
void GlyphReactiveButton::DescribeFields(engine::FieldList<GlyphReactiveButton>& f) {
    f.Add("actionSet", &GlyphReactiveButton::actionSet);
    f.Add("vurnCommand", &GlyphReactiveButton::vurnCommand);
    f.Add("alwaysAcceptCommand", &GlyphReactiveButton::alwaysAcceptCommand);
    f.Add("glyphScale", &GlyphReactiveButton::glyphScale);
    f.Add("useFullExtents", &GlyphReactiveButton::useFullExtents);
    f.Add("positionOffset", &GlyphReactiveButton::positionOffset);
    f.Add("overrideSorting", &GlyphReactiveButton::overrideSorting);
    f.Add("sortingLayer", &GlyphReactiveButton::sortingLayer);
    f.Add("sortingOrder", &GlyphReactiveButton::sortingOrder);
}

std::unordered_map<std::string, std::unique_ptr<engine::Texture2D>>& GlyphReactiveButton::PictureCache() {
    static std::unordered_map<std::string, std::unique_ptr<engine::Texture2D>> cache;
    return cache;
}

bool GlyphReactiveButton::IsPictureCached(const std::string& path) { return PictureCache().contains(path); }

engine::Texture2D* GlyphReactiveButton::LoadGlyphPicture(const std::string& path) {
    auto& cache = PictureCache();
    // The cache owns the texture and callers get a plain pointer. Failed loads are not stored, so
    // a later request for the same path tries the file again.
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    if (!engine::FileSystem::FileExists(path)) return nullptr;
    auto bytes = engine::FileSystem::ReadAllBytes(path);
    if (!bytes.Ok()) return nullptr;
    auto texture = std::make_unique<engine::Texture2D>(kPictureSize, kPictureSize, engine::TextureFormat::RGBA32, false);
    if (!texture->LoadImage(bytes.value).Ok()) return nullptr;
    texture->Apply(false);
    engine::Texture2D* raw = texture.get();
    cache.emplace(path, std::move(texture));
    return raw;
}

void GlyphReactiveButton::Start() {
    m_menu = gameObject()->GetComponentInParent<IVurnMenu>(true);
    m_button = gameObject()->GetComponentInChildren<engine::Button>(true);
    m_toggle = gameObject()->GetComponentInChildren<engine::Toggle>(true);
    engine::GameObject* glyph = engine::GameObject::Create("KeyGlyphGo", nullptr, engine::TransformKind::Rect);
    glyph->transform()->SetParent(transform(), false);
    glyph->SetLayer(engine::LayerMask::NameToLayer("UI"));
    m_image = glyph->AddComponent<engine::RawImage>();
    // Hidden until UpdateGlyph has found a picture to show.
    m_image->SetEnabled(false);
    m_canvas = glyph->AddComponent<engine::Canvas>();
    // Update returns early until this is set, so it does not run before the handles above are
    // filled.
    m_started = true;
    Size();
}

void GlyphReactiveButton::Size() {
    if (engine::Canvas* canvas = m_canvas.Get()) {
        canvas->SetOverrideSorting(overrideSorting);
        canvas->SetSortingOrder(sortingOrder);
    }
    engine::RawImage* image = m_image.Get();
    auto* rect = image ? dynamic_cast<engine::RectTransform*>(image->transform()) : nullptr;
    if (!rect) return;
    if (useFullExtents) {
        // Anchors on opposite corners with zero offsets stretch the picture over its whole parent;
        // glyphScale has no effect in this case.
        rect->SetAnchorMin(engine::Vector2(0, 0));
        rect->SetAnchorMax(engine::Vector2(1, 1));
        rect->SetOffsetMin(engine::Vector2(0, 0));
        rect->SetOffsetMax(engine::Vector2(0, 0));
    } else {
        // Both anchors on one corner give a fixed size instead: a glyphScale of 0.5 makes a square
        // with half of kGlyphSize as its side.
        rect->SetAnchorMin(engine::Vector2(0, 0));
        rect->SetAnchorMax(engine::Vector2(0, 0));
        rect->SetAnchoredPosition(engine::Vector2(0, 0));
        const float side = kGlyphSize * glyphScale;
        rect->SetSizeDelta(engine::Vector2(side, side));
    }
    // This adds to the current position, and Size runs every frame. The placement above has to be
    // redone first, or the x and y offset would grow with each call.
    rect->SetLocalPosition(rect->localPosition() + rect->localRotation() * positionOffset);
}

void GlyphReactiveButton::Update() {
    if (!m_started) return;
    const IVurnMenu* menu = m_menu.Get();
    bool press = false;
    // A button outside any menu counts as active.
    const bool active = !menu || menu->InputIsActive();
    if (active) {
        // These commands work even when no glyph is shown; other commands need a shown glyph and
        // one of its keys.
        if (alwaysAcceptCommand || vurnCommand == VurnCommands::Exit) press = InputMapping::GetKeyDown(vurnCommand);
        IGameController* controller = InputMapping::LastControllerInput();
        if (m_glyphShown && controller) {
            // The shown glyph's keys, as they are this frame.
            m_keys = controller->GetKeyHandles(m_shownForActionSet, vurnCommand);
            // Several keys, or a key and the command together, still make a single press in one
            // frame.
            for (IKey* key : m_keys)
                if (key && key->IsPressedThisFrame()) press = true;
        }
    }
    if (engine::Button* button = m_button.Get()) button->SetInteractable(active);
    if (engine::Toggle* toggle = m_toggle.Get()) toggle->SetInteractable(active);
    UpdateGlyph();
    if (!press) return;
    if (engine::Button* button = m_button.Get()) button->onClick.Raise();
    if (engine::Toggle* toggle = m_toggle.Get()) toggle->SetIsOn(!toggle->isOn());
}

void GlyphReactiveButton::UpdateGlyph() {
    IGameController* controller = InputMapping::LastControllerInput();
    const ActionSets lastSet = controller ? controller->GetActionSet() : ActionSets::None;
    // A configured action set wins; None follows whatever set the controller is in.
    const ActionSets used = actionSet != ActionSets::None ? actionSet : lastSet;
    Size();
    engine::RawImage* image = m_image.Get();
    // Keys and picture are looked up again just when the controller or the set changes, which
    // keeps file access out of ordinary frames.
    if (controller != m_shownForController || used != m_shownForActionSet) {
        m_shownForController = controller;
        m_shownForActionSet = used;
        m_glyphShown = false;
        m_keys.clear();
        if (controller && controller->ProvidesGlyphInfo()) {
            m_keys = controller->GetKeyHandles(used, vurnCommand);
            for (IKey* key : m_keys) {
                auto* withGlyph = dynamic_cast<IKeyWithGlyphs*>(key);
                const std::string path = withGlyph ? withGlyph->PathToGlyphImage() : std::string();
                // Keys without a picture path are passed over. The first key with a path ends the
                // search, even if its file cannot be loaded.
                if (path.empty()) continue;
                if (engine::Texture2D* picture = LoadGlyphPicture(path); picture && image) {
                    image->SetTexture(picture);
                    m_glyphShown = true;
                }
                break;
            }
        }
    }
    // A picture can be loaded and still hidden: with actionSet Menu and the controller in
    // Gameplay, used is Menu and lastSet is Gameplay, so the image stays off until the controller
    // enters Menu.
    if (image) image->SetEnabled(controller && m_glyphShown && lastSet == used);
}

} // namespace vurn
