#pragma once
// The play screen's HUD: score, combo, multiplier, difficulty title, progress
// and medals, and the fever-time screen effect. The conductor writes the
// per-frame values; the HUD answers the conductor's animation calls.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/Status.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"
#include "play/ITrackHud.h"

namespace engine {
class ObjectTemplate;
class Animation;
class Animator;
class CanvasGroup;
class GameObject;
class Image;
class ParticleSystem;
class RectTransform;
class RichTextUI;
class Transform;
}

namespace vurn {

class TextCharacter;
class TextNumber;
class TrackScreenCanvas;
class TrackAnimation;
class PlayState;

class Hud : public engine::MonoBehaviour, public ITrackHud {
public:
    struct MedalContainer {
        engine::Handle<engine::Image> backing;
        engine::Handle<engine::Image> image;
        engine::Handle<engine::Transform> medalModelContainer;
        engine::Handle<engine::GameObject> currentModel;
        bool isGold = false;
        bool isShowed = false;

        static void DescribeFields(engine::FieldList<MedalContainer>& f);
    };

    engine::Handle<engine::RectTransform> hudPosition;
    engine::Handle<engine::RectTransform> scoreMultiplierContainer;
    engine::AnimationCurve medalUnlockedScaleCurve;
    engine::AnimationCurve medalUnlockedPositionCurve;
    engine::Handle<engine::Transform> medalUnlockedPosition;
    engine::Handle<engine::CanvasGroup> hudAlpha;
    engine::Handle<engine::CanvasGroup> scoreAndProgressGroup;
    engine::Handle<TextNumber> score;
    engine::Handle<TextNumber> comboText;
    engine::Handle<TextNumber> progressText;
    engine::Handle<engine::RichTextUI> currentDifficultyText;
    engine::Handle<TextCharacter> multiplierText;
    engine::Handle<TextCharacter> multiplierX;
    engine::Handle<TrackAnimation> fullHealthBonusAnim;
    engine::Handle<engine::RichTextUI> fullHealthBonusText;
    std::vector<engine::Handle<TrackAnimation>> CheckpointPassTexts;
    engine::Handle<engine::CanvasGroup> multiplierAlpha;
    engine::Handle<engine::Animation> newBestAnimation;
    engine::Handle<engine::Animator> hudMedalsAnimator;
    engine::Handle<engine::GameObject> feverTimeEffect_screen;
    engine::Handle<engine::ParticleSystem> feverTimeEffect_explosion;
    std::vector<MedalContainer> medals;
    float currentScoreAndProgressShowAmount = 0.0f;
    engine::Vector3 screenEffectScale{0.0f, 0.0f, 0.0f};

    // The template the play screen's HUD is made from.
    static constexpr const char* TemplateName = "Hud";

    // The live HUD; null when none.
    static Hud* Instance();
    // What the game start calls: makes the HUD from its template under the
    // canvas's HUD container (the canvas itself without one), and so fills
    // the play's HUD seam until the HUD is destroyed. A HUD already living is
    // kept and returned.
    static engine::Result<engine::Handle<Hud>> CreateUnder(TrackScreenCanvas& canvas);
    // The same from a given template (the build settings' own); a missing one is a NotFound failure.
    static engine::Result<engine::Handle<Hud>> CreateUnder(TrackScreenCanvas& canvas,
                                                          const engine::ObjectTemplate* hudTemplate);
    // The canvas the HUD was made under; null for a HUD made otherwise.
    TrackScreenCanvas* ScreenCanvas() const;

    void ChangeDifficultyTitle();
    void ChangeProgressText(int progress) override;
    void ToggleObjectsForItemSelection(bool isItemSelectionMode, bool isStandardGame);
    void ScaleScreenEffect();

    // The difficulty title the first play state asks for: a career set
    // list's title, or the checkpoint's difficulty; empty otherwise.
    static std::string DifficultyTitleFor(const PlayState* playState);

    // The revival-HP explainer activated and played with its text: the text of
    // its first layered text, else of its first rich text. Nothing without one.
    static void PlayRevivalExplainer(engine::GameObject* explainer, const std::string& text);

    // ITrackHud. The screen animators are the play state's track canvases',
    // the explainer the conductor's scene object: the HUD answers for both.
    void HudScreenTrigger(PlayState& playState, const char* trigger) override;
    void RevivalExplainer(const std::string& text) override;
    void FullHealthBonus(bool show, float barOffset, int bonus) override;
    void CheckpointPassText(int checkpoint, float barOffset) override;
    void HudMedalsTrigger(const char* trigger) override;
    void ShakeScoreMultiplier() override;
    void RefreshDifficultyTitle() override { ChangeDifficultyTitle(); }
    // The conductor's per-frame values and the medal row (the build settings'
    // medal sprites, colours, models and burst, read with the checkpoint clamped).
    void UpdateLayout(const HudLayout& layout) override;
    int MedalCount() const override { return static_cast<int>(medals.size()); }
    void PlaceMedal(int index, const MedalPose& pose) override;
    void ResetMedals(int checkpoint) override;
    void MedalFill(int index, float fill) override;
    void MedalEarned(int index, int checkpoint, bool gold, bool fourMedals) override;

    static void DescribeFields(engine::FieldList<Hud>& f);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;
    void Update() override;

private:
    // A medal's burst, ended once it has played.
    struct Burst {
        engine::Handle<engine::GameObject> object;
        float madeAt = 0.0f;
    };
    engine::Handle<TrackScreenCanvas> m_screenCanvas;
    std::vector<Burst> m_bursts;
};

namespace detail {
inline const engine::RegisterType<Hud, engine::MonoBehaviour> hudRegistration{"vurn::Hud"};
} // namespace detail

} // namespace vurn
