// CombinedDriver: one placement over its slots, in order or by weight.
#include <charconv>
#include <random>

#include "ads_analytics/ads/AdsDrivers.h"

namespace vurn {

// Presents several slot drivers as one advert placement. A config text picks the drivers and the
// way of choosing: in the order written, or at random by weight. Init puts a router on each chosen
// driver so that placements can share it, and the slots' reports then pass upwards with this
// object as their sender. The choice must be made before Init, which subscribes only to the
// drivers chosen at that moment.
CombinedDriver::CombinedDriver(DriverList list, const std::string& defaultConfig) : driverList(std::move(list)) {
    updateConfig(defaultConfig);
}

// Entries are a slot letter with an optional weight. "H3,M1,X2,N0" with slots H, M and N gives H
// weight 3 and M weight 1: X is unknown and a weight of 0 is refused. An empty driver list leaves
// the earlier choice as it is.
void CombinedDriver::updateConfig(const std::string& config) {
    if (driverList.empty()) return;
    std::vector<std::shared_ptr<BaseDriver>> chosen;
    std::vector<int> weights;
    bool weighted = false;
    std::size_t start = 0;
    while (start <= config.size()) {
        const std::size_t comma = std::min(config.find(',', start), config.size());
        const std::string entry = config.substr(start, comma - start);
        start = comma + 1;
        if (entry.empty()) continue;
        const auto found = driverList.find(entry[0]);
        if (found == driverList.end() || !found->second) continue;
        // A single weight switches the whole placement to random choice; in "H3,M" the bare M then
        // gets weight 0.
        if (entry.size() > 1) {
            int weight = 0;
            const char* first = entry.data() + 1;
            const char* last = entry.data() + entry.size();
            const auto [end, error] = std::from_chars(first, last, weight);
            // The number must fill the rest of the entry, so "H3x" is dropped whole.
            if (error != std::errc() || end != last || weight <= 0) continue;
            chosen.push_back(found->second);
            weights.push_back(weight);
            weighted = true;
        } else {
            chosen.push_back(found->second);
            weights.push_back(0);
        }
    }
    drivers = std::move(chosen);
    rates = std::move(weights);
    strategy = weighted ? Strategy::RANDOM : Strategy::PRIORITIZED;
}

void CombinedDriver::Init(AdsCallback* value) {
    callback = value;
    for (const std::shared_ptr<BaseDriver>& driver : drivers) {
        AdsCallback* current = driver->getCallback();
        // A driver shared with another placement already has a router and only needs a further
        // listener. A plain callback is moved into a new router, without initialising the driver
        // again.
        CallbackRouter* router = dynamic_cast<CallbackRouter*>(current);
        if (!router) {
            m_routers.push_back(std::make_shared<CallbackRouter>());
            router = m_routers.back().get();
            if (current) {
                router->AddCallback(current);
                driver->setCallback(router);
            } else {
                driver->Init(router);
            }
        }
        router->AddCallback(this);
    }
}

// Asks every slot in the list for an advert, including those the current config leaves out.
void CombinedDriver::doRequest() {
    for (auto& [letter, driver] : driverList)
        if (driver) driver->doRequest();
}

bool CombinedDriver::isLoaded() {
    for (std::size_t i = 0; i < drivers.size(); ++i) {
        // In random mode a slot of weight 0 does not count as available, since it adds nothing to
        // the sum Show draws from.
        if (strategy == Strategy::RANDOM && rates[i] <= 0) continue;
        if (drivers[i]->isLoaded()) return true;
    }
    return false;
}

bool CombinedDriver::isBusy() {
    for (const auto& driver : drivers)
        if (driver->isBusy()) return true;
    return false;
}

bool CombinedDriver::isPlaying() {
    for (const auto& driver : drivers)
        if (driver->isPlaying()) return true;
    return false;
}

bool CombinedDriver::ShowDriver(BaseDriver& driver) {
    // The router may serve several placements, so this one is made its exclusive callback before
    // the show begins.
    if (auto* router = dynamic_cast<CallbackRouter*>(driver.getCallback())) router->SetExclusiveCallback(this);
    driver.Show();
    return true;
}

bool CombinedDriver::Show() {
    if (strategy == Strategy::PRIORITIZED) {
        for (const auto& driver : drivers)
            if (driver->isLoaded()) return ShowDriver(*driver);
        return false;
    }
    std::vector<std::size_t> loaded;
    int sum = 0;
    for (std::size_t i = 0; i < drivers.size(); ++i)
        if (drivers[i]->isLoaded()) {
            loaded.push_back(i);
            sum += rates[i];
        }
    if (sum <= 0) return false;
    float r = 0.0f;
    if (randomForTests) {
        r = randomForTests(static_cast<float>(sum));
    } else {
        static std::mt19937 generator{std::random_device{}()};
        // The distribution excludes its upper bound, so the bound is moved one step up to let the
        // full sum be drawn.
        r = std::uniform_real_distribution<float>(0.0f, std::nextafter(static_cast<float>(sum), 1e30f))(generator);
    }
    // Weights 3 and 1 give a sum of 4: a draw of 2.5 falls to -0.5 at the first slot, while 3.5
    // leaves 0.5 there and goes to the second.
    for (std::size_t index : loaded) {
        r -= static_cast<float>(rates[index]);
        if (r <= 0.0f) return ShowDriver(*drivers[index]);
    }
    return false;
}

// Compares addresses, so that request, load and fail reports from slots outside the current choice
// are not passed on.
bool CombinedDriver::IsOneOfDrivers(AdsDriver* sender) const {
    for (const auto& driver : drivers)
        if (driver.get() == sender) return true;
    return false;
}

void CombinedDriver::onRequest(AdsDriver* sender, const std::string& t) {
    if (callback && IsOneOfDrivers(sender)) callback->onRequest(this, t);
}
void CombinedDriver::onLoad(AdsDriver* sender, const std::string& t) {
    if (callback && IsOneOfDrivers(sender)) callback->onLoad(this, t);
}
void CombinedDriver::onFail(AdsDriver* sender, const std::string& t) {
    if (callback && IsOneOfDrivers(sender)) callback->onFail(this, t);
}
// Open, close, click and reward are not checked against the chosen slots; ShowDriver has already
// directed the show's reports here.
void CombinedDriver::onOpen(AdsDriver*, const std::string& t) {
    if (callback) callback->onOpen(this, t);
}
void CombinedDriver::onClose(AdsDriver*, const std::string& t) {
    if (callback) callback->onClose(this, t);
}
void CombinedDriver::onClick(AdsDriver*, const std::string& t) {
    if (callback) callback->onClick(this, t);
}
void CombinedDriver::onReward(AdsDriver*, const std::string& t) {
    if (callback) callback->onReward(this, t);
}

} // namespace vurn
