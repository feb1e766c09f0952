// Haptics: playing a pattern on the installed platform, if any.
#include "engine/haptics/Haptics.h"

#include "engine/ProcessInstance.h"

namespace engine {

void Haptics::Play(HapticPattern pattern) {
    if (IHapticsBackend* backend = ProcessInstance<IHapticsBackend>::Get()) backend->Play(pattern);
}

void Haptics::Prepare(HapticPattern pattern) {
    if (IHapticsBackend* backend = ProcessInstance<IHapticsBackend>::Get()) backend->Prepare(pattern);
}

} // namespace engine
