#pragma once
// Reward icons of the tour build settings put into render-to-texture images.

#include "framework/game/UnlockType.h"

namespace vurn {

class SetRawImageFromRenderTexture;

struct BuildSettingsTourExtension {
    // The kind's 3D icon; nothing without settings or image.
    static void SetupUnlockIcon(SetRawImageFromRenderTexture* imageSetter, UnlockType type);
    // A level's first grant: its track's disc for a new track, else the kind's icon. An invalid
    // level, a level without grants and a new track without its handle give the image no object.
    static void SetupUnlockIconForLevel(SetRawImageFromRenderTexture* imageSetter, int level);
};

} // namespace vurn
