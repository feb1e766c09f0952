#pragma once
// Two shared quads made on first use: one centred on the origin, one with a corner there.

namespace engine {
class Mesh;
}

namespace vurn {

class RenderingUtils {
public:
    // (-1, -1) to (1, 1) in x and y.
    static engine::Mesh* quad();
    // (0, 0) to (1, 1) in x and y.
    static engine::Mesh* cornerQuad();
};

} // namespace vurn
