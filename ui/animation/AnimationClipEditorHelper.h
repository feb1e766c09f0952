#pragma once
// The scene editor's animation preview, as seen from the game: nothing previews.

namespace engine {
class AnimationClip;
}

namespace vurn {

class AnimationClipEditorHelper {
public:
    static float GetActivePreviewTime() { return 0.0f; }
    static bool IsAnimationClipPreviewing() { return false; }
    static engine::AnimationClip* GetActiveAnimationClip() { return nullptr; }
    static engine::AnimationClip* GetActiveOrSelectedClip() { return nullptr; }
    static bool IsAnimationWindowFocused() { return false; }
};

} // namespace vurn
