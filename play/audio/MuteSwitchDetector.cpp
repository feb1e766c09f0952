// The mute switch detector.
#include "play/audio/MuteSwitchDetector.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "engine/Log.h"

namespace vurn {
namespace {

// Turns a platform text message into a mute event, matching the whole text without regard to case.
// Start or the first valid message creates the event object, whichever comes first.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts are needed because tolower is undefined for negative char values.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

} // namespace

void MuteSwitchDetector::Start() {
    if (!onMuteSwitchChanged) onMuteSwitchChanged = std::make_unique<MuteSwitchChangedEvent>();
}

void MuteSwitchDetector::OnMuteStateChanged(std::string_view message) {
    bool muted = false;
    if (EqualsIgnoringCase(message, "true")) muted = true;
    else if (!EqualsIgnoringCase(message, "false")) {
        engine::Log::Warning("Mute state message \"" + std::string(message) + "\" is not a boolean; ignored");
        return;
    }
    // Start keeps an event made here, so listeners already added to it stay connected.
    if (!onMuteSwitchChanged) onMuteSwitchChanged = std::make_unique<MuteSwitchChangedEvent>();
    onMuteSwitchChanged->Raise(muted);
}

} // namespace vurn
