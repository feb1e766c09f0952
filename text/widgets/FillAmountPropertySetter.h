#pragma once
// Feeds a fill amount into a private copy of its graphic's material
// ("_FilledAmount"), marking the material dirty only when the amount changes.

#include <memory>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/ui/MeshModifiers.h"

namespace engine {
class Material;
}

namespace vurn {

class FillAmountPropertySetter : public engine::MonoBehaviour, public engine::IMaterialModifier {
public:
    static constexpr const char* FilledAmountProperty = "_FilledAmount";

    float fillAmount = 0.0f;
    float lastUsedFillAmount = 0.0f;

    FillAmountPropertySetter();
    ~FillAmountPropertySetter() override;

    // The copy, made from the first material asked for and kept for the component's life.
    engine::Material* GetModifiedMaterial(engine::Material* baseMaterial) override;
    engine::Material* materialClone() const { return m_materialClone.get(); }

    static void DescribeFields(engine::FieldList<FillAmountPropertySetter>& f);

protected:
    void LateUpdate() override;

private:
    std::unique_ptr<engine::Material> m_materialClone;
};

namespace detail {
inline const engine::RegisterType<FillAmountPropertySetter, engine::MonoBehaviour> fillAmountPropertySetterRegistration{
    "vurn::FillAmountPropertySetter"};
} // namespace detail

} // namespace vurn
