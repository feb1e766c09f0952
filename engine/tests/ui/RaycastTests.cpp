// Tests of the event system's raycasters.
#include <gtest/gtest.h>

#include "engine/testing/SceneTest.h"
#include "engine/ui/EventSystem.h"

namespace engine {
namespace {

// Reports its own object for every point right of x.
class RightOf : public BaseRaycaster {
public:
    float x = 0.0f;
    void Raycast(Vector2 p, std::vector<RaycastResult>& results) const override {
        if (p.x > x) {
            RaycastResult hit;
            hit.gameObject = gameObject();
            results.push_back(hit);
        }
    }
};

class RaycastTest : public testing::SceneTest {};

TEST_F(RaycastTest, EveryEnabledRaycasterAnswersInTheOrderEnabled) {
    EventSystem* system = Make("EventSystem")->AddComponent<EventSystem>();
    GameObject* near = Make("Near");
    GameObject* far = Make("Far");
    RightOf* first = near->AddComponent<RightOf>();
    first->x = 10.0f;
    RightOf* second = far->AddComponent<RightOf>();
    second->x = 50.0f;
    std::vector<RaycastResult> hits = {RaycastResult{}};

    system->RaycastAll(Vector2(20.0f, 0.0f), hits);
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject.Get(), near);
    system->RaycastAll(Vector2(60.0f, 0.0f), hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].gameObject.Get(), far);

    // Disabled or inactive raycasters find nothing; the base finds nothing either.
    first->SetEnabled(false);
    far->SetActive(false);
    Make("Plain")->AddComponent<BaseRaycaster>();
    system->RaycastAll(Vector2(60.0f, 0.0f), hits);
    EXPECT_TRUE(hits.empty());
    first->SetEnabled(true);
    system->RaycastAll(Vector2(60.0f, 0.0f), hits);
    EXPECT_EQ(hits.size(), 1u);
}

} // namespace
} // namespace engine
