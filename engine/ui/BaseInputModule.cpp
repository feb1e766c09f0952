// BaseInputModule: the input source, enter and exit along the hierarchy, and the shared event data.
#include "engine/ui/BaseInputModule.h"

#include <algorithm>
#include <cmath>
#include <typeinfo>

#include "engine/scene/GameObject.h"
#include "engine/ui/BaseInput.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

// Gives input modules their shared groundwork: where input comes from, which event system they
// belong to, and the enter and exit events as a pointer moves through the hierarchy. input() and
// eventSystem() look things up on the module's object and cache them in handles. Enabling or
// disabling a module makes its event system update its modules. HandlePointerExitAndEnter relies
// on FindCommonRoot to leave shared ancestors alone. The event data objects are reused, so the
// next request overwrites what an earlier reference shows.
BaseInputModule::~BaseInputModule() = default;

BaseInput* BaseInputModule::input() const {
    if (BaseInput* over = m_inputOverride.Get()) return over;
    // The cached source counts only while it is still on this object; otherwise the search runs
    // again.
    if (BaseInput* own = m_defaultInput.Get(); own && own->gameObject() == gameObject()) return own;
    if (!gameObject()) return nullptr;
    // Only a plain source: the object may also hold derived ones that stand in
    // for it at times (switched on and off by game code).
    m_defaultInput = nullptr;
    // The exact type is compared, as a dynamic cast would accept derived sources too.
    for (BaseInput* candidate : gameObject()->GetComponents<BaseInput>())
        if (typeid(*candidate) == typeid(BaseInput)) {
            m_defaultInput = candidate;
            break;
        }
    if (!m_defaultInput) m_defaultInput = gameObject()->AddComponent<BaseInput>();
    return m_defaultInput.Get();
}

EventSystem* BaseInputModule::eventSystem() const {
    if (!m_eventSystem && gameObject()) m_eventSystem = gameObject()->GetComponent<EventSystem>();
    return m_eventSystem.Get();
}

bool BaseInputModule::ShouldActivateModule() { return isActiveAndEnabled(); }

void BaseInputModule::OnEnable() {
    m_eventSystem = GetComponent<EventSystem>();
    if (EventSystem* system = m_eventSystem.Get()) system->UpdateModules();
}

void BaseInputModule::OnDisable() {
    if (EventSystem* system = m_eventSystem.Get()) system->UpdateModules();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (const RaycastResult& candidate : candidates)
        if (candidate.gameObject) return candidate;
    return RaycastResult{};
}

// Lengths are compared squared, sparing a square root. With a dead zone of 0.6, (0.5, 0.3) gives
// 0.34 < 0.36 and None, while (0.5, 0.4) gives 0.41 and Right. Equal parts go vertical: (0.7, 0.7)
// is Up.
MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    if (x * x + y * y < deadZone * deadZone) return MoveDirection::None;
    if (std::fabs(x) > std::fabs(y)) return x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

// Climbs from g1 and tests each ancestor against g2's whole chain, so the first match is the
// nearest.
GameObject* BaseInputModule::FindCommonRoot(GameObject* g1, GameObject* g2) {
    if (!g1 || !g2) return nullptr;
    for (Transform* t1 = g1->transform(); t1; t1 = t1->parent())
        for (Transform* t2 = g2->transform(); t2; t2 = t2->parent())
            if (t1 == t2) return t1->gameObject();
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    std::vector<Handle<GameObject>>& hovered = data.hovered;
    if (!newEnterTarget || !data.pointerEnter) {
        // Left everything: exits go innermost first. Handlers may move the
        // pointer again, so they walk a copy.
        m_leftScratch.swap(hovered);
        hovered.clear();
        for (auto it = m_leftScratch.rbegin(); it != m_leftScratch.rend(); ++it)
            ExecuteEvents::Execute<IPointerExitHandler>(it->Get(), data, ExecuteEvents::pointerExitHandler);
        m_leftScratch.clear();
        data.pointerEnter = nullptr;
        if (!newEnterTarget) return;
    }
    if (data.pointerEnter.Get() == newEnterTarget) return;

    // From Panel/A to Panel/B the shared root is Panel: A exits, B enters and Panel hears nothing.
    // Without a shared root, both walks run to the top of the hierarchy.
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.Get(), newEnterTarget);
    if (GameObject* old = data.pointerEnter.Get()) {
        for (Transform* t = old->transform(); t && t->gameObject() != commonRoot; t = t->parent()) {
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute<IPointerExitHandler>(go, data, ExecuteEvents::pointerExitHandler);
            // Drops dead handles along with the object just left.
            std::erase_if(hovered, [go](const Handle<GameObject>& h) { return h.Get() == go || !h; });
        }
    }
    data.pointerEnter = newEnterTarget;
    // Kept outermost first: each parent goes in before the child entered before it.
    const std::size_t insertAt = hovered.size();
    for (Transform* t = newEnterTarget->transform(); t && t->gameObject() != commonRoot; t = t->parent()) {
        GameObject* go = t->gameObject();
        ExecuteEvents::Execute<IPointerEnterHandler>(go, data, ExecuteEvents::pointerEnterHandler);
        // The index stays fixed while the walk climbs. With [Panel] hovered, Label goes in at 1,
        // then its parent B also at 1, giving [Panel, B, Label]. The min covers handlers that
        // shortened the list.
        hovered.insert(hovered.begin() + static_cast<std::ptrdiff_t>(std::min(insertAt, hovered.size())),
                       Handle<GameObject>(go));
    }
}

// The data is made anew only when the event system differs from the one it was built with.
AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    if (!m_axisEventData || m_axisEventData->eventSystem() != eventSystem())
        m_axisEventData = std::make_unique<AxisEventData>(eventSystem());
    m_axisEventData->Reset();
    m_axisEventData->moveVector = Vector2(x, y);
    m_axisEventData->moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return *m_axisEventData;
}

BaseEventData& BaseInputModule::GetBaseEventData() {
    if (!m_baseEventData || m_baseEventData->eventSystem() != eventSystem())
        m_baseEventData = std::make_unique<BaseEventData>(eventSystem());
    m_baseEventData->Reset();
    return *m_baseEventData;
}

} // namespace engine
