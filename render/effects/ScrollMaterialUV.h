#pragma once
// Scrolls the gradient texture of materials by real time, with a decaying quick jump back.
#include <vector>

#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Material;
}

namespace vurn {

class ScrollMaterialUV : public engine::MonoBehaviour {
public:
    float speed = 0.0f;
    std::vector<engine::Handle<engine::Material>> materials;
    // The extra shift, multiplied by 0.85 every frame.
    float offset = 0.0f;

    void DoQuickMove() { offset = -1.0f; }

    static void DescribeFields(engine::FieldList<ScrollMaterialUV>& f);

protected:
    void Update() override;
};

inline const engine::RegisterType<ScrollMaterialUV, engine::MonoBehaviour> scrollMaterialUVRegistration{
    "vurn::ScrollMaterialUV"};

} // namespace vurn
