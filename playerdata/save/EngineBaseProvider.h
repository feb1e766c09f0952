#pragma once
// Base of the providers that answer identity, clock, link and folder questions
// from the engine and the device.

#include <cstdint>
#include <string>

#include "playerdata/Services.h"

namespace vurn {

class EngineBaseProvider : public virtual IProvider, public virtual IWebService {
public:
    // Whole seconds since 1970-01-01 00:00 UTC.
    std::uint32_t CurrentUnixTime() override;
    void OpenURL(const std::string& url, bool preferExternal) override;
    // The device's unique identifier; empty when the device has none.
    std::string GetUserUID() override;
    void RegisterProviderStoleGameFocusCallback(ProviderTookGameFocus callback) override;
    void RegisterRichPresenceJoinCallback(RichPresenceJoinCallback callback) override;
    void RegisterForNewCommandArguments(NewArgumentsReceivedCallback callback) override;
    // The engine's persistent-data folder.
    virtual std::string GetSaveDataPath();

protected:
    // Added to, never called by this class.
    ProviderTookGameFocus stoleFocusCallback;
    RichPresenceJoinCallback richPresenceCallback;
    NewArgumentsReceivedCallback newArgumentsCallback;
};

} // namespace vurn
