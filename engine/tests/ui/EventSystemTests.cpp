// Tests of the event system's frame: which module is active, and which system runs.
#include <gtest/gtest.h>

#include "engine/testing/SceneTest.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// A module whose wishes the test sets and whose calls it counts.
class Counting : public BaseInputModule {
public:
    bool supported = true;
    bool wants = false;
    int ticks = 0;
    int activations = 0;
    int deactivations = 0;
    int processed = 0;
    void UpdateModule() override { ++ticks; }
    bool IsModuleSupported() const override { return supported; }
    // The base class's own conditions still apply, so wants can hold a module back but cannot
    // force one in that the base refuses.
    bool ShouldActivateModule() override { return BaseInputModule::ShouldActivateModule() && wants; }
    void ActivateModule() override { ++activations; }
    void DeactivateModule() override { ++deactivations; }
    void Process() override { ++processed; }
};

class EventSystemTest : public testing::SceneTest {};

// Follows the hand-over frame by frame. A frame that switches modules only activates the new one;
// processing starts in the next frame, which is why each processed count trails the number of
// steps by one.
TEST_F(EventSystemTest, TheFirstModuleThatWantsToTakesOverAndProcessesFromTheNextFrame) {
    GameObject* go = Make("EventSystem");
    EventSystem* system = go->AddComponent<EventSystem>();
    Counting* a = go->AddComponent<Counting>();
    Counting* b = go->AddComponent<Counting>();
    // Modules are listed in the order they were added, and that order decides which of several
    // candidates is taken first.
    ASSERT_EQ(system->Modules(), (std::vector<BaseInputModule*>{a, b}));

    // None wants: the first supported one is taken.
    a->supported = false;
    Step();
    EXPECT_EQ(system->currentInputModule(), b);
    EXPECT_EQ(b->activations, 1);
    EXPECT_EQ(b->processed, 0);
    Step();
    EXPECT_EQ(b->processed, 1);
    // Ticking goes to every enabled module, even one that is unsupported and not current, so a has
    // been ticked in both frames.
    EXPECT_EQ(a->ticks, 2) << "every module is ticked";

    // One that wants to takes over; it stays when it no longer wants to.
    a->supported = true;
    a->wants = true;
    Step();
    EXPECT_EQ(system->currentInputModule(), a);
    EXPECT_EQ(b->deactivations, 1);
    EXPECT_EQ(a->processed, 0);
    a->wants = false;
    b->wants = false;
    // With nobody asking for control the current module stays, and both frames are processed: 0 +
    // 2.
    Step(2);
    EXPECT_EQ(a->processed, 2);

    // Disabled, it lets go; the system falls back on another.
    a->SetEnabled(false);
    Step();
    EXPECT_EQ(a->deactivations, 1);
    EXPECT_EQ(system->currentInputModule(), b);
    // Disabling also takes the module off the system's list, so it is no longer a candidate.
    EXPECT_EQ(system->Modules(), (std::vector<BaseInputModule*>{b}));
}

TEST_F(EventSystemTest, OnlyTheCurrentSystemRunsItsModules) {
    GameObject* first = Make("First");
    first->AddComponent<EventSystem>();
    Counting* firstModule = first->AddComponent<Counting>();
    GameObject* second = Make("Second");
    EventSystem* later = second->AddComponent<EventSystem>();
    Counting* secondModule = second->AddComponent<Counting>();
    // The system enabled last becomes the current one.
    EXPECT_EQ(EventSystem::current(), later);
    // The first frame activates the second system's module and the next processes it, so two steps
    // give one Process() call. The other system's module is not even ticked.
    Step(2);
    EXPECT_EQ(firstModule->ticks, 0);
    EXPECT_EQ(secondModule->processed, 1);

    // Disabled, the system deactivates its module and the earlier one runs again.
    later->SetEnabled(false);
    // Disabling acts at once: the module is let go before another frame runs.
    EXPECT_EQ(secondModule->deactivations, 1);
    EXPECT_EQ(later->currentInputModule(), nullptr);
    Step();
    EXPECT_EQ(firstModule->ticks, 1);
    EXPECT_FALSE(later->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ModuleHelpers) {
    struct Move {
        float x, y;
        MoveDirection dir;
    };
    // The dead zone applies to the length of the vector and not to each axis: (0.42, 0.42) is
    // about 0.594 long and gives None, while 0.61 along one axis passes. Past it the larger axis
    // decides, and a tie such as (0.5, 0.5) goes to the vertical.
    for (const Move& m : {Move{0.5f, 0.0f, MoveDirection::None}, Move{0.42f, 0.42f, MoveDirection::None},
                          Move{0.61f, 0.0f, MoveDirection::Right}, Move{-0.7f, 0.3f, MoveDirection::Left},
                          Move{0.3f, 0.7f, MoveDirection::Up}, Move{0.2f, -0.9f, MoveDirection::Down},
                          Move{0.5f, 0.5f, MoveDirection::Up}})
        EXPECT_EQ(BaseInputModule::DetermineMoveDirection(m.x, m.y), m.dir) << m.x << ", " << m.y;
    // The third argument replaces the default dead zone, so 0.3 now counts as a move.
    EXPECT_EQ(BaseInputModule::DetermineMoveDirection(0.3f, 0.0f, 0.2f), MoveDirection::Right);

    Transform* root = Make("Root")->transform();
    Transform* left = Make("Left", root)->transform();
    GameObject* leaf = Make("Leaf", left);
    GameObject* right = Make("Right", root);
    EXPECT_EQ(BaseInputModule::FindCommonRoot(leaf, right), root->gameObject());
    // When one object is an ancestor of the other, that ancestor itself is the common root.
    EXPECT_EQ(BaseInputModule::FindCommonRoot(leaf, left->gameObject()), left->gameObject());
    EXPECT_EQ(BaseInputModule::FindCommonRoot(leaf, Make("Elsewhere")), nullptr);
    EXPECT_EQ(BaseInputModule::FindCommonRoot(leaf, nullptr), nullptr);

    RaycastResult empty;
    RaycastResult hit;
    hit.gameObject = right;
    // A result without an object is skipped, and an empty list gives a result without one.
    EXPECT_EQ(BaseInputModule::FindFirstRaycast({empty, hit}).gameObject.Get(), right);
    EXPECT_FALSE(BaseInputModule::FindFirstRaycast({}).gameObject);
}

} // namespace
} // namespace engine
