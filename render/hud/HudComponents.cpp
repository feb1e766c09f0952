// The HUD's small pieces.
#include "render/hud/HudComponents.h"

#include <cstdint>

#include "chart/TranslationReference.h"
#include "core/text/RichTextUtils.h"
#include "engine/animation/Animation.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RichTextUI.h"
#include "framework/states/GameStates.h"
#include "ui/text/TextCharacter.h"

namespace vurn {

// Gives the HUD's small components their behaviour: whether pause can be pressed, the colours, the
// score's position, the timing words and the section score pop-up. Each component works alone on
// its own handles and skips those that are empty. PauseButton follows the game state every frame,
// while FixScoreTextPosition acts once at start and AccuracyEffect at each enable.
// ScoreOverTimeEffect is driven from outside through SetColor, SetCount and SetScore, and the last
// two share SetSpacedText.
void HudDomeRenderers::DescribeFields(engine::FieldList<HudDomeRenderers>& f) {
    f.Add("darkColor", &HudDomeRenderers::darkColor);
    f.Add("leftHudRenderer", &HudDomeRenderers::leftHudRenderer);
    f.Add("leftHudRendererOuter", &HudDomeRenderers::leftHudRendererOuter);
    f.Add("rightHudRenderer", &HudDomeRenderers::rightHudRenderer);
    f.Add("rightHudRendererOuter", &HudDomeRenderers::rightHudRendererOuter);
}

void PauseButton::Update() {
    // Looks on the same object only while the handle is empty, so a reference already set is kept
    // and the search stops once it succeeds.
    if (!button) button = GetComponent<engine::Button>();
    if (!graphic) graphic = GetComponent<engine::Graphic>();
    engine::Button* own = button.Get();
    if (!own) return;
    const GameState* playing = GameStates::PlayingGameplayTrack.Get();
    // With no gameplay state at all the button is switched off, the same as with an inactive one.
    own->SetInteractable(playing && playing->IsActive());
    // The graphic stops catching touches together with the button, so a dead pause button does not
    // block what lies beneath it.
    if (engine::Graphic* shown = graphic.Get()) shown->SetRaycastTarget(own->interactable());
}

void PauseButton::DescribeFields(engine::FieldList<PauseButton>& f) {
    f.Add("button", &PauseButton::button);
    f.Add("graphic", &PauseButton::graphic);
}

void ScoreScreenMultiplier::SetColor(engine::Color colour) {
    for (auto& graphic : graphicsToChangeColor)
        if (engine::Graphic* shown = graphic.Get()) shown->SetColor(colour);
}

void ScoreScreenMultiplier::DescribeFields(engine::FieldList<ScoreScreenMultiplier>& f) {
    f.Add("graphicsToChangeColor", &ScoreScreenMultiplier::graphicsToChangeColor);
    f.Add("multiplierText", &ScoreScreenMultiplier::multiplierText);
    f.Add("rectTransform", &ScoreScreenMultiplier::rectTransform);
}

void FixScoreTextPosition::Start() {
    if (engine::GameObject* found = engine::GameObject::Find("PauseButton"))
        pauseButton = dynamic_cast<engine::RectTransform*>(found->transform());
    // Both casts give null for a plain transform, and the test below then leaves the score where
    // it was.
    score = dynamic_cast<engine::RectTransform*>(transform());
    engine::RectTransform* button = pauseButton.Get();
    engine::RectTransform* own = score.Get();
    if (!button || !own) return;
    tempLocalPos = own->localPosition();
    // Half the height below the button's position: y 100 and height 80 give 60. This is the lower
    // edge only if the button's pivot is at its centre, and it compares local positions, so both
    // rects need parents in the same space. The score's own x and z are kept.
    tempLocalPos.y = button->localPosition().y - button->rect().height * 0.5f;
    own->SetLocalPosition(tempLocalPos);
}

void AccuracyEffect::OnEnable() {
    // The references are built on the first enable and shared by all instances; the translations
    // themselves are asked for again at each enable.
    static TranslationReference miss("Miss"), earlyText("NoteHitEarly"), lateText("NoteHitLate"), perfectText("Perfect");
    if (TextCharacter* text = failed.Get()) text->Text(miss.Translation());
    if (TextCharacter* text = early.Get()) text->Text(earlyText.Translation());
    if (TextCharacter* text = late.Get()) text->Text(lateText.Translation());
    if (TextCharacter* text = perfect.Get()) text->Text(perfectText.Translation());
}

void AccuracyEffect::DescribeFields(engine::FieldList<AccuracyEffect>& f) {
    f.Add("failed", &AccuracyEffect::failed);
    f.Add("early", &AccuracyEffect::early);
    f.Add("late", &AccuracyEffect::late);
    f.Add("perfect", &AccuracyEffect::perfect);
}

// Also readies the pop-up for a new section: the score counts as not yet set and the rect goes
// back to its starting place, 12 units below its origin.
void ScoreOverTimeEffect::SetColor(engine::Color colour) {
    if (TextCharacter* text = scoreText.Get()) text->color = colour;
    hasSetScore = false;
    if (engine::RectTransform* rect = rectTransform.Get()) rect->SetLocalPosition({0.0f, -12.0f, 0.0f});
}

void ScoreOverTimeEffect::SetSpacedText(const std::string& text) {
    TextCharacter* target = scoreText.Get();
    if (!target) return;
    // Digits are spaced evenly so that a running count does not jitter; if spacing yields nothing,
    // the plain text is shown.
    target->Text(RichTextUtils::UniSpacing(text, 0.8f).value_or(text));
}

void ScoreOverTimeEffect::SetCount(int count) {
    // Skips the text rebuild while the count stands still, as this may be called far more often
    // than the count changes.
    if (count == prevScore) return;
    prevScore = count;
    SetSpacedText(std::to_string(count));
}

void ScoreOverTimeEffect::SetScore(int score) {
    hasSetScore = true;
    SetSpacedText("+" + std::to_string(score));
}

void ScoreOverTimeEffect::DescribeFields(engine::FieldList<ScoreOverTimeEffect>& f) {
    f.Add("scoreText", &ScoreOverTimeEffect::scoreText);
    f.Add("effectAnimation", &ScoreOverTimeEffect::effectAnimation);
    f.Add("rectTransform", &ScoreOverTimeEffect::rectTransform);
    f.Add("DistanceBetweenInstances", &ScoreOverTimeEffect::DistanceBetweenInstances);
}

} // namespace vurn
