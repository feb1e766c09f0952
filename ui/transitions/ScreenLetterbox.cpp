// The letterbox bars and the objects that scale with them.
#include "ui/transitions/ScreenLetterbox.h"

#include <algorithm>
#include <limits>

#include "core/math/MathUtils.h"
#include "engine/content/JsonTraits.h"
#include "core/time/Time.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace vurn {

namespace {

// Registered transforms; process-wide like the type's own list, read only on the main thread.
std::vector<engine::Handle<engine::Transform>>& ObjectsToScale() {
    // Built on the first call, so registering does not depend on the order in which statics are
    // initialised.
    static std::vector<engine::Handle<engine::Transform>> list;
    return list;
}

} // namespace

void ScreenLetterbox::RegisterObjectToScaleWithLetterbox(engine::Transform* t) {
    if (!t) return;
    auto& list = ObjectsToScale();
    // A transform is listed once however often it registers, so a single unregister is enough to
    // remove it.
    for (const auto& h : list)
        if (h.Get() == t) return;
    list.emplace_back(t);
}

void ScreenLetterbox::UnregisterObjectToScaleWithLetterbox(engine::Transform* t) {
    auto& list = ObjectsToScale();
    // Handles whose transform is gone are swept out here too. Until then they stay in the list,
    // count in RegisteredObjectCount and are skipped by Update.
    std::erase_if(list, [t](const engine::Handle<engine::Transform>& h) { return !h.Get() || h.Get() == t; });
}

int ScreenLetterbox::RegisteredObjectCount() { return static_cast<int>(ObjectsToScale().size()); }

void ScreenLetterbox::Awake() {
    currentShowPercentage = 0.0f;
    if (engine::Graphic* text = demonstrationText.Get()) {
        text->SetEnabled(false);
        // Taken before Update starts overwriting the text's alpha; read later, it would hold an
        // already faded value.
        wantedTextAlpha = text->color().a;
    }
    for (const auto& handle : images) {
        engine::Image* image = handle.Get();
        if (!image) continue;
        image->SetEnabled(false);
        // The bars must start at the height that belongs to 0 percent, since Update leaves them
        // alone until the percentage changes.
        if (engine::RectTransform* rt = image->rectTransform())
            rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, 0.0f);
    }
}

void ScreenLetterbox::Update() {
    // At a duration of 0.3 s, a frame of 0.03 s moves the percentage by 0.1. A duration of zero or
    // less gives a step so large that the change completes in one update, without a division by
    // zero.
    const float step = duration > 0.0f ? Time::unscaledDeltaTime() / duration : std::numeric_limits<float>::max();
    const float p = MathUtils::MoveTowards(currentShowPercentage, m_isOn ? 1.0f : 0.0f, step);
    if (p != currentShowPercentage) {
        currentShowPercentage = p;
        // The curve shapes bar height and text alpha only; the percentage itself moves linearly.
        // With the default curve, 0.5 gives bars half of letterBoxHeight, 20 of 40.
        const float a = showCurve.Evaluate(p);
        for (const auto& handle : images) {
            engine::Image* image = handle.Get();
            if (!image) continue;
            image->SetEnabled(p > 0.0f);
            if (engine::RectTransform* rt = image->rectTransform())
                rt->SetSizeWithCurrentAnchors(engine::RectTransform::Axis::Vertical, a * letterBoxHeight);
        }
        if (engine::Graphic* text = demonstrationText.Get()) {
            engine::Color c = text->color();
            c.a = a * wantedTextAlpha;
            text->SetColor(c);
        }
    }
    // Outside the change test, so an object registered while the letterbox is at rest still gets
    // its scale. Halfway between the default sizes 1 and 2 the scale is 1.5. It replaces the
    // transform's own scale on all axes.
    const float scale = scaleObjectOffSize + (scaleObjectOnSize - scaleObjectOffSize) * currentShowPercentage;
    for (const auto& handle : ObjectsToScale())
        if (engine::Transform* t = handle.Get()) t->SetLocalScale(engine::Vector3::one * scale);
}

void ScreenLetterbox::DescribeFields(engine::FieldList<ScreenLetterbox>& f) {
    f.Add("images", &ScreenLetterbox::images);
    f.Add("demonstrationText", &ScreenLetterbox::demonstrationText);
    f.Add("letterBoxHeight", &ScreenLetterbox::letterBoxHeight);
    f.Add("letterBoxOffset", &ScreenLetterbox::letterBoxOffset);
    f.Add("duration", &ScreenLetterbox::duration);
    f.Add("showCurve", &ScreenLetterbox::showCurve);
    f.Add("scaleObjectOnSize", &ScreenLetterbox::scaleObjectOnSize);
    f.Add("scaleObjectOffSize", &ScreenLetterbox::scaleObjectOffSize);
}

void LetterboxAdjuster::OnEnable() { ScreenLetterbox::RegisterObjectToScaleWithLetterbox(transform()); }

// From here on the transform keeps the last scale that Update gave it.
void LetterboxAdjuster::OnDisable() { ScreenLetterbox::UnregisterObjectToScaleWithLetterbox(transform()); }

} // namespace vurn
