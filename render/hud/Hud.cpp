// Hud: the difficulty title, the item-selection fade and the conductor's animation calls.
#include "render/hud/Hud.h"

#include <cmath>

#include "chart/PlayableTrackDataSetup.h"
#include "chart/TranslationReference.h"
#include "chart/metadata/MetadataHandle.h"
#include "core/time/Time.h"
#include "engine/ProcessInstance.h"
#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/render/ParticleSystem.h"
#include "engine/content/JsonTraits.h"
#include "engine/math/Mathf.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichTextUI.h"
#include "play/ITrackRenderer.h"
#include "play/PlayState.h"
#include "play/Track.h"
#include "render/hud/HudSeams.h"
#include "render/track/TrackAnimation.h"
#include "render/track/TrackCanvasesAndCamera.h"
#include "render/track/TrackRenderer.h"
#include "render/track/TrackScreenCanvas.h"
#include "ui/text/TextCharacter.h"
#include "ui/text/TextNumber.h"

namespace vurn {

// Makes the HUD under the play's screen canvas and turns the conductor's calls into changes of
// text, animator triggers and tweens. CreateUnder instantiates the template, Awake publishes the
// component both as the live Hud and as the play's ITrackHud, and OnEnable resets the fade and the
// screen effect's scale. Scene pieces are held as handles and tested before use, so a template
// without one of them just goes without that effect. The difficulty title and the screen triggers
// are looked up through the play state, not stored here.
Hud* Hud::Instance() { return engine::ProcessInstance<Hud>::Get(); }

// Loads the template before the other overload looks for a live HUD, so the load runs even when
// one exists. A null from the load becomes that overload's NotFound failure.
engine::Result<engine::Handle<Hud>> Hud::CreateUnder(TrackScreenCanvas& canvas) {
    return CreateUnder(canvas, engine::Resources::Load<engine::ObjectTemplate>(TemplateName));
}

engine::Result<engine::Handle<Hud>> Hud::CreateUnder(TrackScreenCanvas& canvas, const engine::ObjectTemplate* templ) {
    using Made = engine::Result<engine::Handle<Hud>>;
    // Comes before the template test, so a live HUD is a success even with a null template. It
    // keeps its own parent and canvas; the canvas passed in is then ignored.
    if (Hud* live = Instance()) return Made::Success(engine::Handle<Hud>(live));
    if (!templ) return Made::Failure(engine::ErrorCode::NotFound, std::string("no HUD template \"") + TemplateName + "\"");
    engine::GameObject* container = canvas.hudContainer.Get();
    engine::Transform* parent = container ? container->transform() : canvas.transform();
    engine::GameObject* made = engine::Instantiate(templ);
    if (!made) return Made::Failure(engine::ErrorCode::Failed, "the HUD template could not be instantiated");
    // The true widens the search to inactive objects, so a template saved with its HUD switched
    // off is still accepted.
    Hud* hud = made->GetComponentInChildren<Hud>(true);
    if (!hud) {
        // The instance already exists at this point and nobody else holds it, so it is removed
        // before the failure is returned.
        engine::Destroy(made);
        return Made::Failure(engine::ErrorCode::WrongType, "the HUD template has no HUD component");
    }
    made->transform()->SetParent(parent, false);
    // Written only after Instantiate has returned, so code that runs during instantiation, Awake
    // included, must not count on ScreenCanvas().
    hud->m_screenCanvas = engine::Handle<TrackScreenCanvas>(&canvas);
    return Made::Success(engine::Handle<Hud>(hud));
}

TrackScreenCanvas* Hud::ScreenCanvas() const { return m_screenCanvas.Get(); }

void Hud::Awake() {
    engine::ProcessInstance<Hud>::Install(this);
    // From here on, callers that know only the ITrackHud interface reach this HUD; OnDestroy takes
    // it out again.
    engine::ProcessInstance<ITrackHud>::InstallSelf(this);
}

void Hud::OnDestroy() {
    engine::ProcessInstance<ITrackHud>::Remove(this);
}

// Runs at each enable, so the score and progress group fades in from hidden every time. The zero
// reaches the group's alpha only when ToggleObjectsForItemSelection next runs.
void Hud::OnEnable() {
    ScaleScreenEffect();
    currentScoreAndProgressShowAmount = 0.0f;
}

void Hud::ScaleScreenEffect() {
    // Overwrites whatever scale the template supplied, since OnEnable calls this before the effect
    // is shown.
    screenEffectScale = {5.5f, 5.5f, 5.5f};
    if (engine::GameObject* effect = feverTimeEffect_screen.Get()) effect->transform()->SetLocalScale(screenEffectScale);
}

// Returns an empty string at any missing step: no play state, no setup, career data of another
// type, an empty key or a checkpoint out of range. ChangeDifficultyTitle passes null when there is
// no track and relies on this.
std::string Hud::DifficultyTitleFor(const PlayState* playState) {
    const PlayableTrackDataSetup* setup = playState ? playState->TrackDataSetup() : nullptr;
    if (!setup) return {};
    if (setup->setupParameters.playType == PlayType::Career) {
        // The cast checks that the user data really is the career kind; null or another kind
        // yields no title.
        const auto* career = dynamic_cast<const PlayableTrackSetupUserData*>(setup->userData.get());
        if (!career) return {};
        const std::string key = engine::ProcessInstance<IHudServices>::GetOrBase().CareerSetListTitleKey(career->setListId);
        if (key.empty()) return {};
        TranslationReference title(key);
        return title.Translation();
    }
    // The Strings entries by their keys; the text layer sits above rendering.
    static TranslationReference difficulties[] = {{"DifficultyEasy"}, {"DifficultyNormal"}, {"DifficultyHard"}};
    // The three entries are indexed directly, so 0, 1 and 2 give easy, normal and hard, and
    // anything else must be stopped here. playState cannot be null, because setup came from it.
    const int checkpoint = playState->currentCheckpoint;
    if (checkpoint < 0 || checkpoint > 2) return {};
    return difficulties[checkpoint].Translation();
}

void Hud::ChangeDifficultyTitle() {
    Track* track = Track::Instance();
    const std::string title = DifficultyTitleFor(track ? track->FirstPlayState() : nullptr);
    engine::RichTextUI* text = currentDifficultyText.Get();
    // Compares first, so repeated calls with the same title do not set the text again. An empty
    // title does clear an older one.
    if (text && text->text() != title) text->SetText(title);
}

void Hud::ChangeProgressText(int progress) {
    if (TextNumber* number = progressText.Get()) number->desiredNumber = progress;
}

// Has to be called every frame while a fade is wanted, because each call moves the alpha only one
// step towards its target.
void Hud::ToggleObjectsForItemSelection(bool isItemSelectionMode, bool isStandardGame) {
    if (engine::Animator* animator = hudMedalsAnimator.Get()) {
        animator->gameObject()->SetActive(isStandardGame);
        // Unscaled time keeps the medal animator moving during item selection, when the game clock
        // may be stopped.
        animator->updateMode = isItemSelectionMode ? engine::AnimatorUpdateMode::UnscaledTime
                                                   : engine::AnimatorUpdateMode::Normal;
    }
    // Eased on real time, so the fade runs while the game clock is stopped.
    const float k = std::pow(0.8f, Time::unscaledDeltaTime() * 60.0f);
    const float target = isItemSelectionMode ? 0.0f : 1.0f;
    // The target is the start of the lerp, so k is the share of the distance that remains. Fading
    // in from 0, a frame of 1/60 s has k = 0.8 and gives 0.2, and a second one gives 0.36. A
    // single frame of 1/30 s has k = 0.64 and also gives 0.36, so the speed does not depend on the
    // frame rate.
    currentScoreAndProgressShowAmount = engine::Mathf::LerpUnclamped(target, currentScoreAndProgressShowAmount, k);
    if (engine::CanvasGroup* group = scoreAndProgressGroup.Get()) group->SetAlpha(currentScoreAndProgressShowAmount);
}

void Hud::HudScreenTrigger(PlayState& playState, const char* trigger) {
    // Only a TrackRenderer keeps canvases per play state. With no renderer, another kind of
    // renderer or a play state it does not know, the chain ends in null and the trigger is
    // dropped.
    auto* renderer = dynamic_cast<TrackRenderer*>(engine::ProcessInstance<ITrackRenderer>::Get());
    TrackRenderer::RenderSetupAndState* state = renderer ? renderer->GetRenderForPlayState(&playState) : nullptr;
    TrackCanvasesAndCamera* canvases = state ? state->trackCanvasesAndCamera.Get() : nullptr;
    if (!canvases) return;
    for (const auto& animator : canvases->trackHUDScreenAnimators)
        if (engine::Animator* shown = animator.Get()) shown->SetTrigger(trigger);
}

void Hud::PlayRevivalExplainer(engine::GameObject* explainer, const std::string& text) {
    if (!explainer) return;
    explainer->SetActive(true);
    // The object is activated before its text is set. The layered text wins, and the rich text is
    // tried only when there is none, so one call never fills both.
    if (TextCharacter* layered = explainer->GetComponentInChildren<TextCharacter>(true)) layered->Text(text);
    else if (auto* rich = explainer->GetComponentInChildren<engine::RichTextBase>(true)) rich->SetText(text);
    // A track-time animation plays by itself once active; a plain one is started.
    if (explainer->GetComponent<TrackAnimation>()) return;
    if (engine::Animation* animation = explainer->GetComponent<engine::Animation>()) (void)animation->Play();
}

void Hud::RevivalExplainer(const std::string& text) {
    Track* track = Track::Instance();
    PlayRevivalExplainer(track ? track->explainContinueHPRevivalAnimation.Get() : nullptr, text);
}

// Hiding returns early and leaves the old offset and text in place; showing writes both anew, so a
// bonus of 500 reads "+500".
void Hud::FullHealthBonus(bool show, float barOffset, int bonus) {
    TrackAnimation* animation = fullHealthBonusAnim.Get();
    if (!animation) return;
    animation->gameObject()->SetActive(show);
    if (!show) return;
    animation->barOffset = barOffset;
    if (engine::RichTextUI* text = fullHealthBonusText.Get()) text->SetText("+" + std::to_string(bonus));
}

void Hud::CheckpointPassText(int checkpoint, float barOffset) {
    // Negative values must be refused before the cast to size_t, which would turn them into huge
    // indexes. With three texts, only 0 to 2 pass.
    if (checkpoint < 0 || checkpoint >= static_cast<int>(CheckpointPassTexts.size())) return;
    TrackAnimation* animation = CheckpointPassTexts[static_cast<std::size_t>(checkpoint)].Get();
    if (!animation) return;
    // Set before activation, so whatever runs as the object becomes active already sees the new
    // offset.
    animation->barOffset = barOffset;
    animation->gameObject()->SetActive(true);
}

void Hud::HudMedalsTrigger(const char* trigger) {
    engine::Animator* animator = hudMedalsAnimator.Get();
    // A trigger is dropped, not queued, while the animator is off, as it is after
    // ToggleObjectsForItemSelection has hidden the medals for a non-standard game.
    if (animator && animator->isActiveAndEnabled()) animator->SetTrigger(trigger);
}

void Hud::ShakeScoreMultiplier() {
    engine::RectTransform* container = scoreMultiplierContainer.Get();
    if (!container) return;
    engine::Tween::Kill(container);
    // Killing a punch can leave the container at an in-between scale. Without this reset the next
    // punch would start from there, and quick repeats would drift away from 1.
    container->SetLocalScale({1.0f, 1.0f, 1.0f});
    engine::Tween::DOPunchScale(*container, {0.3f, 0.3f, 0.3f}, 0.3f)->SetTarget(container);
}

void Hud::MedalContainer::DescribeFields(engine::FieldList<MedalContainer>& f) {
    f.Add("backing", &MedalContainer::backing);
    f.Add("image", &MedalContainer::image);
    f.Add("medalModelContainer", &MedalContainer::medalModelContainer);
    f.Add("currentModel", &MedalContainer::currentModel);
    f.Add("isGold", &MedalContainer::isGold);
    f.Add("isShowed", &MedalContainer::isShowed);
}

// m_screenCanvas is not listed because CreateUnder sets it. The last two entries are listed, but
// OnEnable overwrites both.
void Hud::DescribeFields(engine::FieldList<Hud>& f) {
    f.Add("hudPosition", &Hud::hudPosition);
    f.Add("scoreMultiplierContainer", &Hud::scoreMultiplierContainer);
    f.Add("medalUnlockedScaleCurve", &Hud::medalUnlockedScaleCurve);
    f.Add("medalUnlockedPositionCurve", &Hud::medalUnlockedPositionCurve);
    f.Add("medalUnlockedPosition", &Hud::medalUnlockedPosition);
    f.Add("hudAlpha", &Hud::hudAlpha);
    f.Add("scoreAndProgressGroup", &Hud::scoreAndProgressGroup);
    f.Add("score", &Hud::score);
    f.Add("comboText", &Hud::comboText);
    f.Add("progressText", &Hud::progressText);
    f.Add("currentDifficultyText", &Hud::currentDifficultyText);
    f.Add("multiplierText", &Hud::multiplierText);
    f.Add("multiplierX", &Hud::multiplierX);
    f.Add("fullHealthBonusAnim", &Hud::fullHealthBonusAnim);
    f.Add("fullHealthBonusText", &Hud::fullHealthBonusText);
    f.Add("CheckpointPassTexts", &Hud::CheckpointPassTexts);
    f.Add("multiplierAlpha", &Hud::multiplierAlpha);
    f.Add("newBestAnimation", &Hud::newBestAnimation);
    f.Add("hudMedalsAnimator", &Hud::hudMedalsAnimator);
    f.Add("feverTimeEffect_screen", &Hud::feverTimeEffect_screen);
    f.Add("feverTimeEffect_explosion", &Hud::feverTimeEffect_explosion);
    f.Add("medals", &Hud::medals);
    f.Add("currentScoreAndProgressShowAmount", &Hud::currentScoreAndProgressShowAmount);
    f.Add("screenEffectScale", &Hud::screenEffectScale);
}

} // namespace vurn
