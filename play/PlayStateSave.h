#pragma once
// Keeps a play state as an asset in memory.
#include <memory>

#include "engine/content/Asset.h"
#include "play/PlayState.h"

namespace vurn {

// Keeps a play state as an asset in memory; a play state has no stored form.
class PlayStateSave : public engine::Asset {
public:
    std::shared_ptr<PlayState> playState;
};

} // namespace vurn
