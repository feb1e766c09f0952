#pragma once
// Shared unit quad meshes and quad triangles appended to index lists.
#include <vector>

#include "engine/Object.h"
#include "engine/render/Mesh.h"

namespace vurn {

// Shared unit quads built once for the whole run (callers must not change
// them; one destroyed behind our back is built again on the next read), and
// quad triangles appended to caller-owned index lists. Main thread only.
class MeshUtils {
public:
    // Centred on the origin, corners at -1 and 1.
    static engine::Mesh* quad();
    // Corner at the origin, one unit wide and high.
    static engine::Mesh* cornerQuad();
    // As cornerQuad, opaque white along y = 0 fading to transparent at y = 1.
    static engine::Mesh* cornerQuadVerticalAlphaGradient();

    // Triangles (i00, i01, i11) and (i00, i11, i10).
    static void AddQuad(std::vector<int>& tris, int i00, int i01, int i10, int i11);
    // The quad of a strip whose vertices come in pairs.
    static void AddQuadForStrip(std::vector<int>& tris, int stripIndex);

private:
    static engine::Handle<engine::Mesh> s_Quad;
    static engine::Handle<engine::Mesh> s_cornerQuad;
    static engine::Handle<engine::Mesh> s_cornerQuadVerticalAlphaGradient;
};

} // namespace vurn
