#pragma once
// One medal icon of a track card: the medal model of its difficulty,
// rendered into an image, in its earned or not-earned look. It touches the
// rendered icon only when its state changes.

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace engine {
class Image;
}

namespace vurn {

class GradientMeshEffect;
class SetRawImageFromRenderTexture;

class MedalDisplay final : public engine::MonoBehaviour {
public:
    struct VisualState {
        engine::Color medalImageColor = engine::Color::white;
        float medalImageScale = 1.0f;
        float backingScale = 1.0f;
        static void DescribeFields(engine::FieldList<VisualState>& f);
    };

    struct StateValues {
        int medalType = 0;
        bool hasEarnedMedal = false;
        friend bool operator==(const StateValues&, const StateValues&) = default;
    };

    engine::Handle<engine::Image> backing;
    engine::Handle<SetRawImageFromRenderTexture> medalImage;
    engine::Handle<GradientMeshEffect> backingGradient;
    VisualState visualStateEarned;
    VisualState visualStateNotEarned;
    StateValues stateValues;
    bool hasSetUpOnce = false;

    void SetState(const StateValues& newState);

    static void DescribeFields(engine::FieldList<MedalDisplay>& f);

protected:
    void Awake() override;
};

namespace detail {
inline const engine::RegisterType<MedalDisplay, engine::MonoBehaviour> medalDisplayType{"vurn::MedalDisplay"};
} // namespace detail

} // namespace vurn
