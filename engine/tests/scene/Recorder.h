#pragma once
// A behaviour for the scene tests that logs each of its callbacks.
#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Component.h"

namespace scenetest {

// Every callback of a Recorder appends "<object>:<callback>" to the shared log.
inline std::vector<std::string>& CallLog() {
    static std::vector<std::string> log;
    return log;
}

class Recorder : public engine::MonoBehaviour {
public:
    std::function<void(Recorder&)> onUpdate;
    std::function<void(Recorder&)> onStart;
    std::function<void(Recorder&)> onDestroy;
    int order = 0;
    int DefaultExecutionOrder() const override { return order; }

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override {
        Note("Start");
        if (onStart) onStart(*this);
    }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override {
        Note("OnDestroy");
        if (onDestroy) onDestroy(*this);
    }
    void OnApplicationPause(bool p) override { Note(p ? "Pause" : "Resume"); }
    void OnApplicationFocus(bool f) override { Note(f ? "Focus" : "Blur"); }
    void OnApplicationQuit() override { Note("Quit"); }
    void OnTransformParentChanged() override { Note("ParentChanged"); }

private:
    void Note(const char* what) { CallLog().push_back(name() + ":" + what); }
};

// A recorder whose execution order is fixed by its type, as the game's earliest one is.
class EarlyRecorder : public Recorder {
public:
    int DefaultExecutionOrder() const override { return -32000; }
};

} // namespace scenetest
