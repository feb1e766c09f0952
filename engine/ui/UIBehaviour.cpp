// UIBehaviour: the interface's own notices, sent down a hierarchy.
#include "engine/ui/UIBehaviour.h"

#include "engine/scene/FastCast.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"

namespace engine {

bool UIBehaviour::IsDestroyed() const { return gameObject() == nullptr || gameObject()->IsDestroyPending(); }

RectTransform* UIBehaviour::rectTransform() const { return AsRectTransform(transform()); }

namespace detail {
namespace {
template <class Fn>
void SendDown(GameObject* go, const Fn& fn) {
    if (!go) return;
    for (int i = 0; i < go->componentCount(); ++i)
        if (auto* b = FastCast<UIBehaviour>(go->GetComponentAtIndex(i)); b && b->isActiveAndEnabled()) fn(b);
    Transform* t = go->transform();
    for (int i = 0; i < t->childCount(); ++i) SendDown(t->GetChild(i)->gameObject(), fn);
}
} // namespace

void SendCanvasHierarchyChanged(GameObject* root) {
    SendDown(root, [](UIBehaviour* b) { b->OnCanvasHierarchyChanged(); });
}

void SendCanvasGroupChanged(GameObject* root) {
    SendDown(root, [](UIBehaviour* b) { b->OnCanvasGroupChanged(); });
}
} // namespace detail

} // namespace engine
