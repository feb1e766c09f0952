// The named eases of tween progress.
#include <cmath>
#include <numbers>

#include "engine/tween/Tween.h"

namespace engine {

namespace {

// Maps linear tween progress to eased progress by closed formulas that keep no state. The two Back
// eases share this constant, which sets how far they overshoot: at t = 0.5 InBack gives about
// -0.088 and OutBack about 1.088.
constexpr double kBack = 1.70158;

// The same parabola shifted four times so that neighbouring arcs meet at 1: at t = 2 / d the
// second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) return n * t * t;
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

} // namespace

double EaseValue(Ease ease, double t) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::OutCubic: return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
        case Ease::OutBack: {
            const double u = t - 1;
            return 1 + u * u * ((kBack + 1) * u + kBack);
        }
        case Ease::OutElastic:
            if (t <= 0) return 0;
            // The formula below still gives about 1.0005 at 1, so the end is returned exactly.
            if (t >= 1) return 1;
            return std::pow(2.0, -10 * t) * std::sin((t * 10 - 0.75) * (2 * std::numbers::pi / 3)) + 1;
        case Ease::OutBounce: return OutBounce(t);
    }
    return t;
}

} // namespace engine
