// Hud: the conductor's per-frame values, the medal row and its bursts.
#include <algorithm>

#include "core/text/StringUtils.h"
#include "core/time/Time.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "framework/game/BuildSettingsSystem.h"
#include "framework/game/ISoundEffectPlayer.h"
#include "framework/game/SoundEffectAssets.h"
#include "play/SoundEffectPlayer.h"
#include "render/hud/Hud.h"
#include "render/track/TrackAnimation.h"
#include "render/track/TrackScreenCanvas.h"
#include "ui/text/TextCharacter.h"
#include "ui/text/TextNumber.h"

namespace vurn {

namespace {

// Applies the values passed in to the play HUD: a layout slides, fades and fills the texts, and a
// pose sets a medal's colour, size and place. Medal colours, sprites and models come from the tour
// build settings, looked up by checkpoint. ResetMedals empties the row, MedalFill fills an image,
// and MedalEarned adds the model, burst and sound. The bursts made there go into m_bursts, which
// Update clears by age. PlaceMedal reads the alpha that UpdateLayout writes to hudAlpha, so a
// medal placed before the layout uses the previous alpha.
constexpr float kBurstSeconds = 3.0f;
const int kItemSelectionHash = engine::Animator::StringToHash("ItemSelection");
const int kGameplayHash = engine::Animator::StringToHash("Gameplay");

template <class T>
const T* Clamped(const std::vector<T>& list, int index) {
    // An index past either end takes the nearest entry: with five entries, 7 gives entry 4 and -1
    // gives entry 0. An empty list has no range to clamp to and gives null. The pointer is into
    // the list and lasts only while the list is unchanged.
    if (list.empty()) return nullptr;
    return &list[static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(list.size()) - 1))];
}

// White stands in when there are no tour settings or the colour list is empty, so callers need no
// null check.
engine::Color BackingColour(int checkpoint) {
    const BuildSettingsTour* tour = BuildSettingsTour::Instance();
    const engine::Color* colour = tour ? Clamped(tour->difficultyBackingColours, checkpoint) : nullptr;
    return colour ? *colour : engine::Color::white;
}

void SetActiveIfChanged(engine::GameObject* object, bool active) {
    if (object && object->activeSelf() != active) object->SetActive(active);
}

// An empty digit leaves the text as it is and changes just the layers and colour, which is how the
// multiplier's X is updated.
void SetLayeredDigit(TextCharacter* text, const std::string& digit, bool baseOnly, engine::Color colour) {
    if (!text) return;
    if (!digit.empty()) text->Text(digit);
    text->BaseLayerOnly(baseOnly);
    text->color = colour;
}

} // namespace

void Hud::UpdateLayout(const HudLayout& layout) {
    // At 0.5 the bottom is offset by -75, the top by 75 and hudPosition by 25, with the HUD at
    // half alpha; at 1 the offsets are all 0.
    const float h = layout.hudInAmount;
    if (TrackScreenCanvas* canvas = m_screenCanvas.Get()) {
        if (engine::RectTransform* bottom = canvas->hudBottomPosition.Get()) bottom->SetOffsetMin({0.0f, -150.0f * (1 - h)});
        if (engine::RectTransform* top = canvas->hudTopPosition.Get()) top->SetOffsetMin({0.0f, 150.0f * (1 - h)});
        SetActiveIfChanged(canvas->hudContainer.Get(), layout.hudContainer);
        SetActiveIfChanged(canvas->hudBottomContainer.Get(), layout.hudBottomContainer);
        SetActiveIfChanged(canvas->hudTopContainer.Get(), layout.hudTopContainer);
    }
    if (engine::RectTransform* position = hudPosition.Get()) position->SetOffsetMax({0.0f, 50.0f * (1 - h)});
    if (engine::CanvasGroup* alpha = hudAlpha.Get()) alpha->SetAlpha(h);

    // A multiplier below 1 is shown as 1. At 1 the digit and the X are held to their base layer;
    // from 2 up that limit is lifted.
    const int multiplier = std::max(1, layout.multiplier);
    const bool baseOnly = multiplier < 2;
    SetLayeredDigit(multiplierText.Get(), StringUtils::GetTextForDigit(multiplier % 10), baseOnly, layout.multiplierColor);
    SetLayeredDigit(multiplierX.Get(), {}, baseOnly, layout.multiplierColor);
    if (TextNumber* shown = score.Get()) shown->desiredNumber = layout.score;
    if (TextNumber* shown = comboText.Get()) shown->desiredNumber = layout.combo;

    // The flags are skipped while the animator is inactive or disabled. They are written again on
    // each call, so it catches up once it is enabled.
    if (engine::Animator* animator = hudMedalsAnimator.Get(); animator && animator->isActiveAndEnabled()) {
        animator->SetBool(kItemSelectionHash, layout.itemSelection && layout.standard);
        animator->SetBool(kGameplayHash, layout.gameplay);
    }
    ToggleObjectsForItemSelection(layout.itemSelection, layout.standard);
}

void Hud::PlaceMedal(int index, const MedalPose& pose) {
    // The range is checked while the index is still signed; cast to size_t first, -1 would become
    // a huge value.
    if (index < 0 || index >= static_cast<int>(medals.size())) return;
    MedalContainer& medal = medals[static_cast<std::size_t>(index)];
    const engine::CanvasGroup* hudGroup = hudAlpha.Get();
    const engine::CanvasGroup* multiplierGroup = multiplierAlpha.Get();
    // A missing group counts as fully opaque, so the medal still shows without it.
    const float hudA = hudGroup ? hudGroup->alpha() : 1.0f;
    const float multA = multiplierGroup ? multiplierGroup->alpha() : 1.0f;
    // A waiting medal skips the curves: it sits on the unlocked position at the HUD's alpha as its
    // scale.
    float pos = 1.0f, scale = hudA, fade = multA;
    if (!pose.waiting) {
        const float e = pose.medalTime;
        // This is the blend weight for the last step: 0 leaves the container at its parent's
        // origin, 1 puts it on medalUnlockedPosition. Of the fades below, the time factor at e =
        // 0.6 is (0.7 - 0.6) / 0.2 = 0.5.
        pos = medalUnlockedPositionCurve.Evaluate(e);
        scale = hudA * medalUnlockedScaleCurve.Evaluate(e);
        // Whole until half a second after the medal, gone from 0.7 s.
        fade = multA * pose.fade * engine::Mathf::Clamp01((0.7f - e) / 0.2f);
    }
    const engine::Color col = BackingColour(pose.colourCheckpoint);
    // At zero fade both images are disabled rather than drawn fully transparent.
    const bool shown = fade > 0.0f;
    if (engine::Image* image = medal.image.Get()) {
        image->SetColor({col.r, col.g, col.b, col.a * fade});
        if (image->enabled() != shown) image->SetEnabled(shown);
    }
    if (engine::Image* backing = medal.backing.Get()) {
        // The backing has half the image's alpha: for an opaque colour and a fade of 0.5 the image
        // gets 0.5 and the backing 0.25.
        backing->SetColor({col.r, col.g, col.b, col.a * 0.5f * fade});
        if (backing->enabled() != shown) backing->SetEnabled(shown);
    }
    if (engine::Transform* container = medal.medalModelContainer.Get()) {
        container->SetLocalScale(engine::Vector3{1.0f, 1.0f, 1.0f} * (20.0f * scale));
        // Zeroed first because the blend below starts from the container's current world position.
        // Without this each call would start from the last result and creep toward the target.
        container->SetLocalPosition({0.0f, 0.0f, 0.0f});
        if (engine::Transform* unlocked = medalUnlockedPosition.Get())
            container->SetPosition(engine::Vector3::Lerp(container->position(), unlocked->position(),
                                                         engine::Mathf::Clamp01(pos)));
    }
}

void Hud::ResetMedals(int checkpoint) {
    const BuildSettingsTour* tour = BuildSettingsTour::Instance();
    // Without a sprite entry the images keep the sprites they have, while colours and fill are
    // still reset.
    const engine::Handle<engine::Sprite>* sprite = tour ? Clamped(tour->tourMedalFilledSprites, checkpoint) : nullptr;
    const engine::Color col = BackingColour(checkpoint);
    for (MedalContainer& medal : medals) {
        if (engine::Image* backing = medal.backing.Get()) {
            if (sprite) backing->SetSprite(sprite->Get());
            backing->SetColor({col.r, col.g, col.b, col.a * 0.5f});
        }
        if (engine::Image* image = medal.image.Get()) {
            if (sprite) image->SetSprite(sprite->Get());
            image->SetColor(col);
            image->SetFillAmount(0.0f);
        }
        if (medal.currentModel) engine::Destroy(medal.currentModel);
        // Cleared so that MedalEarned finds no model and builds a new one.
        medal.currentModel = {};
    }
}

void Hud::MedalFill(int index, float fill) {
    if (index < 0 || index >= static_cast<int>(medals.size())) return;
    if (engine::Image* image = medals[static_cast<std::size_t>(index)].image.Get()) image->SetFillAmount(fill);
}

// A repeated call with the same gold value finds the model in place and returns before the burst
// and sound. A changed gold value drops the old model first, so the award plays again with a new
// one.
void Hud::MedalEarned(int index, int checkpoint, bool gold, bool fourMedals) {
    if (index < 0 || index >= static_cast<int>(medals.size())) return;
    MedalContainer& medal = medals[static_cast<std::size_t>(index)];
    medal.isGold = fourMedals && gold;
    if (gold != medal.isShowed) {
        medal.isShowed = gold;
        if (medal.currentModel) engine::Destroy(medal.currentModel);
        medal.currentModel = {};
    }
    if (medal.currentModel) return;
    engine::Transform* container = medal.medalModelContainer.Get();
    const BuildSettingsTour* tour = BuildSettingsTour::Instance();
    // Without a container or tour settings nothing is awarded, the sound included.
    if (!container || !tour) return;
    if (const auto* mesh = Clamped(tour->medalMeshes, checkpoint))
        if (engine::GameObject* model = engine::Instantiate(mesh->Get(), container)) {
            medal.currentModel = engine::Handle<engine::GameObject>(model);
            engine::Transform* shown = model->transform();
            engine::Tween::DOPunchScale(*shown, {0.5f, 0.5f, 0.5f}, 0.5f, 1, 1)->SetEase(engine::Ease::OutBounce);
            // The model's own clip plays on the track's clock.
            if (engine::Animation* clip = model->GetComponentInChildren<engine::Animation>(true)) {
                engine::AnimationClip* played = clip->clip.Get();
                // Else its first state's.
                for (engine::AnimationState& state : *clip)
                    if (!played) played = state.clip();
                // A TrackAnimation already on the model is reused, so the clip is not driven by
                // two of them.
                TrackAnimation* onTrack = clip->gameObject()->GetComponent<TrackAnimation>();
                if (!onTrack) onTrack = clip->gameObject()->AddComponent<TrackAnimation>();
                onTrack->SetClip(played);
                onTrack->timeScale = 2.0f;
                onTrack->timeScaleType = TrackAnimationTimeScale::Seconds;
            }
        }
    if (engine::GameObject* burst = engine::Instantiate(tour->medalParticle.Get(), container)) {
        burst->transform()->SetLocalScale({0.5f, 0.5f, 0.5f});
        // The creation time is kept with the burst because Update removes it by age.
        m_bursts.push_back({engine::Handle<engine::GameObject>(burst), Time::time()});
    }
    const SoundEffectAssets* assets = SoundEffectAssets::Instance();
    SoundEffectPlayer* player = SoundEffectPlayer::Instance();
    // Sounds are matched to medals by index; with four sounds, index 4 is silent.
    if (assets && player && index < static_cast<int>(assets->medalAwardedSounds.size()))
        player->PlayOneShot(assets->medalAwardedSounds[static_cast<std::size_t>(index)], 1.0f);
}

void Hud::Update() {
    const float now = Time::time();
    // An entry goes when its object is already gone or its time is up: a burst made at 10.0 s is
    // destroyed by the first Update at or after 13.0 s.
    std::erase_if(m_bursts, [now](Burst& burst) {
        if (!burst.object) return true;
        if (now - burst.madeAt < kBurstSeconds) return false;
        engine::Destroy(burst.object);
        return true;
    });
}

} // namespace vurn
