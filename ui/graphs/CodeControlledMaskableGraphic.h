#pragma once
// An interface graphic whose coloured quads are built by code into one mesh
// that masks clip like any other graphic.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/VertexHelper.h"

namespace vurn {

class CodeControlledMaskableGraphic : public engine::MaskableGraphic {
public:
    std::vector<engine::UIVertex> verts;
    std::vector<int> indicies;
    float graphicWidth = 0.0f;
    float graphicHeight = 0.0f;
    // The rect's lower-left corner relative to its pivot.
    engine::Vector3 graphicPosition;
    // The local size of one world unit (a screen pixel on a screen-space canvas).
    float pixelWidth = 1.0f;
    float pixelHeight = 1.0f;

    // The owner calls it whenever what it shows changes; nothing else rebuilds it.
    void RebuildVertexUIVertexStream();
    // One axis-aligned quad in local coordinates, tinted by the graphic's colour.
    void AddQuad(float left, float right, float bottom, float top, engine::Color color);

    static void DescribeFields(engine::FieldList<CodeControlledMaskableGraphic>& f) { f.Base<engine::MaskableGraphic>(); }

protected:
    virtual void OnRebuild() = 0;
    void OnPopulateMesh(engine::VertexHelper& vh) override;
};

} // namespace vurn
