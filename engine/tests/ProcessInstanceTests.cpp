// Tests of process-wide instances once their owner lets them go.
#include <gtest/gtest.h>

#include <memory>

#include "engine/ProcessInstance.h"
#include "engine/testing/SceneTest.h"

namespace {

// Checks that a per-type slot, reached through static calls, hands out its object only while that
// object lives and does not keep it alive itself. Each test leaves its slot empty, since the slot
// outlasts the test.
struct PlainService {
    int value = 0;
};

class InstanceTest : public engine::testing::SceneTest {};

TEST_F(InstanceTest, AnInstanceReadsAsMissingOnceItsOwnerHasLetItGo) {
    using Slot = engine::ProcessInstance<PlainService>;
    auto owner = std::make_shared<PlainService>();
    Slot::Install(owner);
    // Installing null is ignored, so the earlier owner stays in place.
    Slot::Install(nullptr);
    EXPECT_EQ(Slot::Get(), owner.get());
    owner.reset();
    EXPECT_EQ(Slot::Get(), nullptr);

    auto next = std::make_shared<PlainService>();
    auto other = std::make_shared<PlainService>();
    Slot::Install(next);
    // Removal names the object that leaves: a pointer other than the installed one changes
    // nothing, so a late leaver cannot evict its successor.
    Slot::Remove(other.get());
    EXPECT_EQ(Slot::Get(), next.get());
    Slot::Remove(next.get());
    EXPECT_EQ(Slot::Get(), nullptr);

    // One owned some other way installs itself and leaves in its destructor.
    {
        PlainService self;
        Slot::InstallSelf(&self);
        EXPECT_EQ(Slot::Get(), &self);
        Slot::Remove(&self);
    }
    EXPECT_EQ(Slot::Get(), nullptr);
}

TEST_F(InstanceTest, AnEngineObjectInstanceReadsAsMissingOnceDestroyed) {
    using Slot = engine::ProcessInstance<engine::GameObject>;
    engine::GameObject* object = Make("Service");
    Slot::Install(object);
    EXPECT_EQ(Slot::Get(), object);
    engine::DestroyImmediate(object);
    EXPECT_EQ(Slot::Get(), nullptr);
    Slot::Clear();
}

} // namespace
