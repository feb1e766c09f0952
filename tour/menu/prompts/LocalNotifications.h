#pragma once
// Records that the notification permission question has been handled; no
// operating-system notification is requested or scheduled.

#include <optional>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Routine.h"

namespace vurn {

class LocalNotifications final : public engine::MonoBehaviour {
public:
    static constexpr const char* LocalNotificationAuthorityCheckedKey = "LocalNotificationAuthorityChecked";
    static constexpr float kRequestSeconds = 1.0f;

    // The registered instance, or null.
    static LocalNotifications* Instance();
    // The stored flag, read once and then answered from the cache.
    static bool LocalNotificationAuthorityChecked();
    static void LocalNotificationAuthorityChecked(bool value);

    // When the question is still open, it counts as handled one real second later.
    void ShowNotificationAllowRequestPopup();

    bool hasRegistered() const { return _hasRegistered; }

    static void DescribeFields(engine::FieldList<LocalNotifications>&) {}

    // Tests: the next read goes to the preference store again.
    static void ForgetCachedFlag() { s_checked.reset(); }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationPause(bool pauseStatus) override;

private:
    engine::Routine MarkHandledAfterRequest();

    static inline std::optional<bool> s_checked;
    bool _flag = false;
    bool _hasRegistered = false;
};

inline const engine::RegisterType<LocalNotifications, engine::MonoBehaviour> localNotificationsType{
    "vurn::LocalNotifications"};

} // namespace vurn
