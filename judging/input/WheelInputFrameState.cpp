/*
 * Keeps the recorded input frames in a list that the play state holds by shared pointer and that
 * doesn't exist until the first frame is recorded.
 */
#include "judging/input/WheelInputFrameState.h"

#include <memory>
#include <vector>

#include "play/PlayState.h"

namespace vurn {

std::span<const WheelInputFrameState> WheelInputFrameState::FramesOf(const PlayState& playState) {
    if (!playState.wheelInputFrames) return {};
    // A view, not a copy: a later Record may move the list's storage, so don't keep it across one.
    return *playState.wheelInputFrames;
}

void WheelInputFrameState::Record(PlayState& playState, const WheelInputFrameState& frame) {
    if (!playState.wheelInputFrames) playState.wheelInputFrames = std::make_shared<std::vector<WheelInputFrameState>>();
    playState.wheelInputFrames->push_back(frame);
}

} // namespace vurn
