// TextCharacter: its layers, their properties and the change animation.
#include "ui/text/TextCharacter.h"

#include <cmath>
#include <limits>

#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/text/RichTextMesh.h"
#include "engine/ui/RichTextUI.h"
#include "framework/game/FontAssetSystem.h"
#include "framework/game/Game.h"
#include "framework/game/GlobalReferences.h"

namespace vurn {

namespace {

// Draws one text as three layers, each a child object with its own text component, with separate
// slots for world and UI rendering. The setters store a value and mark the properties dirty.
// UpdateLayers, run from LateUpdate, then makes missing layers, applies dirty properties to the
// layers that exist, and writes colour and depth. The change animation is worked out from the time
// since _changedAtTime, so no running state has to be advanced.
engine::RichTextBase* AsText(engine::Component* component) {
    if (!component) return nullptr;
    if (auto* world = dynamic_cast<engine::RichTextMesh*>(component)) return world;
    return dynamic_cast<engine::RichTextUI*>(component);
}

} // namespace

// Setting the same text again returns early, so callers may set it each frame without restarting
// the jump and flash.
void TextCharacter::Text(const std::string& value) {
    if (value == text) return;
    text = value;
    _changedAtTime = Time::time();
    textPropertiesDirty = true;
}

void TextCharacter::BaseLayerOnly(bool value) {
    if (value == baseLayerOnly) return;
    baseLayerOnly = value;
    // Only a text becoming full jumps; dropping to the base layer is quiet.
    if (!value) _changedAtTime = Time::time();
    textPropertiesDirty = true;
}

void TextCharacter::FontSize(float value) {
    // The comparison is with the stored size, so small steps add up: from 1.0, a call with 1.0005
    // is ignored, and a later call with 1.002 is applied.
    if (std::fabs(value - fontSize) <= 0.001f) return;
    fontSize = value;
    textPropertiesDirty = true;
}

void TextCharacter::Alignment(engine::TextAlignmentOptions value) {
    if (value == alignment) return;
    alignment = value;
    textPropertiesDirty = true;
}

void TextCharacter::FontStyle(engine::FontStyles value) {
    if (value == fontStyle) return;
    fontStyle = value;
    textPropertiesDirty = true;
}

engine::Vector2 TextCharacter::CalculatePivot(engine::TextAlignmentOptions alignment) {
    // The cases match the enum's integer values, so renumbering the enum would move pivots without
    // a compile error. For example 513 gives the left middle and 516 the right middle; values not
    // listed get the centre.
    switch (static_cast<int>(alignment)) {
    case 257: case 264: return {0.0f, 0.0f};
    case 258: case 272: case 288: return {0.5f, 0.0f};
    case 260: return {1.0f, 0.0f};
    case 513: case 520: case 2049: case 2056: case 4097: case 4104: case 8193: case 8200: return {0.0f, 0.5f};
    case 516: case 2052: case 4100: case 8196: return {1.0f, 0.5f};
    case 1025: case 1032: return {0.0f, 1.0f};
    case 1026: case 1040: case 1056: return {0.5f, 1.0f};
    case 1028: return {1.0f, 1.0f};
    default: return {0.5f, 0.5f};
    }
}

const char* TextCharacter::GetFont(int layer) { return layer == 0 ? "Number_Outline" : "Number"; }

const char* TextCharacter::GetWantedTextType(RenderingType renderingType) {
    return renderingType == RenderingType::UI ? "engine::RichTextUI" : "engine::RichTextMesh";
}

// The index is not checked here, so it must lie in 0 to 5. GetLayerText checks the layer first;
// for UI, layer 2 it passes 2 + 1 * 3 = 5.
engine::RichTextBase* TextCharacter::SlotText(int index) const { return AsText(textLayers[index].Get()); }

engine::RichTextBase* TextCharacter::GetLayerText(int layer) const {
    if (layer < 0 || layer >= LayerCount) return nullptr;
    return SlotText(layer + static_cast<int>(renderingType) * LayerCount);
}

void TextCharacter::CreateLayersIfNeeded() {
    auto* ownRect = dynamic_cast<engine::RectTransform*>(transform());
    FontAssetSystem* fonts = nullptr;
    bool askedForFonts = false;
    const auto applyFont = [&](engine::RichTextBase& textPart, int layer) {
        // The font system is looked up at most once per call, and not at all when no layer needs a
        // font. This matters because UpdateLayers calls this method each time it runs.
        if (!askedForFonts) {
            askedForFonts = true;
            if (Game::Instance()) (void)Game::TryGetSystem(fonts);
        }
        if (!fonts) return;
        if (const auto* entry = fonts->GetFontForName(GetFont(layer))) {
            textPart.SetFont(entry->font.Get());
            textPart.SetFontSharedMaterial(entry->fontMaterial());
        }
    };
    for (int layer = 0; layer < LayerCount; ++layer) {
        const int index = layer + static_cast<int>(renderingType) * LayerCount;
        if (engine::RichTextBase* existing = SlotText(index)) {
            // Layers made before the font system was up take their font once it is.
            if (!existing->font()) applyFont(*existing, layer);
            continue;
        }
        // A UI text needs a rect transform, and a world text gets one too when its parent has one,
        // so that it can be stretched below.
        const bool rect = ownRect || renderingType == RenderingType::UI;
        engine::GameObject* child = engine::GameObject::Create(
            "Layer", transform(), rect ? engine::TransformKind::Rect : engine::TransformKind::Plain);
        if (!child) return;
        child->SetLayer(gameObject()->layer());
        engine::Component* made = nullptr;
        engine::RichTextBase* textPart = nullptr;
        if (renderingType == RenderingType::UI) {
            auto* ui = child->AddComponent<engine::RichTextUI>();
            made = ui;
            textPart = ui;
        } else {
            auto* world = child->AddComponent<engine::RichTextMesh>();
            made = world;
            textPart = world;
        }
        if (!made) continue;
        applyFont(*textPart, layer);
        // The anchors span the parent and the offsets are zero, so the layer keeps the size of
        // this object's rect.
        if (ownRect) {
            if (auto* childRect = dynamic_cast<engine::RectTransform*>(child->transform())) {
                childRect->SetAnchorMin({0.0f, 0.0f});
                childRect->SetAnchorMax({1.0f, 1.0f});
                childRect->SetOffsetMin({0.0f, 0.0f});
                childRect->SetOffsetMax({0.0f, 0.0f});
            }
        }
        textLayers[index] = engine::Handle<engine::Component>(made);
        // UpdateLayers checks this flag right after creating layers, so a new layer gets its text,
        // size and alignment in the same call.
        textPropertiesDirty = true;
    }
}

void TextCharacter::ApplyTextProperties() {
    const engine::Vector2 pivot = Pivot();
    for (int index = 0; index < LayerCount * LayerTypeCount; ++index) {
        engine::Component* component = textLayers[index].Get();
        engine::RichTextBase* layerText = AsText(component);
        if (!layerText) continue;
        // The slot index splits back into type and layer: index 4 is type 4 / 3 = 1 (UI) and layer
        // 4 % 3 = 1, so it is shown for UI rendering unless just the base layer is wanted. Slots
        // of the other type are switched off.
        const bool active = index / LayerCount == static_cast<int>(renderingType) &&
                            !(baseLayerOnly && index % LayerCount != 0);
        component->gameObject()->SetActive(active);
        layerText->SetText(text);
        layerText->SetCharacterSpacing(characterSpacing);
        layerText->SetFontStyle(fontStyle);
        layerText->SetFontSize(fontSize);
        layerText->SetAlignment(alignment);
        if (auto* rect = dynamic_cast<engine::RectTransform*>(component->transform())) rect->SetPivot(pivot);
    }
    textPropertiesDirty = false;
}

void TextCharacter::UpdateLayers() {
    CreateLayersIfNeeded();
    if (textPropertiesDirty) ApplyTextProperties();
    // The animation works on copies, so the flash and jump never build up in the stored colour and
    // distance.
    engine::Color c = color;
    float d = distance;
    if (animateOnChange) {
        const float t = Time::time();
        // Notices a baseLayerOnly that was written to the field directly and not through its
        // setter. As in the setter, the clock restarts when the text becomes full and not when it
        // drops to the base layer.
        if (baseLayerOnly != _baseLayerOnlyWas) {
            _baseLayerOnlyWas = baseLayerOnly;
            if (!baseLayerOnly) _changedAtTime = t;
        }
        const float e = t - _changedAtTime;
        // Without the references, or with an empty curve, the distance stays as set and just the
        // flash is shown.
        const GlobalReferences* references = GlobalReferences::Instance();
        if (references && references->fontCharacterChangeJumpAnimation.length() > 0)
            d *= references->fontCharacterChangeJumpAnimation.Evaluate(e);
        // Half-way to white for 0.05 s, back over the next 0.15 s.
        const float f = engine::Mathf::Clamp01((0.2f - e) / 0.15f);
        // A red of 0.2 at full strength becomes 0.2 + 0.8 * 0.5 = 0.6. Alpha is left out, so the
        // flash does not make a faded text more visible.
        c.r += (1.0f - c.r) * 0.5f * f;
        c.g += (1.0f - c.g) * 0.5f * f;
        c.b += (1.0f - c.b) * 0.5f * f;
    }
    for (int layer = 0; layer < LayerCount; ++layer) {
        if (layer != 0 && baseLayerOnly) continue;
        engine::RichTextBase* layerText = GetLayerText(layer);
        if (!layerText) continue;
        // The middle layer is white and takes just the alpha, so it fades together with the
        // coloured layers in front of and behind it.
        layerText->SetColor(layer == 1 ? engine::Color(1.0f, 1.0f, 1.0f, c.a) : c);
        // With the default distance of 0.1 and no jump, the layers sit at z 0, 0.075 and 0.1. The
        // base layer's factor is 0, so the jump moves the other two and not the base.
        textLayers[layer + static_cast<int>(renderingType) * LayerCount]->transform()->SetLocalPosition(
            {0.0f, 0.0f, d * LayerDistances[layer]});
    }
}

// The lowest float makes the elapsed time huge, so the flash is 0 when the text first appears. It
// also cancels the animation of changes made before Start.
void TextCharacter::Start() { _changedAtTime = std::numeric_limits<float>::lowest(); }

void TextCharacter::LateUpdate() { UpdateLayers(); }

// The layers, the change time and the dirty flag are not listed, as they are run-time state. The
// listed fields are set without the setters, and the dirty flag starting as true gets them applied
// on the first update.
void TextCharacter::DescribeFields(engine::FieldList<TextCharacter>& f) {
    f.Add("text", &TextCharacter::text);
    f.Add("animateOnChange", &TextCharacter::animateOnChange);
    f.Add("baseLayerOnly", &TextCharacter::baseLayerOnly);
    f.Add("distance", &TextCharacter::distance);
    f.Add("color", &TextCharacter::color);
    f.Add("fontSize", &TextCharacter::fontSize);
    f.Add("characterSpacing", &TextCharacter::characterSpacing);
    f.Add("fontStyle", &TextCharacter::fontStyle);
    f.Add("alignment", &TextCharacter::alignment);
    f.Add("renderingType", &TextCharacter::renderingType);
}

} // namespace vurn
