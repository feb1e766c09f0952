#include "engine/haptics/Haptics.h"

#include "engine/ProcessInstance.h"

namespace engine {

void Haptics::Play(HapticPattern pattern) {
    if (IHapticsBackend* backend = ProcessInstance<IHapticsBackend>::Get()) backend->Play(pattern);
}

} // namespace engine
