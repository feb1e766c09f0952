// DiscObjects: the fields of a disc template's root.
#include "tour/menu/disc/DiscObjects.h"

#include "engine/animation/Animator.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/Transform.h"

namespace vurn {

void DiscObjects::DescribeFields(engine::FieldList<DiscObjects>& f) {
    f.Add("discTransform", &DiscObjects::discTransform);
    f.Add("discRotation", &DiscObjects::discRotation);
    f.Add("offsetRotation", &DiscObjects::offsetRotation);
    f.Add("animator", &DiscObjects::animator);
}

} // namespace vurn
