// When a background layer rebuilds: at most once per 0.5 s for one asset, content changes debounced by 0.2 s.
#include "world/background/BackgroundActiveLayer.h"

namespace vurn {

bool BackgroundActiveLayer::CreatedForData::Update(const CreatedForData& b, double now, bool& wasForced) {
    CreatedForData& a = *this;
    wasForced = false;
    if (now < a.lastRecreatedAtTime + kRecreateThrottleSeconds && a.loadedBackground.background == b.loadedBackground.background)
        return false;
    wasForced = a.forceRecreate || b.forceRecreate;
    if (!wasForced) {
        const bool same = a.loadedBackground.IsAbout(b.loadedBackground);
        bool changed = true;
        if (same && a.playState == b.playState && a.trackData == b.trackData && a.trackDataHandle == b.trackDataHandle &&
            a.splineData == b.splineData) {
            changed = a.isStillLoadingBackgroundAsset != b.isStillLoadingBackgroundAsset;
            if (!a.sphereSizeSettings.IsAbout(b.sphereSizeSettings)) changed = true;
            else if (a.shouldSpawnObjects != b.shouldSpawnObjects) changed = true;
        }
        // A content or path change is debounced from its first sighting: setting the
        // pending time on every differing call would push the rebuild away forever.
        if (same && (a.splineDataCache != b.splineDataCache || a.backgroundChangeCount != b.backgroundChangeCount) &&
            a.updateAtTime <= 0.0)
            a.updateAtTime = now;
        if (a.updateAtTime > 0.0) {
            if (!(now > a.updateAtTime + kChangeDebounceSeconds)) return false;
        } else if (!changed) {
            return false;
        }
    }
    a = b;
    a.updateAtTime = 0.0;
    a.forceRecreate = false;
    a.lastRecreatedAtTime = now;
    return true;
}

} // namespace vurn
