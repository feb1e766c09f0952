#pragma once
// A pie of up to four slices and a ring, drawn by the pie material from the
// samples' cumulative shares.
#include <memory>

#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "ui/graphs/AnimatedGraph.h"

namespace vurn {

class AnimatedPieGraph : public AnimatedGraph {
public:
    // The pie shader's property names.
    static constexpr const char* SliceColorProperties[4] = {"Color_13D33315", "Color_F826E686", "Color_12EC1C67",
                                                            "Color_D041B9CB"};
    static constexpr const char* PieValuesProperty = "_Vector4_PieValues";
    static constexpr const char* PieTimeProperty = "_Vector1_PieTime";
    static constexpr const char* InnerRadiusProperty = "_Vector1_InnerRadius";

    engine::Handle<engine::Material> materialToUse;
    float innerRadiusRatio = 0.5f;

    // Several samples become their shares of the sum, in the caller's array;
    // samples that sum to 0 stay as they are and the pie shows no slice.
    void Setup(std::vector<float>& samples, bool instantComplete) override;
    // The duration is not consulted.
    void SetupRatio(std::vector<float>& samples, float duration);
    // The pie's own copy of materialToUse; null without one.
    engine::Material* pieMaterial() const { return m_pieMaterial.get(); }

    static void DescribeFields(engine::FieldList<AnimatedPieGraph>& f);

protected:
    void Awake() override;
    void Update() override;
    void OnPopulateMesh(engine::VertexHelper& vh) override;

private:
    std::unique_ptr<engine::Material> m_pieMaterial;
};

namespace detail {
inline const engine::RegisterType<AnimatedPieGraph, engine::MaskableGraphic> animatedPieGraphRegistration{
    "vurn::AnimatedPieGraph"};
} // namespace detail

} // namespace vurn
