#pragma once
// Where the scene is heard from. The mixer has no positional sound yet, so a
// listener only marks the object that hears.

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class AudioListener : public Behaviour {};

namespace detail {
inline const RegisterType<AudioListener, Behaviour> audioListenerRegistration{"engine::AudioListener"};
}

} // namespace engine
