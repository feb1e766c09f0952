// InGameTrackDetails: the fade and the adopted metadata handle.
#include "render/hud/InGameTrackDetails.h"

#include "chart/TrackType.h"
#include "chart/metadata/MetadataHandle.h"
#include "chart/metadata/TrackInfoMetadata.h"
#include "core/debug/DebugOptions.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RichTextUI.h"
#include "framework/assets/AssetLoadingSystem.h"
#include "framework/assets/LoadingHandle.h"
#include "framework/states/GameStates.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "render/hud/HudSeams.h"

namespace vurn {

namespace {

// Shows the title and artist of the running track and fades them by a curve over unscaled time.
// Update advances the fade, takes on the first play state's track once its metadata has loaded,
// then writes the alpha. The fade starts over when play begins and when the track changes. The
// adopted metadata handle is held between frames and goes back to the asset loading system on
// destroy.
bool StateActive(const GameState* state) { return state && state->IsActive(); }

} // namespace

void InGameTrackDetails::Awake() {
    if (engine::RichTextUI* title = trackTitle.Get()) title->SetText("");
    if (engine::RichTextUI* artist = trackArtist.Get()) artist->SetText("");
}

void InGameTrackDetails::OnDestroy() {
    // The handle goes back before the reset, while the pointer given to ReturnHandle is still held
    // here.
    if (_metadataHandle)
        if (AssetLoadingSystem* system = AssetLoadingSystem::Instance()) system->ReturnHandle(_metadataHandle.get());
    _metadataHandle.reset();
}

void InGameTrackDetails::FollowTrack(const PlayState& playState) {
    AssetLoadingSystem* system = AssetLoadingSystem::Instance();
    std::shared_ptr<TrackInfoAssetReference> reference = playState.TrackInfoRef();
    if (!system || !reference) return;
    // Borrowed on each call and returned at the end whether or not it was adopted, so borrows do
    // not pile up frame by frame.
    std::shared_ptr<MetadataHandle> handle = system->BorrowHandle<MetadataHandle>(*reference);
    // The previous track stays until the new one's metadata has loaded.
    if (handle && handle != _metadataHandle && LoadingHandleHelpers::IsLoaded(handle)) {
        (void)system->ChangeHandle(_metadataHandle, handle);
        _fadeTime = 0.0f;
        const TrackInfoMetadata* metadata = handle->TrackInfoMetadata();
        if (engine::RichTextUI* title = trackTitle.Get()) title->SetText(metadata ? metadata->translatedTitle() : "");
        if (engine::RichTextUI* artist = trackArtist.Get()) artist->SetText(metadata ? metadata->artistName : "");
    }
    if (handle) system->ReturnHandle(handle.get());
}

float InGameTrackDetails::Alpha(const PlayState* playState) const {
    // Pausing, tutorials and the debug option win over the curve. With the default curve the alpha
    // goes from 1 at 0 s to 0.2 at 2 s.
    if (StateActive(GameStates::PausedTrack.Get())) return 0.0f;
    if (playState && playState->trackType() == TrackType::Tutorial) return 0.0f;
    if (DebugOptions::HideTrackDetails) return 0.0f;
    return fadeCurve.Evaluate(_fadeTime);
}

void InGameTrackDetails::Update() {
    _fadeTime += Time::unscaledDeltaTime();
    const bool playing = StateActive(GameStates::PlayingTrack.Get());
    // Reset after the delta is added, so the first playing frame reads the curve at exactly 0.
    if (playing && !_wasPlayingLastFrame) _fadeTime = 0.0f;

    Track* track = Track::Instance();
    const PlayState* playState = track ? track->FirstPlayState() : nullptr;
    if (playState) FollowTrack(*playState);

    if (engine::RectTransform* area = dynamicTextArea.Get()) area->SetAnchorMin({narrowPercentage, 0.0f});
    if (engine::CanvasGroup* group = canvasGroup.Get()) group->SetAlpha(Alpha(playState));
    // Stored last, since the check above needs the previous frame's value.
    _wasPlayingLastFrame = playing;
}

// The fade time, the playing flag and the metadata handle are run-time state and are left out.
void InGameTrackDetails::DescribeFields(engine::FieldList<InGameTrackDetails>& f) {
    f.Add("canvasGroup", &InGameTrackDetails::canvasGroup);
    f.Add("fadeCurve", &InGameTrackDetails::fadeCurve);
    f.Add("trackTitle", &InGameTrackDetails::trackTitle);
    f.Add("trackArtist", &InGameTrackDetails::trackArtist);
    f.Add("dynamicTextArea", &InGameTrackDetails::dynamicTextArea);
    f.Add("narrowPercentage", &InGameTrackDetails::narrowPercentage);
}

} // namespace vurn
