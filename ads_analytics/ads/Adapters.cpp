// WrappedAdapter and DummyAdapter: what the game holds of a placement.
#include <algorithm>

#include "ads_analytics/ads/AdsDrivers.h"
#include "ads_analytics/ads/AdsStackServices.h"

namespace vurn {

// The driver receives the address of the router inside this adapter, so a copied or moved adapter
// would not be the one its driver reports to. A null driver is allowed: the queries and Show then
// answer false.
WrappedAdapter::WrappedAdapter(std::shared_ptr<BaseDriver> driver_) : driver(std::move(driver_)) {
    if (driver) driver->Init(&callbacks);
}

bool WrappedAdapter::isLoaded() { return driver && driver->isLoaded(); }
bool WrappedAdapter::isBusy() { return driver && driver->isBusy(); }
bool WrappedAdapter::isPlaying() { return driver && driver->isPlaying(); }

// Source and exclusive callback are set before the driver starts, so reports of this show already
// find them. The exclusive callback stays in force until the next Show replaces it, and it must
// also be registered through AddCallback to hear anything.
bool WrappedAdapter::Show(AdsCallback* enabledCallback, const std::string& source) {
    if (AdsStackServices* services = AdsStackServices::Instance()) services->adSource = source;
    // None: every registered callback hears the show's reports.
    callbacks.SetExclusiveCallback(enabledCallback);
    return driver && driver->Show();
}

void WrappedAdapter::UpdateConfig(const std::string& config) {
    if (driver) driver->updateConfig(config);
}

void DummyAdapter::UpdateConfig(const std::string& value) {
    if (adapter) adapter->UpdateConfig(value);
    else config = value;
}

void DummyAdapter::AddCallback(AdsCallback* callback) {
    if (adapter) adapter->AddCallback(callback);
    else callbacks.push_back(callback);
}

void DummyAdapter::RemoveCallback(AdsCallback* callback) {
    if (adapter) {
        adapter->RemoveCallback(callback);
        return;
    }
    // Takes out one registration at most: a callback added twice must be removed twice, and an
    // unknown one is ignored.
    const auto found = std::find(callbacks.begin(), callbacks.end(), callback);
    if (found != callbacks.end()) callbacks.erase(found);
}

void DummyAdapter::SetAdapter(std::shared_ptr<WrappedAdapter> real) {
    if (!real) return;
    // Callbacks move over before the config, so whatever the driver reports while applying it
    // finds them registered. A null adapter returns earlier and leaves the stored callbacks and
    // config waiting.
    for (AdsCallback* callback : callbacks) real->AddCallback(callback);
    callbacks.clear();
    if (config) {
        real->UpdateConfig(*config);
        config.reset();
    }
    adapter = std::move(real);
}

} // namespace vurn
