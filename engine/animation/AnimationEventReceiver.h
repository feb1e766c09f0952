#pragma once
// Clip events call a named function with an int on the animated object: every
// component of that object that is an AnimationEventReceiver is offered the
// event, and the first that knows the name takes it. A receiver lists its
// functions in a table:
//
//     bool OnAnimationEvent(std::string_view function, int value) override {
//         static constexpr engine::AnimationEventMethod<Beater> methods[] = {{"OnBeat", &Beater::OnBeat}};
//         return engine::DispatchAnimationEvent(*this, methods, function, value);
//     }

#include <cstddef>
#include <string_view>

namespace engine {

class GameObject;
struct AnimationEvent;

class AnimationEventReceiver {
public:
    // True when this receiver has a function of that name (and ran it).
    virtual bool OnAnimationEvent(std::string_view function, int value) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

template <class T>
struct AnimationEventMethod {
    std::string_view name;
    void (T::*method)(int);
};

template <class T, std::size_t N>
bool DispatchAnimationEvent(T& self, const AnimationEventMethod<T> (&methods)[N], std::string_view function,
                            int value) {
    for (const auto& entry : methods)
        if (entry.name == function) {
            (self.*entry.method)(value);
            return true;
        }
    return false;
}

// Offers the event to the object's receivers; false (and a warning, once per
// function name and object) when none took it.
bool SendAnimationEvent(GameObject& object, const AnimationEvent& event);

} // namespace engine
