#pragma once
// The ribbon mesh of one freestyle (hold) section, in track-texture pixels across and seconds along.
#include <memory>

namespace engine {
class Mesh;
}

namespace vurn {

class FreestyleSection;

// What the mesh reads of the running play: the track strip's face angles, the main wheel's column
// angle and the conductor's fade-off time.
struct FreestyleSectionMeshInputs {
    float faceAngleMin = -45.0f;
    float faceAngleMax = 45.0f;
    float columnOffsetAngle = 7.5f;
    float fadeOffTime = 0.05f;
};

class FreestyleSectionMesh {
public:
    // Vertex rows along the section, a step of four vertices across a fill; an empty mesh for a section of
    // fewer than two segments. The mesh is uploaded and freed from main memory when a renderer is installed.
    static std::unique_ptr<engine::Mesh> Build(const FreestyleSection& section, const FreestyleSectionMeshInputs& inputs);
};

} // namespace vurn
