#pragma once
// The properties a set of clips drives on one animated hierarchy, resolved
// once: each distinct (path, type, property) is one float slot, so that several
// clips (states, layers, cross-fades) blend into the same value before it is
// written. Writing patches a transform's position, rotation and scale once per
// transform however many of their members are driven.
//
// Missing objects, components or fields leave a slot unbound: it reads 0 and
// writes nowhere (a clip authored for another hierarchy animates what it finds).

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Object.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimationClip;
class GameObject;
class Transform;
struct AnimationClipCurve;

class AnimationBindings {
public:
    // Unbinds everything and takes `root` as the animated hierarchy.
    void Reset(GameObject* root);
    GameObject* root() const { return m_root.Get(); }

    // The slot of one bound property, added on first use.
    int Add(const AnimationClipCurve& curve);
    // The slots of every curve of a clip, in curve order, appended to `out`.
    void AddClip(const AnimationClip& clip, std::vector<int>& out);
    std::size_t size() const { return m_slots.size(); }
    bool IsBound(int slot) const;
    // Every bound property only changes the picture (transforms, and fields and
    // switches of renderers, graphics, canvas groups and lights): a frame that
    // draws nothing need not write them.
    bool DrivesOnlyThePicture() const { return m_logicSlots == 0; }

    // The property's value now (0 when unbound).
    float Read(int slot) const;
    // Writes values[i] into slot i for every i where `written` is set (all
    // when `written` is empty). Allocates nothing.
    void Write(std::span<const float> values, std::span<const std::uint8_t> written = {});

    // The values found when each slot was added, which write defaults restores.
    float DefaultValue(int slot) const { return m_slots[static_cast<std::size_t>(slot)].defaultValue; }
    void WriteDefaults();

private:
    enum class Kind : std::uint8_t {
        Unbound,
        Position,
        Euler,
        Scale,
        Active,
        Enabled,
        Float,
        Double,
        Int,
        Bool
    };
    struct Slot {
        std::string path;
        std::string type;
        std::string property;
        Kind kind = Kind::Unbound;
        std::uint8_t axis = 0;
        // The transform group of a transform member; -1 otherwise.
        int group = -1;
        Handle<Object> target;
        // The field inside `target`'s most derived object.
        void* address = nullptr;
        float defaultValue = 0.0f;
    };
    // One driven transform: its members are gathered, then written once.
    struct Group {
        Handle<Transform> transform;
        Vector3 position, euler, scale;
        bool hasPosition = false, hasEuler = false, hasScale = false;
        // The rotation last written, so a driven euler angle keeps its
        // winding instead of being re-read from the quaternion.
        Vector3 lastEuler;
        bool lastEulerValid = false;
    };

    void Bind(Slot& slot);
    static bool OnlyThePicture(const Slot& slot);
    float ReadSlot(const Slot& slot) const;
    void WriteSlot(Slot& slot, float value);
    void FlushGroups();
    int GroupOf(Transform* transform);

    Handle<GameObject> m_root;
    std::vector<Slot> m_slots;
    std::vector<Group> m_groups;
    // Bound slots whose writes may matter beyond the picture.
    int m_logicSlots = 0;
};

} // namespace engine
