#pragma once
// The track's title and artist, fading out at the start of every play.

#include <memory>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class RichTextUI;
}

namespace vurn {

class MetadataHandle;
class PlayState;

class InGameTrackDetails : public engine::MonoBehaviour {
public:
    engine::Handle<engine::CanvasGroup> canvasGroup;
    // Alpha over seconds.
    engine::AnimationCurve fadeCurve = engine::AnimationCurve::EaseInOut(0.0f, 1.0f, 2.0f, 0.2f);
    float _fadeTime = 0.0f;
    bool _wasPlayingLastFrame = false;
    std::shared_ptr<MetadataHandle> _metadataHandle;
    engine::Handle<engine::RichTextUI> trackTitle;
    engine::Handle<engine::RichTextUI> trackArtist;
    engine::Handle<engine::RectTransform> dynamicTextArea;
    float narrowPercentage = 0.25f;

    // The alpha the details show at for this play state now.
    float Alpha(const PlayState* playState) const;

    static void DescribeFields(engine::FieldList<InGameTrackDetails>& f);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void FollowTrack(const PlayState& playState);
};

namespace detail {
inline const engine::RegisterType<InGameTrackDetails, engine::MonoBehaviour> inGameTrackDetailsRegistration{
    "vurn::InGameTrackDetails"};
} // namespace detail

} // namespace vurn
