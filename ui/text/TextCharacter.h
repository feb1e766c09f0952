#pragma once
// A short text drawn as three stacked copies at different depths, which jumps
// and flashes briefly whenever it changes.

#include <array>
#include <string>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "engine/text/TextOptions.h"

namespace engine {
class RichTextBase;
class RichTextFontAsset;
class Material;
}

namespace vurn {

class TextCharacter : public engine::MonoBehaviour {
public:
    enum class RenderingType { World = 0, UI = 1 };

    static constexpr int LayerCount = 3;
    static constexpr int LayerTypeCount = 2;
    static constexpr std::array<float, LayerCount> LayerDistances = {0.0f, 0.75f, 1.0f};

    std::string text;
    bool animateOnChange = true;
    bool baseLayerOnly = false;
    float distance = 0.1f;
    engine::Color color = engine::Color::white;
    float fontSize = 1.0f;
    float characterSpacing = 5.0f;
    engine::FontStyles fontStyle = engine::FontStyles::Normal;
    engine::TextAlignmentOptions alignment = engine::TextAlignmentOptions::Center;
    RenderingType renderingType = RenderingType::World;

    // Index = layer + renderingType * LayerCount; made on demand.
    std::array<engine::Handle<engine::Component>, LayerCount * LayerTypeCount> textLayers;

    // Game-clock seconds of the last change.
    float _changedAtTime = -100.0f;
    bool _baseLayerOnlyWas = false;
    bool textPropertiesDirty = true;

    const std::string& Text() const { return text; }
    void Text(const std::string& value);
    bool BaseLayerOnly() const { return baseLayerOnly; }
    void BaseLayerOnly(bool value);
    float FontSize() const { return fontSize; }
    void FontSize(float value);
    engine::TextAlignmentOptions Alignment() const { return alignment; }
    void Alignment(engine::TextAlignmentOptions value);
    engine::FontStyles FontStyle() const { return fontStyle; }
    void FontStyle(engine::FontStyles value);

    engine::Vector2 Pivot() const { return CalculatePivot(alignment); }
    static engine::Vector2 CalculatePivot(engine::TextAlignmentOptions alignment);

    void ApplyTextProperties();
    void CreateLayersIfNeeded();
    // The live text of a layer of the current rendering type; null when none.
    engine::RichTextBase* GetLayerText(int layer) const;
    // The font entry's name for a layer: "Number_Outline" for 0, else "Number".
    static const char* GetFont(int layer);
    static const char* GetWantedTextType(RenderingType renderingType);
    void DeepConstruct() { CreateLayersIfNeeded(); }

    // The colour and depth each layer shows now (the change animation applied);
    // what LateUpdate writes.
    void UpdateLayers();

    static void DescribeFields(engine::FieldList<TextCharacter>& f);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::RichTextBase* SlotText(int index) const;
};

namespace detail {
inline const engine::RegisterType<TextCharacter, engine::MonoBehaviour> textCharacterRegistration{"vurn::TextCharacter"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::TextCharacter::RenderingType> {
    using E = vurn::TextCharacter::RenderingType;
    static constexpr EnumEntry<E> table[] = {{E::World, "World"}, {E::UI, "UI"}};
};
