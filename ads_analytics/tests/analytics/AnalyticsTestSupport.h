#pragma once
// Reading the analytics SDK stand-in's log, and a fixture that starts every
// test from a fresh install.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ads_analytics/analytics/AnalysisManager.h"
#include "ads_analytics/analytics/TGAnalytics.h"
#include "ads_analytics/analytics/VurnTGA.h"
#include "engine/ProcessInstance.h"
#include "engine/analytics/LoggingAnalyticsSdk.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/testing/SceneTest.h"

namespace vurn::testing {

struct TrackedEvent {
    std::string name;
    nlohmann::ordered_json properties;
    std::optional<double> duration;
};

// The "track" lines of the stand-in's log, in order.
inline std::vector<TrackedEvent> ReadTracked() {
    std::vector<TrackedEvent> events;
    std::ifstream file(engine::analytics::LoggingAnalyticsSdk::LogFilePath());
    for (std::string line; std::getline(file, line);) {
        const nlohmann::ordered_json json = nlohmann::ordered_json::parse(line, nullptr, false);
        if (!json.is_object() || json.value("call", "") != "track") continue;
        TrackedEvent event{json["event"].get<std::string>(), json["properties"], std::nullopt};
        if (json.contains("duration")) event.duration = json["duration"].get<double>();
        events.push_back(std::move(event));
    }
    return events;
}

inline std::vector<std::string> Names(const std::vector<TrackedEvent>& events) {
    std::vector<std::string> names;
    for (const TrackedEvent& event : events) names.push_back(event.name);
    return names;
}

// The events of one name.
inline std::vector<TrackedEvent> Named(const std::string& name) {
    std::vector<TrackedEvent> found;
    for (TrackedEvent& event : ReadTracked())
        if (event.name == name) found.push_back(std::move(event));
    return found;
}

// The property names of an event, in order, without the four common ones.
inline std::vector<std::string> OwnKeys(const TrackedEvent& event) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : event.properties.items())
        if (key != "installed_days" && key != "event_time_utc" && key != "event_time_beijing" && key != "guid")
            keys.push_back(key);
    return keys;
}

// No preferences, no log, no front: a fresh install.
inline void ForgetAnalytics() {
    engine::PlayerPrefs::DeleteAll();
    std::filesystem::remove(engine::analytics::LoggingAnalyticsSdk::LogFilePath());
    engine::ProcessInstance<AnalysisManager>::Clear();
    engine::ProcessInstance<VurnTGA>::Clear();
    engine::ProcessInstance<TGAnalytics>::Clear();
    TGAnalytics::SetClockForTests(nullptr);
    TGAnalytics::SetRandomForTests(nullptr);
    AnalysisManager::localDayOfMonthForTests = nullptr;
    VurnTGA::CurrentAdNetWork.clear();
    VurnTGA::CurrentWatchAdPlacement = VurnTGA::WatchAdPlacement::unknown;
}

// A fresh install for each test: no preferences, no log, no front.
class AnalyticsTest : public engine::testing::SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        Forget();
    }
    void TearDown() override {
        SceneTest::TearDown();
        Forget();
    }
    static void Forget() { ForgetAnalytics(); }
    // A facade on an object of its own, started as the engine wakes it.
    static TGAnalytics* MakeFacade(bool autoInit = true) {
        engine::GameObject* object = engine::GameObject::Create("Analytics");
        if (autoInit) return object->AddComponent<TGAnalytics>();
        // Added inactive so that the wake-up does not start it.
        object->SetActive(false);
        TGAnalytics* facade = object->AddComponent<TGAnalytics>();
        facade->autoInit = false;
        object->SetActive(true);
        return facade;
    }
};

} // namespace vurn::testing
