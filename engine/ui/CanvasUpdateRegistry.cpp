// CanvasUpdateRegistry: the frame's layout and graphic rebuild queues.
#include "engine/ui/CanvasUpdateRegistry.h"

#include <algorithm>
#include <utility>

#include "engine/Log.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Clipping.h"

namespace engine {
namespace {

struct Queues {
    // Kept in registration order; one entry per element.
    std::vector<ICanvasElement*> layout;
    std::vector<ICanvasElement*> graphic;
    // The elements being rebuilt; one that unregisters mid-rebuild leaves a null.
    std::vector<ICanvasElement*> running;
    // Depth and registration order of each running layout element, for sorting.
    std::vector<std::pair<int, int>> keys;
    bool rebuildingLayout = false;
    bool rebuildingGraphics = false;
};

// Room for a busy frame's rebuilds up front: the queues trade places each frame, so growing them one at a
// time would allocate in several later frames.
constexpr std::size_t kQueueRoom = 512;

Queues& Q() {
    static Queues queues = [] {
        Queues q;
        q.layout.reserve(kQueueRoom);
        q.graphic.reserve(kQueueRoom);
        q.running.reserve(kQueueRoom);
        q.keys.reserve(kQueueRoom);
        return q;
    }();
    return queues;
}

bool AddOnce(std::vector<ICanvasElement*>& list, ICanvasElement* element) {
    if (std::find(list.begin(), list.end(), element) != list.end()) return false;
    list.push_back(element);
    return true;
}

int ParentCount(const Transform* t) {
    int count = 0;
    for (t = t ? t->parent() : nullptr; t; t = t->parent()) ++count;
    return count;
}

// Runs each phase over `running`, skipping elements that went away meanwhile.
void RunPhases(std::vector<ICanvasElement*>& running, CanvasUpdate first, CanvasUpdate last) {
    for (int phase = static_cast<int>(first); phase <= static_cast<int>(last); ++phase)
        for (std::size_t i = 0; i < running.size(); ++i)
            if (ICanvasElement* e = running[i]; e && !e->IsDestroyed()) e->Rebuild(static_cast<CanvasUpdate>(phase));
}

} // namespace

bool CanvasUpdateRegistry::TryRegisterCanvasElementForLayoutRebuild(ICanvasElement* element) {
    if (!element) return false;
    if (Q().rebuildingLayout) return false;
    return AddOnce(Q().layout, element);
}

bool CanvasUpdateRegistry::TryRegisterCanvasElementForGraphicRebuild(ICanvasElement* element) {
    if (!element) return false;
    if (Q().rebuildingGraphics) {
        Log::Error("A graphic was dirtied while the graphics were being rebuilt; it waits for the next frame's rebuild");
        return false;
    }
    return AddOnce(Q().graphic, element);
}

void CanvasUpdateRegistry::UnRegisterCanvasElementForRebuild(ICanvasElement* element) {
    auto& q = Q();
    std::erase(q.layout, element);
    std::erase(q.graphic, element);
    // Not erased from a running list: its slot is cleared so the walk goes on.
    std::replace(q.running.begin(), q.running.end(), element, static_cast<ICanvasElement*>(nullptr));
}

bool CanvasUpdateRegistry::IsRebuildingLayout() { return Q().rebuildingLayout; }
bool CanvasUpdateRegistry::IsRebuildingGraphics() { return Q().rebuildingGraphics; }
int CanvasUpdateRegistry::pendingLayoutCount() { return static_cast<int>(Q().layout.size()); }
int CanvasUpdateRegistry::pendingGraphicCount() { return static_cast<int>(Q().graphic.size()); }

void CanvasUpdateRegistry::PerformUpdate() {
    auto& q = Q();
    if (q.rebuildingLayout || q.rebuildingGraphics) return;
    std::erase_if(q.layout, [](ICanvasElement* e) { return e->IsDestroyed(); });
    if (!q.layout.empty()) {
        q.running.swap(q.layout);
        q.layout.clear();
        // Parents lay out before their children; equal depths keep their
        // order. Sorted by key, not stable_sort, which would allocate.
        q.keys.clear();
        for (std::size_t i = 0; i < q.running.size(); ++i)
            q.keys.emplace_back(ParentCount(q.running[i]->transform()), static_cast<int>(i));
        std::sort(q.keys.begin(), q.keys.end());
        q.layout.clear();
        for (const auto& key : q.keys) q.layout.push_back(q.running[static_cast<std::size_t>(key.second)]);
        q.running.swap(q.layout);
        q.layout.clear();
        q.rebuildingLayout = true;
        RunPhases(q.running, CanvasUpdate::Prelayout, CanvasUpdate::PostLayout);
        for (ICanvasElement* e : q.running)
            if (e) e->LayoutComplete();
        q.rebuildingLayout = false;
        q.running.clear();
    }
    // Rect masks clip with the layout done, so culled graphics skip their rebuild.
    ClipperRegistry::Cull();
    std::erase_if(q.graphic, [](ICanvasElement* e) { return e->IsDestroyed(); });
    if (!q.graphic.empty()) {
        q.running.swap(q.graphic);
        q.graphic.clear();
        q.rebuildingGraphics = true;
        RunPhases(q.running, CanvasUpdate::PreRender, CanvasUpdate::LatePreRender);
        for (ICanvasElement* e : q.running)
            if (e) e->GraphicUpdateComplete();
        q.rebuildingGraphics = false;
        q.running.clear();
    }
}

void CanvasUpdateRegistry::Reset() {
    auto& q = Q();
    q.layout.clear();
    q.graphic.clear();
    q.running.clear();
    q.rebuildingLayout = q.rebuildingGraphics = false;
}

} // namespace engine
