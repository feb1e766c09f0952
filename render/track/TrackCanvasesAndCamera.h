#pragma once
// The root of a render state's track canvases: the track camera, the world-space
// canvas it renders and the pooled region widgets placed on it by track time.
#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "playerdata/graphics/GraphicsQualitySettings.h"
#include "render/track/BonusRegion.h"
#include "render/track/TrackAnimator.h"
#include "render/track/TrackCanvasBeatRegion.h"
#include "render/track/TrackCanvasRegion.h"
#include "render/track/TrackCanvasScratchRegion.h"
#include "render/track/TrackCanvasSpinRegion.h"

namespace vurn {

class TrackCanvasesAndCamera : public engine::MonoBehaviour {
public:
    class IRegion {
    public:
        virtual ~IRegion() = default;
        virtual TrackCanvasRegion* region() const = 0;
    };

    static constexpr int StateHash = engine::Animator::StringToHash("State");
    // Requests within this of a shown region's start and duration get that region.
    static constexpr float kSameSpan = 0.001f;

    // One pooled widget of kind T.
    template <class T>
    class Region final : public IRegion {
    public:
        engine::Handle<engine::GameObject> sceneObject;
        engine::Handle<T> typedRegion;
        engine::Handle<engine::RectTransform> rectTransform;
        engine::Handle<engine::Animator> animator;
        engine::Handle<TrackAnimator> trackAnimator;
        float baseTrackAnimatorTimeScale = 1.0f;
        int lastUsedOnFrame = -1;
        int noteIndex = 0;
        float time = 0.0f;
        float length = 0.0f;

        explicit Region(engine::GameObject* object)
            : sceneObject(object), typedRegion(object->GetComponent<T>()),
              rectTransform(object->GetComponent<engine::RectTransform>()), animator(object->GetComponent<engine::Animator>()),
              trackAnimator(object->GetComponent<TrackAnimator>()) {
            if (TrackAnimator* a = trackAnimator.Get()) baseTrackAnimatorTimeScale = a->timeScale;
        }
        TrackCanvasRegion* region() const override { return typedRegion.Get(); }

        // Spans the section's time on the canvas; horizontally as the anchors give.
        void SetPosition(float scale, float baseTime) {
            engine::RectTransform* rect = rectTransform.Get();
            if (!rect) return;
            // Both at once: a span scrolling along the track keeps its size, so its layout and mesh stay.
            rect->SetOffsets(engine::Vector2(0.0f, (time - baseTime) * scale),
                             engine::Vector2(0.0f, (time - baseTime + length) * scale));
        }
    };

    // The shown and pooled widgets of one kind.
    template <class T>
    class RegionCollection {
    public:
        TrackCanvasesAndCamera* parent = nullptr;
        engine::Handle<engine::GameObject> template_;
        std::vector<std::unique_ptr<Region<T>>> activeRegions;
        std::vector<std::unique_ptr<Region<T>>> unusedRegions;
        // The frame of a region made ahead of need (ClearRegions ends frame -1).
        static constexpr int kNeverAskedFor = -2;
        float scale = 1.0f;

        RegionCollection(engine::GameObject* templateObject, TrackCanvasesAndCamera* owner)
            : parent(owner), template_(templateObject) {
            if (templateObject) templateObject->SetActive(false);
        }

        // The region shown for this span, else a pooled or new one; null without a template.
        Region<T>* GetRegion(int frame, float time, float length, float baseTime, int noteIndex) {
            Region<T>* found = nullptr;
            for (const auto& region : activeRegions)
                if (std::abs(region->time - time) <= kSameSpan && std::abs(region->length - length) <= kSameSpan) {
                    found = region.get();
                    break;
                }
            if (!found) found = Take();
            if (!found) return nullptr;
            found->time = time;
            found->length = length;
            found->lastUsedOnFrame = frame;
            found->noteIndex = noteIndex;
            found->SetPosition(scale, baseTime);
            if (TrackAnimator* a = found->trackAnimator.Get()) {
                const float quality = GraphicsQualitySettings::ActiveSettings.trackCanvasRenderTimeScale;
                a->timeScale = found->baseTrackAnimatorTimeScale * (quality > 0.0f ? quality : 1.0f);
            }
            return found;
        }

        // Copies until `count` regions exist, so a play shows them without copying mid-play. They are shown,
        // empty and asked for by no frame, until the render frame ends and pools them: woken and drawn once,
        // their first real showing does no set-up and the engine's lists already have room for them all.
        void Reserve(std::size_t count) {
            engine::GameObject* original = template_.Get();
            if (!original) return;
            activeRegions.reserve(count);
            unusedRegions.reserve(count);
            while (activeRegions.size() + unusedRegions.size() < count) {
                engine::GameObject* copy = engine::Instantiate(original, original->transform()->parent());
                if (!copy) break;
                copy->SetActive(true);
                activeRegions.push_back(std::make_unique<Region<T>>(copy));
                Region<T>& region = *activeRegions.back();
                region.time = region.length = 0.0f;
                region.lastUsedOnFrame = kNeverAskedFor;
                region.SetPosition(scale, 0.0f);
                parent->allActiveRegions.push_back(&region);
            }
        }

        void FrameStarted(float newScale, float baseTime) {
            scale = newScale;
            for (const auto& region : activeRegions) region->SetPosition(scale, baseTime);
        }

        // Re-places the regions asked for in `frame`; hides and pools the rest.
        void FrameEnded(int frame, float newScale, float baseTime) {
            scale = newScale;
            for (std::size_t i = 0; i < activeRegions.size();) {
                Region<T>* region = activeRegions[i].get();
                if (region->lastUsedOnFrame == frame) {
                    region->SetPosition(scale, baseTime);
                    ++i;
                    continue;
                }
                if (engine::GameObject* object = region->sceneObject.Get()) object->SetActive(false);
                parent->RemoveActive(region);
                unusedRegions.push_back(std::move(activeRegions[i]));
                activeRegions.erase(activeRegions.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }

    private:
        Region<T>* Take() {
            std::unique_ptr<Region<T>> region;
            if (!unusedRegions.empty()) {
                region = std::move(unusedRegions.back());
                unusedRegions.pop_back();
            } else {
                engine::GameObject* original = template_.Get();
                if (!original) return nullptr;
                engine::GameObject* copy = engine::Instantiate(original, original->transform()->parent());
                region = std::make_unique<Region<T>>(copy);
            }
            if (engine::GameObject* object = region->sceneObject.Get()) object->SetActive(true);
            if (engine::Animator* a = region->animator.Get()) a->SetInteger(StateHash, 0);
            activeRegions.push_back(std::move(region));
            parent->allActiveRegions.push_back(activeRegions.back().get());
            return activeRegions.back().get();
        }
    };

    engine::Handle<engine::Camera> trackCamera;
    engine::Handle<engine::GameObject> trackTimingFeedbackObject;
    engine::Handle<engine::RectTransform> worldTrackCanvas;
    engine::Handle<engine::RectTransform> invalidatedRegion;
    engine::Handle<engine::Animation> invalidatedRegionAnimator;
    engine::Handle<engine::RectTransform> invalidatedShieldRegion;
    engine::Handle<engine::Animation> invalidatedShieldRegionAnimator;
    engine::Handle<engine::Animation> trackDamageAnimation;
    std::vector<engine::Handle<engine::Animator>> trackHUDScreenAnimators;
    engine::Handle<BonusRegion> bonusRegion;
    engine::Handle<engine::GameObject> beatHoldRegion, scratchRegion, leftSpinRegion, rightSpinRegion;
    std::unique_ptr<RegionCollection<TrackCanvasBeatRegion>> beatHoldRegions;
    std::unique_ptr<RegionCollection<TrackCanvasScratchRegion>> scratchRegions;
    std::unique_ptr<RegionCollection<TrackCanvasSpinRegion>> leftSpinRegions;
    std::unique_ptr<RegionCollection<TrackCanvasSpinRegion>> rightSpinRegions;
    // Every shown region, in the order taken.
    std::vector<IRegion*> allActiveRegions;

    void FrameStarted(int frame, float scale, float baseTime);
    void FrameEnded(int frame, float scale, float baseTime);
    void SetScale(float scale);
    // Hides and pools every shown region.
    void ClearRegions() { FrameEnded(-1, 1.0f, 0.0f); }
    void ResetInvalidatedRegionVisual();

    static void DescribeFields(engine::FieldList<TrackCanvasesAndCamera>& f);

protected:
    void Awake() override;

private:
    void RemoveActive(IRegion* region);
};

namespace detail {
inline const engine::RegisterType<TrackCanvasesAndCamera, engine::MonoBehaviour> trackCanvasesAndCameraType{
    "vurn::TrackCanvasesAndCamera"};
} // namespace detail

} // namespace vurn
