// PieGroup: the row's preferred width from its shown pies.
#include "ui/graphs/PieGroup.h"

#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "ui/graphs/AnimatedPieGraph.h"

namespace vurn {

// Sets a row's preferred width from the number of its pies on show. Start looks up the layout
// element and gathers the child pies once, so pies added later are not counted. Update recounts
// them each frame and writes the width, and does nothing without a layout element.
void PieGroup::Start() {
    layoutElement = GetComponent<engine::LayoutElement>();
    m_pies.clear();
    std::vector<AnimatedPieGraph*> found;
    GetComponentsInChildren(found);
    for (AnimatedPieGraph* pie : found) m_pies.emplace_back(pie);
}

void PieGroup::Update() {
    engine::LayoutElement* element = layoutElement.Get();
    if (!element) return;
    int shown = 0;
    for (const auto& handle : m_pies) {
        const AnimatedPieGraph* pie = handle.Get();
        if (!pie) continue;
        const engine::Transform* parent = pie->transform()->parent();
        // The pie's parent decides, so a pie hidden on its own inside an active parent still holds
        // its place; its own state counts only when it has no parent.
        if (parent ? parent->gameObject()->activeInHierarchy() : pie->gameObject()->activeInHierarchy()) ++shown;
    }
    const float m = static_cast<float>(shown);
    // There is one gap fewer than pies: three pies give 3 * 2 + 50 * 3 = 156 with the default
    // sizes.
    element->SetPreferredWidth(spacingPerPie * (m - 1.0f) + preferredWidthPerPie * m);
}

void PieGroup::DescribeFields(engine::FieldList<PieGroup>& f) {
    f.Add("preferredWidthPerPie", &PieGroup::preferredWidthPerPie);
    f.Add("spacingPerPie", &PieGroup::spacingPerPie);
    f.Add("layoutElement", &PieGroup::layoutElement);
}

} // namespace vurn
