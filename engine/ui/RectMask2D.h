#pragma once
// A rectangular mask: the maskable graphics below it are clipped to its
// rectangle (shrunk by the padding), intersected with any rect masks above
// it; those wholly outside are culled. Pointer rays outside it hit nothing below.
#include <vector>

#include "engine/math/Vector4.h"
#include "engine/ui/Clipping.h"
#include "engine/ui/MeshModifiers.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"

namespace engine {

class RectMask2D : public UIBehaviour, public IClipper, public ICanvasRaycastFilter {
public:
    static void DescribeFields(FieldList<RectMask2D>& f);
    // Left, bottom, right, top, in its own units; positive shrinks the rectangle.
    Vector4 padding() const { return m_padding; }
    void SetPadding(Vector4 value);
    // The padded rectangle in the space of `space`, intersected with the rect masks above.
    Rect ClipRectIn(const Canvas* space) const;

    void AddClippable(IClippable* clippable);
    void RemoveClippable(IClippable* clippable);
    int clippableCount() const { return static_cast<int>(m_targets.size()); }

    void PerformClipping() override;
    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnCanvasHierarchyChanged() override;

private:
    struct Target {
        Handle<Component> owner;
        IClippable* clippable = nullptr;
    };
    Rect OwnRectIn(const Canvas* space) const;
    void Reparented();

    Vector4 m_padding;
    std::vector<Target> m_targets;
    bool m_forceClip = true;
};

namespace detail {
inline const RegisterType<RectMask2D, MonoBehaviour> rectMask2DRegistration{"engine::RectMask2D"};
} // namespace detail

} // namespace engine
