#pragma once
// A row of pies whose preferred width follows how many of them are shown.
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class LayoutElement;
}

namespace vurn {

class AnimatedPieGraph;

class PieGroup : public engine::MonoBehaviour {
public:
    float preferredWidthPerPie = 50.0f;
    float spacingPerPie = 3.0f;
    engine::Handle<engine::LayoutElement> layoutElement;

    // The pies active in its children when it started.
    const std::vector<engine::Handle<AnimatedPieGraph>>& pies() const { return m_pies; }

    static void DescribeFields(engine::FieldList<PieGroup>& f);

protected:
    void Start() override;
    void Update() override;

private:
    std::vector<engine::Handle<AnimatedPieGraph>> m_pies;
};

namespace detail {
inline const engine::RegisterType<PieGroup, engine::MonoBehaviour> pieGroupRegistration{"vurn::PieGroup"};
} // namespace detail

} // namespace vurn
