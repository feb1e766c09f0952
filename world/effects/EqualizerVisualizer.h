#pragma once
// A bar equaliser driven by the live spectrum bands: a mesh of one quad per
// bar whose heights follow the smoothed bands, drawn by a mesh renderer or,
// in interface mode, by an interface graphic sharing its vertices.

#include <memory>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/ShaderProperties.h"
#include "engine/scene/Component.h"
#include "engine/ui/MaskableGraphic.h"

namespace engine {
class Mesh;
class MeshRenderer;
}

namespace vurn {

class ColorPalette;
class EqualizerVisualizer;

// The interface graphic of an equaliser in interface mode.
class EqualizerVisualizerUIHelper : public engine::MaskableGraphic {
public:
    const std::vector<engine::Vector3>* verts = nullptr;
    const std::vector<int>* tris = nullptr;

protected:
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};

class EqualizerVisualizer : public engine::MonoBehaviour {
public:
    static void DescribeFields(engine::FieldList<EqualizerVisualizer>& f);

    EqualizerVisualizer();
    ~EqualizerVisualizer() override;

    bool uiMode = false;
    float maxHeight = 1.0f;
    float bandSpacing = 0.01f;
    float bandWidth = 0.1f;
    engine::Handle<engine::Material> material;
    engine::Handle<ColorPalette> colorPalette;  // none: the global references' main palette
    int insideColorPaletteIndex = 2;
    int outsideColorPaletteIndex = 3;
    int visualizedBandCount = 32;
    bool doubleSided = false;
    float doubleSidedHeightScale = 0.1f;
    bool normalizedHeightAgainstVolume = true;
    float spectrumStartRange = 0.0f;
    float spectrumFinishRange = 1.0f;

    std::unique_ptr<engine::Mesh> mesh;
    engine::Handle<engine::MeshRenderer> meshRenderer;
    engine::Handle<EqualizerVisualizerUIHelper> uiVisualizer;
    std::vector<engine::Vector3> verts;
    std::vector<int> tris;
    float normalizedTotalWidth = 0.0f;
    float normalizedBandWidth = 0.0f;
    int lastSpectrumProcessorBandCount = 0;
    engine::MaterialPropertyBlock propertyBlock;

    int BarCount() const { return static_cast<int>(verts.size() / 4); }
    // The first band shown for a list of bandCount bands.
    int FirstBand(int bandCount) const;
    void GenerateMesh();

protected:
    void Start() override;
    void Update() override;

private:
    int SmoothedBandCount() const;
};

namespace detail {
inline const engine::RegisterType<EqualizerVisualizer, engine::MonoBehaviour> equalizerVisualizerType{"vurn::EqualizerVisualizer"};
} // namespace detail

} // namespace vurn
