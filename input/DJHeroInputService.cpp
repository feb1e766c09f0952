// DJHeroInputService: ten renumbered controllers per turntable asset, matched to joysticks by name.
#include "input/DJHeroInputService.h"

#include <algorithm>

#include "engine/content/Resources.h"
#include "engine/input/Input.h"
#include "input/MappingAssets.h"
#include "input/MidiGameController.h"

namespace vurn {

// Constructor and destructor are defined here because the header only forward-declares
// DJHeroGameController, and destroying the unique_ptr elements needs the complete type.
DJHeroInputService::DJHeroInputService() = default;
DJHeroInputService::~DJHeroInputService() = default;

namespace {

// Controller d reads the axes and buttons of engine joystick d + 1.
void Renumber(DJHeroGameController& controller, int d) {
    // Changes the keys in place. For d = 2, "analog 3" becomes "joystick 3 analog 3" and button
    // code 353 becomes 393. Codes outside 350 to 369 stay as they are, and for d = 0 the buttons
    // keep their codes while the axes still gain the "joystick 1" prefix.
    for (const auto& key : controller.Keys()) {
        if (key->axis.starts_with("analog")) key->axis = "joystick " + std::to_string(d + 1) + " " + key->axis;
        const int code = static_cast<int>(key->buttonCode);
        if (code >= DJHeroInputService::kFirstJoystickButton &&
            code < DJHeroInputService::kFirstJoystickButton + DJHeroInputService::kButtonsPerJoystick)
            key->buttonCode = static_cast<engine::KeyCode>(code + DJHeroInputService::kButtonsPerJoystick * d);
    }
}

} // namespace

void DJHeroInputService::InitInputService() {
    for (const DJHeroMappingAsset* asset : engine::Resources::LoadAll<DJHeroMappingAsset>("")) {
        ControllerTypeWithContollers type;
        type.acceptableJoystickNames = asset->acceptableJoystickNames;
        for (int d = 0; d < kControllersPerType; ++d) {
            // Each slot deserializes its own controller, since Renumber rewrites the keys for one
            // joystick only.
            std::unique_ptr<BaseGameController> made = asset->DeserializeToController();
            auto* turntable = dynamic_cast<DJHeroGameController*>(made.get());
            if (!turntable) continue;
            // Ownership moves only after the cast has succeeded; on a failed cast, made still owns
            // the object and destroys it.
            made.release();
            type.gameControllers.emplace_back(turntable);
            Renumber(*turntable, d);
        }
        m_controllerTypes.push_back(std::move(type));
    }
}

bool DJHeroInputService::Accepts(const ControllerTypeWithContollers& type, const std::string& joystickName) {
    // A case-sensitive substring match: one listed part anywhere in the joystick's name is enough.
    return std::any_of(type.acceptableJoystickNames.begin(), type.acceptableJoystickNames.end(),
                       [&](const std::string& part) { return joystickName.find(part) != std::string::npos; });
}

template <class F>
void DJHeroInputService::ForEachPresent(F&& visit) {
    for (ControllerTypeWithContollers& type : m_controllerTypes) {
        // Joystick i is paired with controller i, so the shorter list sets the limit: with 12
        // joysticks and 10 controllers, the last two joysticks are ignored.
        const std::size_t n = std::min(m_joystickNames.size(), type.gameControllers.size());
        for (std::size_t i = 0; i < n; ++i)
            if (Accepts(type, m_joystickNames[i])) visit(*type.gameControllers[i]);
    }
}

void DJHeroInputService::UpdateInput() {
    // Assigned in place, so a warm frame keeps the names' room.
    const auto pads = engine::Input::controllers();
    // The names must be refreshed before ForEachPresent reads them. GetAllGameControllers works
    // from the names stored here, so it finds nothing before the first update.
    m_joystickNames.resize(pads.size());
    for (std::size_t i = 0; i < pads.size(); ++i) m_joystickNames[i].assign(pads[i].name);
    ForEachPresent([](DJHeroGameController& controller) {
        for (const auto& key : controller.Keys()) key->Update();
    });
}

void DJHeroInputService::GetAllGameControllers(std::vector<IGameController*>& controllers) {
    ForEachPresent([&](DJHeroGameController& controller) { controllers.push_back(&controller); });
}

} // namespace vurn
