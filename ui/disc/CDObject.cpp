// CDObject: album art, price and the case's unlock; the track disc image set-up.
#include "ui/disc/CDObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "chart/TrackInfoAssetReference.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/time/Time.h"
#include "engine/animation/Animator.h"
#include "engine/content/JsonTraits.h"
#include "engine/content/Sprite.h"
#include "engine/render/Renderer.h"
#include "engine/render/ShaderProperties.h"
#include "engine/scene/GameObject.h"
#include "engine/text/RichTextMesh.h"
#include "framework/game/SoundEffectAssets.h"
#include "playerdata/PlayerValueHelper.h"
#include "ui/disc/SetRawImageFromRenderTexture.h"

namespace vurn {

// Puts one track's album art and coin price on a disc and keeps its case shown or hidden to match
// the purchase. SetupObject binds the copy to a track and runs UpdateState, which Update repeats
// each frame, so metadata or art that arrives late is still picked up. UpdateCaseVisible ends that
// pass and runs again from LateUpdate, hiding the case once the opening is over. Purchase and
// animation progress live in each disc's state, while the unlock end times sit in one static map
// keyed by track id.
std::string TrackRenderObjectKey::Name() const { return trackKey ? trackKey->Name() : std::string(); }

// Keys compare by identity, so the same object has to be returned for an id each time; a fresh one
// per call would make the renderer treat each request as a different copy. An id without a chart
// key returns before the map is touched and leaves no empty slot.
std::shared_ptr<const TrackRenderObjectKey> TrackRenderObjectKey::GetUniqueKey(int trackId) {
    UniqueTrackMetaDataKey* trackKey = UniqueTrackMetaDataKey::GetUniqueKey(trackId);
    if (!trackKey) return nullptr;
    static std::map<int, std::shared_ptr<TrackRenderObjectKey>> keys;
    auto& slot = keys[trackId];
    if (!slot) {
        slot = std::make_shared<TrackRenderObjectKey>();
        slot->trackKey = trackKey;
    }
    return slot;
}

std::map<int, float>& CDObject::unlockAnimationDoneAtTime() {
    static std::map<int, float> doneAt;
    return doneAt;
}

// An unlock triggered at 10.0 s is stored as 10.3, so this is true at 10.2 and false from 10.3 on.
// A track without an entry is not running.
bool CDObject::IsPerformingShowingUnlockForTrack(int trackId) {
    const auto& doneAt = unlockAnimationDoneAtTime();
    const auto found = doneAt.find(trackId);
    return found != doneAt.end() && Time::unscaledTime() < found->second;
}

CDObject::~CDObject() = default;

void CDObject::Awake() { animator = GetComponent<engine::Animator>(); }

void CDObject::SetupObject(const IUniqueRenderObjectKey* key, ObjectRenderedToTextureHandle& /*handle*/) {
    const auto* trackRenderKey = dynamic_cast<const TrackRenderObjectKey*>(key);
    trackKey = trackRenderKey ? trackRenderKey->trackKey : nullptr;
    _materialPropertyBlock.reset();
    // Forgetting the sprite makes UpdateState apply the art again, even if the new track uses the
    // same one.
    albumArtInUse = nullptr;
    SetCaseShown(false);
    state.trackId = trackKey ? trackKey->trackId : 0;
    UpdateState();
}

void CDObject::SetCaseShown(bool shown) const {
    if (engine::GameObject* box = caseObject.Get()) box->SetActive(shown);
}

bool CDObject::IsInOpenCase() const {
    const engine::Animator* anim = animator.Get();
    // An inactive or disabled animator counts as not opening, so the case never waits on it.
    return anim && anim->isActiveAndEnabled() && anim->GetCurrentAnimatorStateInfo(0).shortNameHash == Hashes::OpenCase;
}

void CDObject::UpdateState() {
    MetadataHandle* handle = trackKey ? trackKey->handle() : nullptr;
    engine::Sprite* art = MetadataHandleHelpers::GetAlbumArt(handle);
    if (art && art != albumArtInUse.Get()) {
        albumArtInUse = art;
        if (!_materialPropertyBlock) _materialPropertyBlock = std::make_unique<engine::MaterialPropertyBlock>();
        _materialPropertyBlock->SetTexture(BaseMap, art->texture.Get());
        if (engine::MeshRenderer* renderer = meshRenderer.Get()) renderer->SetPropertyBlock(*_materialPropertyBlock);
    }
    const TrackInfoMetadata* metadata = handle ? handle->TrackInfoMetadata() : nullptr;
    if (metadata) {
        const int cost = metadata->tourLevelInfo.coinCost;
        const bool bought = PlayerValueHelper::GetBoolValue(handle->PlayerValues()->HasBeenPurchased.get(), false);
        // The first pass with metadata takes the purchase as already seen, so a track bought
        // earlier does not replay its opening.
        if (!state.hasFinishedFirstLoadedFrame) {
            state.hasSeenPurchase = bought;
            if (engine::RichTextMesh* label = priceText.Get()) {
                std::string text = PriceFormat;
                text.replace(text.find("{0}"), 3, std::to_string(cost));
                label->SetText(text);
            }
        }
        if (cost < 1) {
            SetCaseShown(false);
        } else if (!bought) {
            SetCaseShown(true);
            // Arms the branch below: the first later pass that finds the track bought plays the
            // opening, once.
            state.hasSeenPurchase = false;
        } else if (!state.hasSeenPurchase) {
            state.hasSeenPurchase = true;
            SetCaseShown(true);
            const float now = Time::unscaledTime();
            state.triggeredAnimationAtUnscaledTime = now;
            if (engine::Animator* anim = animator.Get()) anim->SetTrigger(Hashes::OpenCase);
            unlockAnimationDoneAtTime()[state.trackId] = now + 0.3f;
            if (SoundEffectAssets* sounds = SoundEffectAssets::Instance()) sounds->coinTrackUnlockOpenSound.Play(1.0f);
        }
        state.hasFinishedFirstLoadedFrame = true;
    }
    // Pushes the end time ahead while the opening state lasts, so the unlock counts as running
    // until 0.3 s after the last update that saw it.
    if (IsInOpenCase()) unlockAnimationDoneAtTime()[state.trackId] = Time::unscaledTime() + 0.3f;
    UpdateCaseVisible();
}

void CDObject::UpdateCaseVisible() {
    MetadataHandle* handle = trackKey ? trackKey->handle() : nullptr;
    const TrackInfoMetadata* metadata = handle ? handle->TrackInfoMetadata() : nullptr;
    const bool showPrice = metadata && metadata->tourLevelInfo.coinCost > 0;
    if (engine::RichTextMesh* label = priceText.Get()) label->gameObject()->SetActive(showPrice);
    if (!showPrice || !state.hasSeenPurchase) return;
    // The animator may not have entered the opening state right after the trigger. Without this
    // wait the case would be hidden before it began to open.
    if (Time::unscaledTime() - state.triggeredAnimationAtUnscaledTime < 0.5f) return;
    const engine::GameObject* box = caseObject.Get();
    if (IsInOpenCase() && box) {
        const engine::Vector3 scale = box->transform()->localScale();
        const float smallest = std::min({std::abs(scale.x), std::abs(scale.y), std::abs(scale.z)});
        // The case stays while its thinnest axis is above 0.001; a scale of (1, 1, 0.0005) hides
        // it even though the state is still playing.
        if (smallest > 0.001f) return;
    }
    SetCaseShown(false);
}

void CDObject::DescribeFields(engine::FieldList<CDObject>& f) {
    f.Add("meshRenderer", &CDObject::meshRenderer);
    f.Add("caseObject", &CDObject::caseObject);
    f.Add("animator", &CDObject::animator);
    f.Add("priceText", &CDObject::priceText);
}

void CDObjectExtenstions::SetupTrack(SetRawImageFromRenderTexture* imageSetter, MetadataHandle* handle) {
    const int trackId = MetadataHandleHelpers::GetTrackId(handle);
    std::shared_ptr<const TrackRenderObjectKey> key = TrackRenderObjectKey::GetUniqueKey(trackId);
    if (!imageSetter) return;
    // Without a key the component is disabled first, so SetSceneObject below only stores the empty
    // override and does not refresh.
    imageSetter->SetEnabled(key != nullptr);
    if (key)
        imageSetter->SetSceneObjectWithUniqueKey(engine::ProcessInstance<ITourDiscTemplate>::GetOrBase().Disc3dIcon(), key);
    else
        imageSetter->SetSceneObject(nullptr);
}

} // namespace vurn
