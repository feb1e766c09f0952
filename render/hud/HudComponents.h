/*
 * Declares the HUD's small scene components and registers each of them by name, so that templates
 * can be made with them. The public handles are the components' links to the scene; those listed
 * in DescribeFields can be supplied from content, while the rest are found at run time. The
 * components do not refer to one another, and the engine callbacks are protected because the
 * engine calls them, not other game code.
 */
#pragma once
// The HUD's small pieces: the dome renderers' references, the pause button,
// the score multiplier's colours, the score's place under the pause button,
// the timing words and the section score pop-up.

#include <string>
#include <vector>

#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Component.h"

namespace engine {
// Declarations are enough here because the handles only name these types; the source file includes
// the full ones. Color and Vector3 are held by value and so need their headers.
class Animation;
class Button;
class Graphic;
class RectTransform;
class Renderer;
class RichTextUI;
}

namespace vurn {

class TextCharacter;

// A holder of references; nothing reads it.
class HudDomeRenderers : public engine::MonoBehaviour {
public:
    engine::Color darkColor = engine::Color::white;
    engine::Handle<engine::Renderer> leftHudRenderer;
    engine::Handle<engine::Renderer> leftHudRendererOuter;
    engine::Handle<engine::Renderer> rightHudRenderer;
    engine::Handle<engine::Renderer> rightHudRendererOuter;

    static void DescribeFields(engine::FieldList<HudDomeRenderers>& f);
};

// Pressable only while gameplay runs.
class PauseButton : public engine::MonoBehaviour {
public:
    // Both handles may be left empty: Update then fills them from the button's own object.
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Graphic> graphic;

    static void DescribeFields(engine::FieldList<PauseButton>& f);

protected:
    // Reads the gameplay state anew each frame, so no one has to tell the button about a pause or
    // a resume.
    void Update() override;
};

// Colours a group of graphics as one; SetColor is its only behaviour, and the text and rect are
// plain references for others to use.
class ScoreScreenMultiplier : public engine::MonoBehaviour {
public:
    std::vector<engine::Handle<engine::Graphic>> graphicsToChangeColor;
    engine::Handle<engine::RichTextUI> multiplierText;
    engine::Handle<engine::RectTransform> rectTransform;

    void SetColor(engine::Color colour);

    static void DescribeFields(engine::FieldList<ScoreScreenMultiplier>& f);
};

// Hangs the score just below the pause button, once.
class FixScoreTextPosition : public engine::MonoBehaviour {
public:
    // Neither rect is listed as a field: Start finds the pause button by its object name and takes
    // the score rect from its own object. Renaming that object leaves the score unmoved.
    engine::Handle<engine::RectTransform> pauseButton;
    engine::Handle<engine::RectTransform> score;
    engine::Vector3 tempLocalPos{};

protected:
    // Places the score a single time, so a pause button that moves later is not followed.
    void Start() override;
};

// Holds the four timing words of a note hit. The texts are filled in on enable, so whatever the
// template contains is replaced before use.
class AccuracyEffect : public engine::MonoBehaviour {
public:
    engine::Handle<TextCharacter> failed;
    engine::Handle<TextCharacter> early;
    engine::Handle<TextCharacter> late;
    engine::Handle<TextCharacter> perfect;

    static void DescribeFields(engine::FieldList<AccuracyEffect>& f);

protected:
    void OnEnable() override;
};

// The score pop-up over a hold, spin or scratch section.
class ScoreOverTimeEffect : public engine::MonoBehaviour {
public:
    engine::Handle<TextCharacter> scoreText;
    engine::Handle<engine::Animation> effectAnimation;
    engine::Handle<engine::RectTransform> rectTransform;
    // True from SetScore until the next SetColor, which marks the start of another section.
    bool hasSetScore = false;
    float DistanceBetweenInstances = 0.0f;
    // The last count written. The lowest int stands for none yet, so that a first count of 0 still
    // differs from it and is shown.
    int prevScore = INT32_MIN;

    // Call this before the first count or score of a section, because it also clears hasSetScore
    // and resets the position.
    void SetColor(engine::Color colour);
    void SetCount(int count);
    // Shows the total with a plus sign, 250 as "+250", where SetCount shows the bare number.
    void SetScore(int score);

    static void DescribeFields(engine::FieldList<ScoreOverTimeEffect>& f);

private:
    void SetSpacedText(const std::string& text);
};

namespace detail {
// Constructing these objects does the registering, before main or at the latest when their unit is
// first used. Being inline, each exists once however many source files include this header.
inline const engine::RegisterType<HudDomeRenderers, engine::MonoBehaviour> hudDomeRenderersRegistration{
    "vurn::HudDomeRenderers"};
inline const engine::RegisterType<PauseButton, engine::MonoBehaviour> pauseButtonRegistration{"vurn::PauseButton"};
inline const engine::RegisterType<ScoreScreenMultiplier, engine::MonoBehaviour> scoreScreenMultiplierRegistration{
    "vurn::ScoreScreenMultiplier"};
inline const engine::RegisterType<FixScoreTextPosition, engine::MonoBehaviour> fixScoreTextPositionRegistration{
    "vurn::FixScoreTextPosition"};
inline const engine::RegisterType<AccuracyEffect, engine::MonoBehaviour> accuracyEffectRegistration{
    "vurn::AccuracyEffect"};
inline const engine::RegisterType<ScoreOverTimeEffect, engine::MonoBehaviour> scoreOverTimeEffectRegistration{
    "vurn::ScoreOverTimeEffect"};
} // namespace detail

} // namespace vurn
