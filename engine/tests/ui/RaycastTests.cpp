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

// Reports one configured hit anywhere.
class Fixed : public BaseRaycaster {
public:
    RaycastResult hit;
    int sortPriority = 0;
    int renderPriority = 0;
    void Raycast(Vector2, std::vector<RaycastResult>& results) const override {
        RaycastResult r = hit;
        r.gameObject = gameObject();
        r.module = const_cast<Fixed*>(this);
        r.index = static_cast<float>(results.size());
        results.push_back(r);
    }
    int sortOrderPriority() const override { return sortPriority; }
    int renderOrderPriority() const override { return renderPriority; }
};

TEST_F(RaycastTest, HitsOfDifferentRaycastersSortTopmostFirst) {
    EventSystem* system = Make("EventSystem")->AddComponent<EventSystem>();
    Fixed* first = Make("First")->AddComponent<Fixed>();
    Fixed* second = Make("Second")->AddComponent<Fixed>();
    // Each case lifts the second one above the first by one key, the keys
    // before it equal and the ones after it favouring the first.
    struct Case {
        const char* key;
        void (*lift)(Fixed& low, Fixed& high);
    };
    const Case cases[] = {
        {"sort priority", [](Fixed& l, Fixed& h) { h.sortPriority = 1; l.renderPriority = 9; }},
        {"render priority", [](Fixed& l, Fixed& h) { h.renderPriority = 1; l.hit.sortingLayer = 9; }},
        {"sorting layer", [](Fixed& l, Fixed& h) { h.hit.sortingLayer = 1; l.hit.sortingOrder = 9; }},
        {"sorting order", [](Fixed&, Fixed& h) { h.hit.sortingOrder = 1; h.hit.distance = 9.0f; }},
        {"distance", [](Fixed& l, Fixed& h) { l.hit.distance = 2.0f; h.hit.distance = 1.0f; }},
    };
    auto reset = [](Fixed& f) {
        f.hit = RaycastResult{};
        f.sortPriority = f.renderPriority = 0;
    };
    std::vector<RaycastResult> hits;
    for (const Case& c : cases) {
        reset(*first);
        reset(*second);
        c.lift(*first, *second);
        system->RaycastAll(Vector2(), hits);
        ASSERT_EQ(hits.size(), 2u) << c.key;
        EXPECT_EQ(hits[0].gameObject->name(), "Second") << c.key;
    }
    // Depth counts among one raycaster's hits but not between raycasters
    // that draw in different orders: there the distance decides.
    reset(*first);
    reset(*second);
    first->hit.depth = 5;
    second->hit.distance = -1.0f;
    system->RaycastAll(Vector2(), hits);
    EXPECT_EQ(hits[0].gameObject->name(), "Second");
}

} // namespace
} // namespace engine
