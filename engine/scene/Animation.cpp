#include "engine/scene/Animation.h"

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
