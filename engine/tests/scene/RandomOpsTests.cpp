// Tests of a scene that callbacks rearrange at random.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Routine.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/SceneTest.h"

using namespace engine;

namespace {

// A behaviour that, when its callbacks run, does random damage to the scene:
// the frame loop must survive objects vanishing, moving and reactivating under it.
class Chaos : public MonoBehaviour {
public:
    // One seeded generator is shared by all instances and coroutines, so each seed always gives
    // the same sequence of numbers.
    static std::mt19937* rng;
    // Holds handles, not pointers, so entries may outlive their objects. Pick() then returns null,
    // which is why the actions test for it.
    static std::vector<Handle<GameObject>>* pool;

    static GameObject* Pick() {
        if (pool->empty()) return nullptr;
        return (*pool)[(*rng)() % pool->size()].Get();
    }
    static void Act() {
        GameObject* a = Pick();
        // Both picks can be the same object, or b can sit below a, so SetParent is also asked for
        // impossible parents.
        GameObject* b = Pick();
        switch ((*rng)() % 10) {
        case 0: if (a) Destroy(a); break;
        case 1: if (a) DestroyImmediate(a); break;
        case 2: if (a) a->SetActive(!a->activeSelf()); break;
        case 3: if (a) a->transform()->SetParent(b ? b->transform() : nullptr, (*rng)() % 2 == 0); break;
        case 4:
        case 8:
        // Three of the ten actions create objects and two destroy them, which keeps the scene
        // supplied. New objects carry no Chaos until the next action adds one.
        case 9: pool->emplace_back(GameObject::Create("made", a ? a->transform() : nullptr)); break;
        case 5: if (a) a->AddComponent<Chaos>(); break;
        case 6: if (a) if (auto* c = a->GetComponent<Chaos>()) c->StartCoroutine(Wander()); break;
        case 7: if (a) if (auto* c = a->GetComponent<Chaos>()) c->SetEnabled(!c->enabled()); break;
        }
    }
    // Static, so it holds no pointer to the component that runs it and that one of its own actions
    // may destroy. It acts three times, a frame apart.
    static Routine Wander() {
        for (int i = 0; i < 3; ++i) {
            Act();
            co_await NextFrame{};
        }
    }

protected:
    void Awake() override { MaybeAct(); }
    void OnEnable() override { MaybeAct(); }
    void Update() override { MaybeAct(); }
    void OnDisable() override { MaybeAct(); }
    void OnDestroy() override { MaybeAct(); }

private:
    static void MaybeAct() {
        // An action can set off callbacks that act again inside it. At one chance in four, such
        // chains tend to stay short.
        if ((*rng)() % 4 == 0) Act();
    }
};
std::mt19937* Chaos::rng = nullptr;
std::vector<Handle<GameObject>>* Chaos::pool = nullptr;

using RandomOps = engine::testing::SceneTest;

TEST_F(RandomOps, TheSceneSurvivesCallbacksThatRearrangeIt) {
    engine::testing::LogCapture quiet;  // refused operations log errors; that is expected here
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::mt19937 rng(seed);
        std::vector<Handle<GameObject>> pool;
        // These point at locals of the loop body. Ending objects also calls Chaos, so both locals
        // must live until the Shutdown below is done.
        Chaos::rng = &rng;
        Chaos::pool = &pool;
        for (int i = 0; i < 10; ++i) {
            GameObject* go = GameObject::Create("seed");
            pool.emplace_back(go);
            go->AddComponent<Chaos>();
        }
        for (int frame = 0; frame < 60; ++frame) {
            for (int i = 0; i < 20; ++i) Chaos::Act();
            Step();
            // Forgets the 200 oldest handles. Their objects stay in the scene, but Act() can no
            // longer pick them.
            if (pool.size() > 400) pool.erase(pool.begin(), pool.begin() + 200);
        }
        // Every live object still forms a consistent tree.
        std::vector<GameObject*> objects;
        detail::CollectSceneObjects(objects);
        for (GameObject* go : objects) {
            Transform* t = go->transform();
            if (t->parent()) {
                const auto& siblings = t->parent()->Children();
                // The link must hold both ways: the parent lists the child, and both belong to the
                // same scene.
                EXPECT_NE(std::find(siblings.begin(), siblings.end(), t), siblings.end());
                EXPECT_EQ(t->parent()->gameObject()->scene(), go->scene());
            }
        }
        Engine::Shutdown();
        // Callbacks may still act during the shutdown, even so nothing in the pool may be left
        // alive.
        for (auto& h : pool) EXPECT_TRUE(h.IsMissing());
        ASSERT_TRUE(Engine::Boot(Config()));
    }
}

} // namespace
