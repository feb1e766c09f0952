#pragma once
// Short notices for the player (a file saved, a file refused), shown for a
// while by the menu framework's notification list. Layers below the menus
// reach it through this seam.

#include <string>
#include <vector>

#include "engine/Log.h"
#include "engine/SeamRegistry.h"

namespace vurn {

class INotificationMessages {
public:
    virtual ~INotificationMessages() = default;
    // The translation of `key` with {0}, {1}, ... replaced by `args`, shown for `seconds`.
    virtual void AddTranslatedMessage(const std::string& key, const std::vector<std::string>& args, float seconds) = 0;

    // Through the installed list; logged while none is installed.
    static void Show(const std::string& key, const std::vector<std::string>& args, float seconds) {
        if (auto* messages = engine::ProcessInstance<INotificationMessages>::Get()) {
            messages->AddTranslatedMessage(key, args, seconds);
            return;
        }
        std::string line = "Notice " + key;
        for (const std::string& arg : args) line += " " + arg;
        engine::Log::Info(line);
    }
};

inline const bool kNotificationMessagesSeam = engine::RegisterSeam<INotificationMessages>(
    "vurn::INotificationMessages", "framework/custom/NotificationMessages.h", "menu framework notifications",
    "notices for the player are logged");

} // namespace vurn
