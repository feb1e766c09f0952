#pragma once
// Keeps its rectangle's anchors and offsets equal to another rectangle's.
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class RectTransform;
}

namespace vurn {

class CopyRectTransform : public engine::MonoBehaviour {
public:
    engine::Handle<engine::RectTransform> fromTransform;

    // Own anchors and offsets := the source's; nothing without a source.
    void CopyTransform();

    static void DescribeFields(engine::FieldList<CopyRectTransform>& f);

protected:
    void Awake() override;
    // Copied again after every update, so a source moved by other per-frame code is followed this frame.
    void Update() override { CopyTransform(); }
    void LateUpdate() override { CopyTransform(); }

private:
    engine::Handle<engine::RectTransform> myTransform;
};

namespace detail {
inline const engine::RegisterType<CopyRectTransform, engine::MonoBehaviour> copyRectTransformRegistration{
    "vurn::CopyRectTransform"};
} // namespace detail

} // namespace vurn
