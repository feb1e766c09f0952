#pragma once
// The platform's audio-output configuration. No platform here has one, so
// every forwarder does nothing and the output stays the platform's default.

namespace vurn::Audio {

class SetupAudioSettings {
public:
    virtual ~SetupAudioSettings() = default;

    // Set by a platform subclass; none on this platform.
    static inline SetupAudioSettings* Instance = nullptr;

    // Called at start-up, before the player services are made.
    static void Setup() {
        if (Instance) Instance->SetupInternal();
    }
    static void ForcePhoneSpeakers() {
        if (Instance) Instance->ForcePhoneSpeakersInternal();
    }
    static void ForceDefaultOutput() {
        if (Instance) Instance->ForceDefaultOutputInternal();
    }
    // Whether the options may offer to force the phone speakers.
    static bool CanChangeOutput() { return Instance && Instance->CanChangeOutputInternal(); }

protected:
    virtual void SetupInternal() = 0;
    virtual void ForcePhoneSpeakersInternal() = 0;
    virtual void ForceDefaultOutputInternal() = 0;
    virtual bool CanChangeOutputInternal() = 0;
};

} // namespace vurn::Audio
