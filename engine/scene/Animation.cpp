#include "engine/scene/Animation.h"

// Scene templates carry animations: the field readers are made here, beside
// the type's registration, for whatever links this file.
#include "engine/content/JsonTraits.h"
#include "engine/scene/Time.h"

namespace engine {

void Animation::Play() {
    m_playing = true;
    m_elapsed = 0.0f;
}

void Animation::OnEnable() {
    if (playAutomatically) Play();
}

void Animation::Update() {
    if (!m_playing) return;
    m_elapsed += Time::deltaTime();
    if (m_elapsed >= length) m_playing = false;
}

} // namespace engine
