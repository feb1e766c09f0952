#pragma once
// A booted headless engine and a player service registry started with the given services.
#include <gtest/gtest.h>

#include <vector>

#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/tests/TestProvider.h"

namespace vurn::testing {

// A booted headless engine and a registry started with the given services.
class PlayerServicesTest : public engine::testing::SceneTest {
protected:
    using ServiceType = PlayerServiceManager::ServiceType;

    void SetUp() override {
        Journal().clear();
        SceneTest::SetUp();
    }
    void TearDown() override {
        SceneTest::TearDown();
        PlayerServiceManager::PlatformServiceTypes().clear();
        PlayerServiceManager::CommonServiceTypes().clear();
    }

    PlayerServiceManager& Start(std::vector<ServiceType> services) {
        PlayerServiceManager::PlatformServiceTypes() = std::move(services);
        PlayerServiceManager::CreateInstance();
        return *PlayerServiceManager::Instance();
    }

    template <class T>
    static ServiceType Type() {
        return ServiceType::Of<T>(typeid(T).name());
    }

    engine::testing::LogCapture log;
};

} // namespace vurn::testing
