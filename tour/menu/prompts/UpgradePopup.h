#pragma once
// The application update prompt, shown once the server's remote configuration
// has arrived: a soft update may be ignored, a forced one keeps the prompt up.

#include <cstdint>
#include <string>

#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"

namespace engine {
class Button;
class RichTextUI;
class Transform;
}

namespace vurn {

class UpgradePopup final : public engine::MonoBehaviour {
public:
    enum class UpgradeType : std::int32_t { Force = 1, Soft = 2, None = 3 };
    static constexpr float kScaleSeconds = 0.3f;

    engine::Handle<engine::Transform> Mover;
    engine::Handle<engine::GameObject> Dim;
    engine::Handle<engine::RichTextUI> Message;
    engine::Handle<engine::Button> UpgradeButton;
    engine::Handle<engine::Button> IgnoreButton;

    // False until the update question is settled for this run.
    static inline bool UpgradeIsChecked = false;

    void Show(UpgradeType upgradeType, const std::string& upgradeURI);
    void Close();
    // Opens the update link; the prompt stays. Only an absolute http or https
    // link from the server is opened.
    void OnUpgradeClick();
    void OnIgnoreClick();

    const std::string& currentUpgradeURI() const { return _currentUpgradeURI; }

    static void DescribeFields(engine::FieldList<UpgradePopup>& f);

private:
    void BindButtons();

    std::string _currentUpgradeURI;
    bool _bound = false;
};

inline const engine::RegisterType<UpgradePopup, engine::MonoBehaviour> upgradePopupType{"vurn::UpgradePopup"};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::UpgradePopup::UpgradeType> {
    using E = vurn::UpgradePopup::UpgradeType;
    static constexpr EnumEntry<E> table[] = {{E::Force, "Force"}, {E::Soft, "Soft"}, {E::None, "None"}};
};
