// FillAmountPropertySetter: the private material copy and its fill amount.
#include "text/widgets/FillAmountPropertySetter.h"

#include "engine/content/JsonTraits.h"
#include "engine/render/Material.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace vurn {

// Keeps one material copy carrying the current fill amount: LateUpdate notices a change and marks
// the graphic dirty, and GetModifiedMaterial writes the amount into the copy.
FillAmountPropertySetter::FillAmountPropertySetter() = default;
// Defined here, where Material is complete, because unique_ptr needs the full type to delete it.
FillAmountPropertySetter::~FillAmountPropertySetter() = default;

engine::Material* FillAmountPropertySetter::GetModifiedMaterial(engine::Material* baseMaterial) {
    if (!m_materialClone) {
        if (!baseMaterial) return nullptr;
        m_materialClone = engine::Material::Duplicate(*baseMaterial);
    }
    m_materialClone->SetFloat(FilledAmountProperty, fillAmount);
    return m_materialClone.get();
}

void FillAmountPropertySetter::LateUpdate() {
    // Both amounts start at 0, so the first update marks nothing unless fillAmount was set to
    // something else.
    if (fillAmount == lastUsedFillAmount) return;
    lastUsedFillAmount = fillAmount;
    if (engine::Graphic* graphic = GetComponent<engine::Graphic>()) graphic->SetMaterialDirty();
}

void FillAmountPropertySetter::DescribeFields(engine::FieldList<FillAmountPropertySetter>& f) {
    f.Add("fillAmount", &FillAmountPropertySetter::fillAmount);
}

} // namespace vurn
