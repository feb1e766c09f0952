// AnimationBindings: resolving clip curves to properties and writing them.
#include "engine/animation/AnimationBindings.h"

#include <cmath>

#include "engine/Log.h"
#include "engine/animation/AnimationClip.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/Light.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

// "x" → 0 … "w"/"a" → 3; -1 for anything else.
int AxisOf(std::string_view member) {
    // Colour letters share the indices of the vector letters, so "g" and "y" both give 1; whether
    // the field really has that member is checked later by the caller.
    if (member == "x" || member == "r") return 0;
    if (member == "y" || member == "g") return 1;
    if (member == "z" || member == "b") return 2;
    if (member == "w" || member == "a") return 3;
    return -1;
}

// Members of a float vector-like field: how many it has.
int FloatMembers(const FieldInfo& field) {
    // The count bounds the axis: "z" on a Vector2 is axis 2, and 2 >= 2 refuses it. A field of
    // another type has 0 members, so no dotted name can bind to it.
    if (field.Is<Vector2>()) return 2;
    if (field.Is<Vector3>()) return 3;
    if (field.Is<Vector4>() || field.Is<Color>()) return 4;
    return 0;
}

// Takes the first component, in the object's order, whose registered type is `type` or derives
// from it. Components without a registered type are passed over.
Component* FindComponent(GameObject& object, const TypeInfo& type) {
    for (int i = 0; i < object.componentCount(); ++i) {
        Component* component = object.GetComponentAtIndex(i);
        const TypeInfo* exact = component ? TypeRegistry::OfObject(*component) : nullptr;
        if (exact && exact->IsA(type)) return component;
    }
    return nullptr;
}

} // namespace

// Slot numbers handed out before are void after this, so every clip has to be added again. That
// also takes new default values and forgets the remembered Euler angles.
void AnimationBindings::Reset(GameObject* root) {
    m_root = root;
    m_slots.clear();
    m_groups.clear();
    m_logicSlots = 0;
}

// A slot number stays valid until the next Reset, because slots are only appended. A property that
// fails to bind still gets a slot, so the numbers keep matching the curves, and asking for it
// again returns that slot without another try at binding.
int AnimationBindings::Add(const AnimationClipCurve& curve) {
    for (std::size_t i = 0; i < m_slots.size(); ++i) {
        const Slot& slot = m_slots[i];
        if (slot.path == curve.path && slot.type == curve.type && slot.property == curve.property)
            return static_cast<int>(i);
    }
    Slot slot;
    slot.path = curve.path;
    slot.type = curve.type;
    slot.property = curve.property;
    // Binding comes first: the two steps below look at the slot's kind and target, which are empty
    // until then.
    Bind(slot);
    if (!OnlyThePicture(slot)) ++m_logicSlots;
    // This is the value at the moment of adding. If something has already animated the property by
    // then, the animated value becomes the default.
    slot.defaultValue = ReadSlot(slot);
    m_slots.push_back(std::move(slot));
    return static_cast<int>(m_slots.size() - 1);
}

void AnimationBindings::AddClip(const AnimationClip& clip, std::vector<int>& out) {
    for (const AnimationClipCurve& curve : clip.curves()) out.push_back(Add(curve));
}

// Checks the target as well as the kind, since a slot keeps its kind after the object it drives is
// destroyed.
bool AnimationBindings::IsBound(int slot) const {
    return slot >= 0 && static_cast<std::size_t>(slot) < m_slots.size() &&
           m_slots[static_cast<std::size_t>(slot)].kind != Kind::Unbound &&
           m_slots[static_cast<std::size_t>(slot)].target.Get() != nullptr;
}

bool AnimationBindings::OnlyThePicture(const Slot& slot) {
    const Object* target = slot.target.Get();
    switch (slot.kind) {
    // An unbound slot writes nowhere, so it cannot hold back the skipping of writes.
    case Kind::Unbound:
    case Kind::Position:
    case Kind::Euler:
    case Kind::Scale: return true;
    case Kind::Active: return false;
    case Kind::Enabled:
    case Kind::Float:
    case Kind::Double:
    case Kind::Int:
    case Kind::Bool:
        if (slot.group == -2) return true;  // a rectangle's position or size
        // For a component's field the owner decides, not the field: the same kind of float counts
        // as picture on a Light and as logic on a script.
        return dynamic_cast<const Graphic*>(target) || dynamic_cast<const CanvasGroup*>(target) ||
               dynamic_cast<const Renderer*>(target) || dynamic_cast<const Light*>(target);
    }
    return false;
}

// Resolves path, then component, then field. Each early return leaves the kind at Unbound, which
// reads and writes treat as nothing to do.
void AnimationBindings::Bind(Slot& slot) {
    GameObject* root = m_root.Get();
    if (!root) return;
    Transform* at = slot.path.empty() ? root->transform() : root->transform()->Find(slot.path);
    if (!at) return;
    GameObject& object = *at->gameObject();
    const std::string_view property = slot.property;
    const auto dot = property.find('.');
    const std::string_view field = property.substr(0, dot);
    // "color.a" splits into field "color" and axis 3, while "enabled" has no dot and gives the
    // whole name and axis -1. An unknown member gives -1 too, so the code below tests `dot` to
    // tell the two apart.
    const int axis = dot == std::string_view::npos ? -1 : AxisOf(property.substr(dot + 1));

    if (slot.type == "GameObject") {
        if (property == "active") slot.kind = Kind::Active, slot.target = &object;
        return;
    }
    if (slot.type == "Transform" || slot.type == "RectTransform") {
        if (axis < 0 || axis > 2) return;
        slot.axis = static_cast<std::uint8_t>(axis);
        if (field == "localPosition") slot.kind = Kind::Position;
        else if (field == "localEulerAngles") slot.kind = Kind::Euler;
        else if (field == "localScale") slot.kind = Kind::Scale;
        else if (slot.type == "RectTransform" && dynamic_cast<RectTransform*>(at) && axis < 2 &&
                 (field == "anchoredPosition" || field == "sizeDelta")) {
            // Through the rectangle's setters, which keep its layout current.
            slot.kind = Kind::Float;
            slot.target = at;
            // Axes 0 and 1 mean anchoredPosition, 2 and 3 sizeDelta: "sizeDelta.y" is stored as 1
            // + 2 = 3, and reads and writes subtract the 2 again.
            slot.axis = static_cast<std::uint8_t>(axis + (field == "sizeDelta" ? 2 : 0));
            // Marks a Float slot that has no address; reading and writing must test for -2 before
            // they follow the pointer.
            slot.group = -2;
            return;
        } else return;
        slot.target = at;
        slot.group = GroupOf(at);
        return;
    }

    const TypeInfo* type = TypeRegistry::Find(slot.type);
    Component* component = type ? FindComponent(object, *type) : nullptr;
    if (!component) return;
    // Handled before the field lookup so that the switch goes through SetEnabled instead of a raw
    // write to memory.
    if (property == "enabled") {
        if (dynamic_cast<Behaviour*>(component)) slot.kind = Kind::Enabled, slot.target = component;
        return;
    }
    const TypeInfo* exact = TypeRegistry::OfObject(*component);
    const FieldListBase* fields = exact ? exact->Fields() : nullptr;
    const FieldInfo* info = fields ? fields->Find(field) : nullptr;
    if (!info) return;
    // Gives the start of the most derived object, which field addresses are worked out from. With
    // several base classes the Component pointer itself may point further in.
    void* owner = dynamic_cast<void*>(component);
    if (axis >= 0) {
        if (axis >= FloatMembers(*info)) return;
        slot.kind = Kind::Float;
        // Relies on the members lying in memory as consecutive floats, so axis 3 of a Color is the
        // fourth float.
        slot.address = static_cast<float*>(info->Address(owner)) + axis;
    } else if (dot != std::string_view::npos) {
        // A dotted name with an unknown member stops here; otherwise it would bind to the whole
        // field.
        return;
    } else if (info->Is<float>()) {
        slot.kind = Kind::Float;
    } else if (info->Is<double>()) {
        slot.kind = Kind::Double;
    } else if (info->Is<int>()) {
        slot.kind = Kind::Int;
    } else if (info->Is<bool>()) {
        slot.kind = Kind::Bool;
    } else {
        return;
    }
    // A vector member has its address already, and setting it again would lead back to the first
    // member.
    if (!slot.address) slot.address = info->Address(owner);
    slot.target = component;
}

// Slots keep the index, not a pointer, because adding a group may move the others in memory.
int AnimationBindings::GroupOf(Transform* transform) {
    for (std::size_t i = 0; i < m_groups.size(); ++i)
        if (m_groups[i].transform.Get() == transform) return static_cast<int>(i);
    m_groups.push_back(Group{});
    m_groups.back().transform = transform;
    return static_cast<int>(m_groups.size() - 1);
}

float AnimationBindings::Read(int slot) const {
    if (slot < 0 || static_cast<std::size_t>(slot) >= m_slots.size()) return 0.0f;
    return ReadSlot(m_slots[static_cast<std::size_t>(slot)]);
}

// The casts rest on Bind, which sets a kind only together with a target of the fitting class.
// Switches read as 1 or 0, so they can blend like numbers.
float AnimationBindings::ReadSlot(const Slot& slot) const {
    Object* target = slot.target.Get();
    if (!target) return 0.0f;
    switch (slot.kind) {
    case Kind::Unbound: return 0.0f;
    case Kind::Position: return static_cast<Transform*>(target)->localPosition()[slot.axis];
    case Kind::Euler: return static_cast<Transform*>(target)->localEulerAngles()[slot.axis];
    case Kind::Scale: return static_cast<Transform*>(target)->localScale()[slot.axis];
    case Kind::Active: return static_cast<GameObject*>(target)->activeSelf() ? 1.0f : 0.0f;
    case Kind::Enabled: return static_cast<Behaviour*>(target)->enabled() ? 1.0f : 0.0f;
    case Kind::Float:
        if (slot.group == -2) {
            auto* rect = static_cast<RectTransform*>(target);
            return slot.axis < 2 ? rect->anchoredPosition()[slot.axis] : rect->sizeDelta()[slot.axis - 2];
        }
        return *static_cast<const float*>(slot.address);
    case Kind::Double: return static_cast<float>(*static_cast<const double*>(slot.address));
    case Kind::Int: return static_cast<float>(*static_cast<const int*>(slot.address));
    case Kind::Bool: return *static_cast<const bool*>(slot.address) ? 1.0f : 0.0f;
    }
    return 0.0f;
}

void AnimationBindings::WriteSlot(Slot& slot, float value) {
    Object* target = slot.target.Get();
    // A NaN or infinite value is dropped and the property keeps what it had; rounding such a value
    // to an int would have no defined result.
    if (!target || !std::isfinite(value)) return;
    switch (slot.kind) {
    case Kind::Unbound: return;
    case Kind::Position:
    case Kind::Euler:
    case Kind::Scale: {
        Group& group = m_groups[static_cast<std::size_t>(slot.group)];
        auto* transform = static_cast<Transform*>(target);
        if (slot.kind == Kind::Position) {
            // The first member written in a pass loads the whole vector, so undriven axes survive:
            // driving only y to 5 on (1, 2, 3) writes back (1, 5, 3).
            if (!group.hasPosition) group.position = transform->localPosition(), group.hasPosition = true;
            group.position[slot.axis] = value;
        } else if (slot.kind == Kind::Scale) {
            if (!group.hasScale) group.scale = transform->localScale(), group.hasScale = true;
            group.scale[slot.axis] = value;
        } else {
            if (!group.hasEuler) {
                // While the rotation is still the one last flushed, the remembered angles are
                // used, as a quaternion may return 370 degrees as 10. If something else turned the
                // transform, its current angles are read instead.
                const bool unchanged =
                    group.lastEulerValid && transform->localRotation() == Quaternion::Euler(group.lastEuler);
                group.euler = unchanged ? group.lastEuler : transform->localEulerAngles();
                group.hasEuler = true;
            }
            group.euler[slot.axis] = value;
        }
        return;
    }
    // A blended switch is on only above one half: 0.5 is still off.
    case Kind::Active: static_cast<GameObject*>(target)->SetActive(value > 0.5f); return;
    case Kind::Enabled: static_cast<Behaviour*>(target)->SetEnabled(value > 0.5f); return;
    case Kind::Float:
        if (slot.group == -2) {
            auto* rect = static_cast<RectTransform*>(target);
            if (slot.axis < 2) {
                Vector2 position = rect->anchoredPosition();
                position[slot.axis] = value;
                rect->SetAnchoredPosition(position);
            } else {
                Vector2 size = rect->sizeDelta();
                size[slot.axis - 2] = value;
                rect->SetSizeDelta(size);
            }
            return;
        }
        *static_cast<float*>(slot.address) = value;
        return;
    case Kind::Double: *static_cast<double*>(slot.address) = value; return;
    // Rounds to the nearest whole number, halves away from zero: 2.5 becomes 3 and -2.5 becomes
    // -3.
    case Kind::Int: *static_cast<int*>(slot.address) = static_cast<int>(std::lround(value)); return;
    case Kind::Bool: *static_cast<bool*>(slot.address) = value > 0.5f; return;
    }
}

// Has to follow every round of WriteSlot calls, because transform members are only gathered there.
void AnimationBindings::FlushGroups() {
    for (Group& group : m_groups) {
        Transform* transform = group.transform.Get();
        if (transform) {
            if (group.hasPosition) transform->SetLocalPosition(group.position);
            if (group.hasEuler) {
                transform->SetLocalEulerAngles(group.euler);
                group.lastEuler = group.euler;
                group.lastEulerValid = true;
            }
            if (group.hasScale) transform->SetLocalScale(group.scale);
        }
        // Cleared even when the transform is gone, so that the next pass loads current values
        // rather than this pass's.
        group.hasPosition = group.hasEuler = group.hasScale = false;
    }
}

void AnimationBindings::Write(std::span<const float> values, std::span<const std::uint8_t> written) {
    // Surplus values are ignored, and slots beyond the end of `values` or of a non-empty `written`
    // stay untouched.
    const std::size_t count = std::min(values.size(), m_slots.size());
    for (std::size_t i = 0; i < count; ++i)
        if (written.empty() || (i < written.size() && written[i])) WriteSlot(m_slots[i], values[i]);
    FlushGroups();
}

void AnimationBindings::WriteDefaults() {
    // Covers every slot, also those no clip has written since they were added, so changes made to
    // them elsewhere are overwritten.
    for (Slot& slot : m_slots) WriteSlot(slot, slot.defaultValue);
    FlushGroups();
}

} // namespace engine
