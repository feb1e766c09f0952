// ComboTextController: re-centring and the pulse at every interval.
#include "render/hud/ComboTextController.h"

#include "core/time/Time.h"
#include "engine/content/JsonTraits.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/tween/Tween.h"
#include "ui/text/TextNumber.h"

namespace vurn {

// Steers the combo display from the number it is asked to show. Start caches the display's font
// size and resting spacing, and Update uses them to re-centre the text and to run or end the
// spacing pulse. Update stores combo_lastFrame at its end, so UpdateTextScaleAnimation sees a
// change only when it is called after desiredNumber moves and before the next Update.
void ComboTextController::Start() {
    textNumber = GetComponent<TextNumber>();
    textRect = dynamic_cast<engine::RectTransform*>(transform());
    if (TextNumber* number = textNumber.Get()) {
        fontSize = number->fontSize;
        distanceOri = number->distance;
    }
    curveTimeCurrent = -1.0f;
}

void ComboTextController::StartTextAnimation() {
    // A pulse already running is left to finish; only the interval check in Update restarts the
    // curve midway.
    if (curveTimeCurrent >= 0.0f) return;
    curveTimeCurrent = 0.0f;
}

void ComboTextController::UpdateTextScaleAnimation() {
    TextNumber* number = textNumber.Get();
    engine::RectTransform* rect = textRect.Get();
    if (!number || !rect || number->desiredNumber == combo_lastFrame) return;
    // The earlier punch is ended first so that two never drive the same rect. SetTarget below is
    // what lets this Kill find it.
    engine::Tween::Kill(rect);
    engine::Tween::DOPunchScale(*rect, scaleAmount, scaleTime, 10, 1.0f)->SetTarget(rect);
}

void ComboTextController::Update() {
    TextNumber* number = textNumber.Get();
    if (!number) return;
    int shown = 0;
    engine::Transform* own = number->transform();
    for (int i = 0; i < own->childCount(); ++i)
        if (own->GetChild(i)->gameObject()->activeSelf()) ++shown;
    if (shown != lastActivedChildCount) {
        lastActivedChildCount = shown;
        if (engine::RectTransform* rect = textRect.Get()) {
            tempTextPos = rect->localPosition();
            // Shifts by half a fontSize for each shown child after the first: 3 children at
            // fontSize 40 give offsetX + 40.
            tempTextPos.x = offsetX + static_cast<float>(shown - 1) * 0.5f * fontSize;
            rect->SetLocalPosition(tempTextPos);
        }
    }

    const int combo = number->desiredNumber;
    // Zero is a multiple of any step, so it is ruled out, and a zero interval must not reach the
    // modulo. With 50, combo 50 pulses once however long it stays, and 51 re-arms it.
    if (combo == 0 || animationInterval == 0 || combo % animationInterval != 0) {
        animIsPlayed = false;
    } else if (!animIsPlayed) {
        animIsPlayed = true;
        curveTimeCurrent = 0.0f;
    }

    if (curveTimeCurrent < 0.0f) {
        number->distance = distanceOri;
    } else {
        curveTimeCurrent += Time::deltaTime() * changeSpeed;
        number->distance = animationCurve.Evaluate(curveTimeCurrent);
        const int keys = animationCurve.length();
        // The last sample has already been written this frame; the next Update puts distanceOri
        // back. A curve without keys ends at once.
        if (keys == 0 || curveTimeCurrent >= animationCurve[keys - 1].time) curveTimeCurrent = -1.0f;
    }
    combo_lastFrame = combo;
}

void ComboTextController::DescribeFields(engine::FieldList<ComboTextController>& f) {
    f.Add("offsetX", &ComboTextController::offsetX);
    f.Add("animationInterval", &ComboTextController::animationInterval);
    f.Add("animationCurve", &ComboTextController::animationCurve);
    f.Add("changeSpeed", &ComboTextController::changeSpeed);
    f.Add("scaleAmount", &ComboTextController::scaleAmount);
    f.Add("scaleTime", &ComboTextController::scaleTime);
}

} // namespace vurn
