#pragma once
// Moves content longer than its viewport to the far end and back along one
// axis, pausing at both ends; content that fits stays at the start or centred.
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasUpdateRegistry.h"
#include "engine/ui/UIBehaviour.h"

namespace vurn {

class CycleContentAlongAxis : public engine::UIBehaviour, public engine::ICanvasElement {
public:
    struct State {
        // The last applied (content size, viewport size, progress).
        engine::Vector3 createdForSizeState;

        static void DescribeFields(engine::FieldList<State>& f) {
            f.Add("createdForSizeState", &State::createdForSizeState);
        }
    };

    engine::Handle<engine::RectTransform> viewport;
    engine::Handle<engine::RectTransform> content;
    engine::RectTransform::Axis axis = engine::RectTransform::Axis::Horizontal;
    float waitTime = 2.0f;
    float lerpTime = 2.0f;
    float waitAtEndTime = 2.0f;
    bool centerIfContentFits = false;
    State state;

    // The size along `axis`; -1 for a missing rectangle.
    float SizeOf(const engine::RectTransform* rect) const;
    // (content size, viewport size, progress) at the game's unscaled time now.
    engine::Vector3 CurrentState() const;
    void UpdatePosition();

    // As a canvas element.
    void Rebuild(engine::CanvasUpdate executing) override;
    engine::Transform* transform() const override { return MonoBehaviour::transform(); }
    void LayoutComplete() override { UpdatePosition(); }
    void GraphicUpdateComplete() override { UpdatePosition(); }
    bool IsDestroyed() const override { return UIBehaviour::IsDestroyed(); }

    static void DescribeFields(engine::FieldList<CycleContentAlongAxis>& f);

protected:
    void Update() override { UpdatePosition(); }
    void LateUpdate() override { UpdatePosition(); }
};

namespace detail {
inline const engine::RegisterType<CycleContentAlongAxis, engine::MonoBehaviour> cycleContentAlongAxisRegistration{
    "vurn::CycleContentAlongAxis"};
} // namespace detail

} // namespace vurn
