// TransformUtils: child walks, child lookups and rect transform blends and bounds.
#include "core/scene/TransformUtils.h"

#include "engine/math/Matrix4x4.h"
#include "engine/scene/GameObject.h"

namespace vurn {

using engine::Transform;

// ---- EachChildTransformEnumerator ----

EachChildTransformEnumerator::EachChildTransformEnumerator(engine::Handle<Transform> transform_, int direction)
    : transform(std::move(transform_)),
      rangeEnum(IntRange(0, TransformUtils::GetChildCountOrZero(transform)), direction) {
    rangeEnum.Reset();
}

bool EachChildTransformEnumerator::MoveNext() {
    // Only the live child count bounds the walk, not the range's own end.
    rangeEnum.currentValue = detail::WrapAdd(rangeEnum.currentValue, rangeEnum.direction);
    Transform* t = transform.Get();
    int index = rangeEnum.currentValue;
    return t != nullptr && index >= 0 && index < t->childCount();
}

Transform* EachChildTransformEnumerator::Current() const { return TransformUtils::GetChildOrNull(transform, Index()); }

int EachChildTransformEnumerator::Count() const { return TransformUtils::GetChildCountOrZero(transform); }

EachChildTransformEnumerator EachChildTransformEnumerator::Reversed() const {
    return EachChildTransformEnumerator(transform, detail::WrapSub(0, rangeEnum.direction));
}

// ---- AllChildrenTransformsRecursiveEnumerator ----

bool AllChildrenTransformsRecursiveEnumerator::MoveNext() {
    Transform* root = transform.Get();
    if (!started) {
        current = transform;
        started = true;
    } else if (Transform* at = current.Get()) {
        if (!skipChildren && at->childCount() > 0) {
            current = at->GetChild(0);
        } else if (at == root) {
            current.Reset();
        } else if (Transform* sibling = TransformUtils::GetNextSibling(at)) {
            current = sibling;
        } else {
            Transform* found = nullptr;
            for (Transform* ancestor = at->parent(); ancestor && ancestor != root; ancestor = ancestor->parent()) {
                if ((found = TransformUtils::GetNextSibling(ancestor))) break;
            }
            current = found;
        }
        skipChildren = false;
    } else {
        current.Reset();
    }
    return static_cast<bool>(current);
}

// ---- TransformUtils ----

int TransformUtils::GetChildCountOrZero(const TransformRef& transform) {
    Transform* t = transform.Get();
    return t ? t->childCount() : 0;
}

Transform* TransformUtils::GetChildOrNull(const TransformRef& parent, int childIndex) {
    if (childIndex < 0 || childIndex >= GetChildCountOrZero(parent)) return nullptr;
    return parent->GetChild(childIndex);
}

bool TransformUtils::IsChildActiveAtIndex(const TransformRef& parent, int childIndex) {
    Transform* child = GetChildOrNull(parent, childIndex);
    return child && child->gameObject()->activeSelf();
}

Transform* TransformUtils::FindDirectChild(const TransformRef& transform, std::string_view name) {
    Transform* t = transform.Get();
    if (!t) return nullptr;
    for (Transform* child : t->Children())
        if (child->gameObject()->name() == name) return child;
    return nullptr;
}

Transform* TransformUtils::GetNextSibling(const TransformRef& transform) {
    Transform* t = transform.Get();
    if (!t || !t->parent()) return nullptr;
    return GetChildOrNull(t->parent(), t->GetSiblingIndex() + 1);
}

bool TransformUtils::IsLastSibling(const TransformRef& transform) {
    Transform* t = transform.Get();
    return t && t->parent() && GetNextSibling(t) == nullptr;
}

Transform* TransformUtils::GetParent(const engine::Handle<engine::Component>& component) {
    engine::Component* c = component.Get();
    return c ? c->transform()->parent() : nullptr;
}

ListPool<Transform*>::OnDemandBlock TransformUtils::GetTransformsToRoot(const TransformRef& transform) {
    ListPool<Transform*>::OnDemandBlock block;
    for (Transform* t = transform.Get(); t; t = t->parent()) block.Add(t);
    return block;
}

std::string& TransformUtils::pathStringBuilder() {
    static std::string builder = [] {
        std::string s;
        s.reserve(1024);
        return s;
    }();
    return builder;
}

std::string TransformUtils::GetPath(const TransformRef& transform) {
    std::string& builder = pathStringBuilder();
    builder.clear();
    auto block = GetTransformsToRoot(transform);
    bool first = true;
    for (Transform* t : block.GetEnumerator().Reversed()) {
        if (!first) builder += '/';
        first = false;
        builder += t->gameObject()->name();
    }
    block.Dispose();
    return builder;
}

bool TransformUtils::DestroyChildren(const TransformRef& trans) {
    bool destroyed = false;
    while (Transform* t = trans.Get()) {
        int count = t->childCount();
        if (count == 0) break;
        engine::DestroyImmediate(t->GetChild(count - 1)->gameObject());
        // A child already being destroyed stays until its destruction ends; stop rather than spin.
        if (!trans || trans->childCount() >= count) break;
        destroyed = true;
    }
    return destroyed;
}

EachChildTransformEnumerator TransformUtils::EachChildTransformStartingAt(const TransformRef& transform, int index) {
    return EachChildTransformEnumerator(transform, IntRange(index, GetChildCountOrZero(transform)).GetEnumerator());
}

void TransformUtils::ApplyRectTransform(engine::RectTransform* applyTo, const engine::RectTransform* a,
                                        AxisFlag allowedSizeAxes) {
    applyTo->SetAnchorMin(a->anchorMin());
    applyTo->SetAnchorMax(a->anchorMax());
    engine::Vector2 size = applyTo->sizeDelta();
    if (HasAxis(allowedSizeAxes, AxisFlag::X)) size.x = a->sizeDelta().x;
    if (HasAxis(allowedSizeAxes, AxisFlag::Y)) size.y = a->sizeDelta().y;
    applyTo->SetSizeDelta(size);
    applyTo->SetAnchoredPosition3D(a->anchoredPosition3D());
    applyTo->SetLocalScale(a->localScale());
    applyTo->SetLocalRotation(a->localRotation());
    applyTo->SetPivot(a->pivot());
}

void TransformUtils::LerpRectTransform(engine::RectTransform* applyTo, const engine::RectTransform* a,
                                       const engine::RectTransform* b, float t, AxisFlag allowedSizeAxes) {
    using engine::Vector2;
    using engine::Vector3;
    applyTo->SetAnchorMin(Vector2::LerpUnclamped(a->anchorMin(), b->anchorMin(), t));
    applyTo->SetAnchorMax(Vector2::LerpUnclamped(a->anchorMax(), b->anchorMax(), t));
    Vector2 size = applyTo->sizeDelta();
    Vector2 blended = Vector2::LerpUnclamped(a->sizeDelta(), b->sizeDelta(), t);
    if (HasAxis(allowedSizeAxes, AxisFlag::X)) size.x = blended.x;
    if (HasAxis(allowedSizeAxes, AxisFlag::Y)) size.y = blended.y;
    applyTo->SetSizeDelta(size);
    Vector2 position = Vector2::LerpUnclamped(a->anchoredPosition(), b->anchoredPosition(), t);
    applyTo->SetAnchoredPosition3D(Vector3(position.x, position.y, 0.0f));
    applyTo->SetLocalScale(Vector3::LerpUnclamped(a->localScale(), b->localScale(), t));
    applyTo->SetLocalRotation(engine::Quaternion::SlerpUnclamped(a->localRotation(), b->localRotation(), t));
    applyTo->SetPivot(Vector2::Lerp(a->pivot(), b->pivot(), t));
}

engine::Rect TransformUtils::GetRelativeBoundsOfRectTransform(const engine::Transform* baseTransform,
                                                              const engine::RectTransform* otherTransform) {
    engine::Rect r = otherTransform->rect();
    engine::Matrix4x4 toWorld = otherTransform->localToWorldMatrix();
    engine::Matrix4x4 toBase = baseTransform->worldToLocalMatrix();
    engine::Vector3 min = toBase.MultiplyPoint3x4(toWorld.MultiplyPoint3x4(engine::Vector3(r.xMin(), r.yMin(), 0.0f)));
    engine::Vector3 max = toBase.MultiplyPoint3x4(toWorld.MultiplyPoint3x4(engine::Vector3(r.xMax(), r.yMax(), 0.0f)));
    return engine::Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

engine::Rect TransformUtils::RectTransformToScreenSpace(const engine::RectTransform* transform) {
    engine::Vector3 scale = transform->lossyScale();
    engine::Vector2 size = engine::Vector2::Scale(transform->rect().size(), engine::Vector2(scale.x, scale.y));
    engine::Vector3 position = transform->position();
    engine::Vector2 pivot = transform->pivot();
    return engine::Rect(position.x - size.x * pivot.x, position.y - size.y * pivot.y, size.x, size.y);
}

} // namespace vurn
