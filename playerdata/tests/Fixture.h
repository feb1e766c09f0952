#pragma once
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Engine.h"
#include "engine/testing/LogCapture.h"
#include "playerdata/PlayerServiceManager.h"
#include "playerdata/tests/TestProvider.h"

namespace vurn::testing {

// A booted headless engine and a registry started with the given services.
class PlayerServicesTest : public ::testing::Test {
protected:
    using ServiceType = PlayerServiceManager::ServiceType;

    void SetUp() override {
        Journal().clear();
        ASSERT_TRUE(engine::Engine::Boot());
    }
    void TearDown() override {
        engine::Engine::Shutdown();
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
