#pragma once
// The song disc: a track's album art on a disc mesh inside a case carrying
// its coin price, rendered into the shared texture; buying the track while
// the disc is shown opens the case with an animation and a sound.
#include <map>
#include <memory>
#include <string>

#include "engine/Object.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "ui/disc/RenderToTextureSeam.h"

namespace engine {
class Animator;
class GameObject;
class MaterialPropertyBlock;
class MeshRenderer;
class RichTextMesh;
class Sprite;
} // namespace engine

namespace vurn {

class MetadataHandle;
class SetRawImageFromRenderTexture;
class UniqueTrackMetaDataKey;

// The render key of one track: one shared key object per track id, for the
// whole run, over the chart's own key (which sits below the render layer).
class TrackRenderObjectKey : public IUniqueRenderObjectKey {
public:
    UniqueTrackMetaDataKey* trackKey = nullptr;

    // The track id.
    std::string Name() const override;
    // None for ids below 1.
    static std::shared_ptr<const TrackRenderObjectKey> GetUniqueKey(int trackId);
};

class CDObject : public engine::MonoBehaviour, public ISetupRenderObject {
public:
    struct State {
        float triggeredAnimationAtUnscaledTime = 0.0f;
        // The disc has shown the track as bought.
        bool hasSeenPurchase = false;
        bool hasFinishedFirstLoadedFrame = false;
        int trackId = 0;
    };
    struct Hashes {
        static constexpr int OpenCase = engine::AnimatorStringToHash("OpenCase");
    };
    static constexpr const char* BaseMap = "_BaseMap";
    static constexpr const char* PriceFormat = "<sprite=\"TourSprites\" name=\"Coin\" tint=1> {0}";

    engine::Handle<engine::MeshRenderer> meshRenderer;
    engine::Handle<engine::GameObject> caseObject;
    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::RichTextMesh> priceText;
    State state;
    const UniqueTrackMetaDataKey* trackKey = nullptr;
    engine::Handle<engine::Sprite> albumArtInUse;

    ~CDObject() override;

    void SetupObject(const IUniqueRenderObjectKey* key, ObjectRenderedToTextureHandle& handle) override;
    void UpdateState();
    void UpdateCaseVisible();
    // While the track's unlock animation counts as running (unscaled time).
    static bool IsPerformingShowingUnlockForTrack(int trackId);
    // Unscaled time until which a track's unlock counts as running; written for the whole run.
    static std::map<int, float>& unlockAnimationDoneAtTime();

    engine::MaterialPropertyBlock* materialPropertyBlock() const { return _materialPropertyBlock.get(); }

    static void DescribeFields(engine::FieldList<CDObject>& f);

protected:
    void Awake() override;
    void Update() override { UpdateState(); }
    // After the animation step has posed the case.
    void LateUpdate() override { UpdateCaseVisible(); }

private:
    bool IsInOpenCase() const;
    void SetCaseShown(bool shown) const;

    std::unique_ptr<engine::MaterialPropertyBlock> _materialPropertyBlock;
};

class CDObjectExtenstions {
public:
    // Points the image at the shared disc of the handle's track; a missing or
    // unloaded handle disables the image and renders nothing.
    static void SetupTrack(SetRawImageFromRenderTexture* imageSetter, MetadataHandle* handle);
};

namespace detail {
inline const engine::RegisterType<CDObject, engine::MonoBehaviour> cdObjectRegistration{"vurn::CDObject"};
} // namespace detail

} // namespace vurn
