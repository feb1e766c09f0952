#pragma once
// Sends the current track times to every registered time-reactive object once per frame.
#include <memory>

#include "core/collections/UnorderedArray.h"

#include "framework/game/GameSettingsAssetReference.h"
#include "framework/game/SettingsOnlyGameSystem.h"

namespace vurn {

// Settings of the time-reactive objects (no fields).
class TimeReactiveObjectSystemSettings : public GameSettings {
public:
    static void DescribeFields(engine::FieldList<TimeReactiveObjectSystemSettings>& f) { f.Base<GameSettings>(); }
};

class TimeReactiveObjectSystemSettingsAssetReference : public GameSettingsAssetReference<TimeReactiveObjectSystemSettings> {
public:
    TimeReactiveObjectSystemSettingsAssetReference() : GameSettingsAssetReference<TimeReactiveObjectSystemSettings>("Time Reactive Object System Settings") {}
};

namespace detail {
inline const engine::RegisterType<TimeReactiveObjectSystemSettings, GameSettings> timeReactiveObjectSystemSettingsRegistration{"vurn::TimeReactiveObjectSystemSettings"};
inline const engine::RegisterType<TimeReactiveObjectSystemSettingsAssetReference, AssetReference<>> timeReactiveObjectSystemSettingsAssetReferenceRegistration{"vurn::TimeReactiveObjectSystemSettingsAssetReference"};
} // namespace detail

// The times handed to every time-reactive object once per frame.
struct TimePayload {
    float BeatTime = 0.0f;
    float BarTime = 0.0f;
    float TrackTime = 0.0f;
    float Time = 0.0f;
};

class ITimeReactiveObject {
public:
    virtual ~ITimeReactiveObject() = default;
    virtual void UpdateTimeReactiveObject(TimePayload timePayload) = 0;
};

// Sends the current track times to every registered object once per frame.
// Objects register when enabled and unregister when disabled.
class TimeReactiveObjectSystem
    : public SettingsOnlyGameSystem<TimeReactiveObjectSystemSettings, TimeReactiveObjectSystemSettingsAssetReference> {
public:
    engine::Handle<TimeReactiveObjectSystemSettings>& _timeReactiveObjectSystemSettings = loadedSettings;

    void Init(IGameSettings* gameSettings) override;
    void UpdateInitialised() override;
    void Shutdown() override;

    // An object added after this frame's update gets this frame's payload at once.
    void AddTimeReactiveObject(ITimeReactiveObject* timeReactiveObject);
    void RemoveTimeReactiveObject(ITimeReactiveObject* timeReactiveObject);

    const TimePayload& CurrentPayload() const { return _timePayload; }
    int ObjectCount() const { return _timeReactiveObjects ? _timeReactiveObjects->Length : 0; }

private:
    int _payloadFrame = -1;
    TimePayload _timePayload;
    std::unique_ptr<UnorderedArray<ITimeReactiveObject*>> _timeReactiveObjects;
};

} // namespace vurn
