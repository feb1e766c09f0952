// LocalNotifications: the stored notification-permission flag.
#include "tour/menu/prompts/LocalNotifications.h"

#include "engine/ProcessInstance.h"
#include "engine/prefs/PlayerPrefs.h"

namespace vurn {

// Keeps one yes/no flag in the preference store with a cached copy in front of it, and mirrors it
// into the component. Reads fill the cache once, writes go to store and cache together, and the
// popup request sets the flag through a delayed routine. The per-frame update then picks the
// change up and marks the component as registered.
LocalNotifications* LocalNotifications::Instance() { return engine::ProcessInstance<LocalNotifications>::Get(); }

bool LocalNotifications::LocalNotificationAuthorityChecked() {
    // Only a stored 1 counts as checked; a missing key or another number reads as false. That
    // false is cached too, so later reads skip the store.
    if (!s_checked) s_checked = engine::PlayerPrefs::GetInt(LocalNotificationAuthorityCheckedKey, 0) == 1;
    return *s_checked;
}

void LocalNotifications::LocalNotificationAuthorityChecked(bool value) {
    engine::PlayerPrefs::SetInt(LocalNotificationAuthorityCheckedKey, value ? 1 : 0);
    // Updating the cache along with the store is what lets the next Update see the new value; a
    // cached false would otherwise keep being returned.
    s_checked = value;
}

void LocalNotifications::Awake() {
    engine::ProcessInstance<LocalNotifications>::Install(this);
    _flag = LocalNotificationAuthorityChecked();
}

void LocalNotifications::OnDestroy() { engine::ProcessInstance<LocalNotifications>::Remove(this); }

void LocalNotifications::Update() {
    _flag = LocalNotificationAuthorityChecked();
    // Only ever set to true here, so it stays true even if the flag is later written back to
    // false.
    if (_flag) _hasRegistered = true;
}

void LocalNotifications::OnApplicationPause(bool /*pauseStatus*/) { _flag = LocalNotificationAuthorityChecked(); }

void LocalNotifications::ShowNotificationAllowRequestPopup() {
    // Once the flag is set, further requests start no routine.
    if (LocalNotificationAuthorityChecked()) return;
    StartCoroutine(MarkHandledAfterRequest());
}

engine::Routine LocalNotifications::MarkHandledAfterRequest() {
    co_await engine::WaitForSecondsRealtime{kRequestSeconds};
    LocalNotificationAuthorityChecked(true);
}

} // namespace vurn
