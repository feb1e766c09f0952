#pragma once
// A timed animation on a scene object: it plays for `length` seconds of game
// time, from when it is enabled when it plays automatically. Nothing is
// animated yet; callers read whether it is playing.

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {

class Animation : public MonoBehaviour {
public:
    // Seconds of game time one play lasts.
    float length = 0.0f;
    bool playAutomatically = true;

    bool isPlaying() const { return m_playing; }
    // Starts from the beginning.
    void Play();
    void Stop() { m_playing = false; }

    static void DescribeFields(FieldList<Animation>& f) {
        f.Add("length", &Animation::length);
        f.Add("playAutomatically", &Animation::playAutomatically);
    }

protected:
    void OnEnable() override;
    void Update() override;

private:
    bool m_playing = false;
    float m_elapsed = 0.0f;
};

namespace detail {
inline const RegisterType<Animation, MonoBehaviour> animationRegistration{"engine::Animation"};
}

} // namespace engine
