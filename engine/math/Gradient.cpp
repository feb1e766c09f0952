// Gradient: setting its keys and evaluating colour and alpha.
#include "engine/math/Gradient.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace engine {

namespace {

// Sorting must come before the cut, so that the keys lost are the latest ones and not the last in
// the caller's order. Keys with equal times keep their given order.
template <typename Key>
void SortAndLimit(std::vector<Key>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    if (keys.size() > static_cast<size_t>(Gradient::kMaxKeys)) keys.resize(Gradient::kMaxKeys);
}

// Shared by colour and alpha; `get` picks the value out of a key. The keys must be sorted and not
// empty, as front and back are read unchecked.
template <typename Value, typename Key, typename Get>
Value Sample(const std::vector<Key>& keys, float time, GradientMode mode, Get get) {
    // Written as a negation so that a NaN time also ends here and gives the first key.
    if (!(time > keys.front().time)) return get(keys.front());
    if (time >= keys.back().time) return get(keys.back());
    // The first key at or after `time`; there is one before it.
    auto hi = std::lower_bound(keys.begin(), keys.end(), time, [](const Key& k, float t) { return k.time < t; });
    const Key& upper = *hi;
    const Key& lower = *(hi - 1);
    // An exact hit returns that key, so in Fixed mode a new value starts at its own time and not
    // just after it. If several inner keys share the time, the first of them answers.
    if (upper.time == time) return get(upper);
    if (mode == GradientMode::Fixed) return get(lower);
    const float span = upper.time - lower.time;
    // How far `time` lies between the two keys: alpha 0 at 0.2 and 1 at 0.6, read at 0.3, gives t
    // = 0.25 and alpha 0.25.
    const float t = span > 0.0f ? (time - lower.time) / span : 1.0f;
    return get(lower) + (get(upper) - get(lower)) * t;
}

// Reports the first problem found, with `kind` naming the list in the message. Times must be
// finite because sorting and searching compare them.
template <typename Key>
Status CheckKeys(const std::vector<Key>& keys, const char* kind) {
    if (keys.empty()) return Status::Failure(ErrorCode::BadData, std::string("a gradient needs at least one ") + kind + " key");
    if (keys.size() > static_cast<size_t>(Gradient::kMaxKeys))
        return Status::Failure(ErrorCode::BadData, std::string("a gradient takes at most ") +
                                                       std::to_string(Gradient::kMaxKeys) + " " + kind + " keys, not " +
                                                       std::to_string(keys.size()));
    for (size_t i = 0; i < keys.size(); ++i)
        if (!std::isfinite(keys[i].time))
            return Status::Failure(ErrorCode::BadData, std::string("gradient ") + kind + " key " + std::to_string(i) +
                                                           " has a time that is not a finite number");
    return {};
}

} // namespace

Gradient::Gradient()
    : colorKeys_{GradientColorKey(Color::white, 0.0f), GradientColorKey(Color::white, 1.0f)},
      alphaKeys_{GradientAlphaKey(1.0f, 0.0f), GradientAlphaKey(1.0f, 1.0f)} {}

// The two lists are handled separately: an empty colour list leaves the colours as they were while
// the alpha keys are still replaced.
void Gradient::SetKeys(std::vector<GradientColorKey> colorKeys, std::vector<GradientAlphaKey> alphaKeys) {
    SetColorKeys(std::move(colorKeys));
    SetAlphaKeys(std::move(alphaKeys));
}

void Gradient::SetColorKeys(std::vector<GradientColorKey> colorKeys) {
    if (colorKeys.empty()) return;
    // Sorts the by-value parameter, so the gradient's own keys are replaced only once the new list
    // is ready.
    SortAndLimit(colorKeys);
    colorKeys_ = std::move(colorKeys);
}

void Gradient::SetAlphaKeys(std::vector<GradientAlphaKey> alphaKeys) {
    if (alphaKeys.empty()) return;
    SortAndLimit(alphaKeys);
    alphaKeys_ = std::move(alphaKeys);
}

Status Gradient::CheckAfterDeserialize() const {
    // Colour keys are checked first; the alpha keys are looked at only if those pass.
    if (Status s = CheckKeys(colorKeys_, "colour"); !s) return s;
    return CheckKeys(alphaKeys_, "alpha");
}

// For keys that passed the check only the sorting matters, as their number is already within the
// limit.
void Gradient::OnAfterDeserialize() {
    SortAndLimit(colorKeys_);
    SortAndLimit(alphaKeys_);
}

Color Gradient::Evaluate(float time) const {
    // Sample cannot take an empty list, so a gradient without keys of a kind falls back to white
    // or to full opacity. The setters never empty a list, but moving from a gradient can.
    const Color rgb = colorKeys_.empty() ? Color::white
                                         : Sample<Color>(colorKeys_, time, mode,
                                                         [](const GradientColorKey& k) { return k.color; });
    const float a = alphaKeys_.empty()
                        ? 1.0f
                        : Sample<float>(alphaKeys_, time, mode, [](const GradientAlphaKey& k) { return k.alpha; });
    // The alpha stored inside a colour key is ignored; only the alpha keys decide it.
    return Color(rgb.r, rgb.g, rgb.b, a);
}

} // namespace engine
