// TriangleGrid: the mesh of separate triangles and its placement under the main camera.
#include "render/utils/TriangleGrid.h"
#include "engine/content/Json.h"

#include <cmath>
#include <vector>

#include "engine/Log.h"
#include "engine/render/Material.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "render/preview/PreviewCameraSeams.h"

namespace vurn {

namespace {

// Builds a flat sheet of separate triangles and keeps it beneath the main camera. Validate
// generates the vertices, uploads them and gives the mesh to the renderer. LateUpdate then moves
// the whole object each frame, using PlaceUnderCamera to pick a position on a coarse world
// lattice. The lattice step is a whole number of pattern repeats, so the sheet jumps without its
// triangles seeming to move. Row height and scale enter both the mesh and the placement, so the
// two must change together.
struct GridVertex {
    engine::Vector3 position;
    engine::Vector3 normal;
    engine::Vector4 tangent;
    engine::Color color;
};

// Rounds towards negative infinity, so steps stay even across the origin: -0.5 with length 2 gives
// -2, not 0. The length must not be zero.
float FloorToMultiple(float value, float length) { return std::floor(value / length) * length; }

} // namespace

// Defaulted here, where Mesh is a complete type; the header only forward declares it, and
// unique_ptr needs the full type to delete it.
TriangleGrid::~TriangleGrid() = default;

void TriangleGrid::Validate() {
    // Negative settings count as 0, since the product is used as a vector size.
    const int across = std::max(trianglesAcross, 0);
    const int high = std::max(trianglesHigh, 0);
    const int count = across * high;
    // Corners are not shared between triangles, because each vertex holds edge vectors of its own
    // triangle. The default 16 by 32 grid gives 1536 vertices.
    std::vector<GridVertex> vertices(static_cast<std::size_t>(count) * 3);
    std::vector<std::uint32_t> indices(vertices.size());
    const engine::Color colors[3] = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    for (int r = 0; r < high; ++r) {
        // Odd rows shift by half a unit, so their base corners land on the apexes of the row
        // below: row 0 has apexes at x 0.5, 1.5 and so on, and row 1 starts its first base at 0.5.
        const int p = r % 2;
        const float z0 = kRowHeight * static_cast<float>(r);
        const float z1 = kRowHeight * static_cast<float>(r + 1);
        for (int c = 0; c < across; ++c) {
            const float x = static_cast<float>(c + p);
            engine::Vector3 corner[3];
            // Even columns point towards z1 and odd ones towards z0, sharing a slanted side with
            // their neighbour. Both corner orders turn the same way, so all triangles face the
            // same side.
            if (c % 2 == 0) {
                corner[0] = {x / 2, 0, z0};
                corner[1] = {(x + 1) / 2, 0, z1};
                corner[2] = {(x + 2) / 2, 0, z0};
            } else {
                corner[0] = {(x + 1) / 2, 0, z0};
                corner[1] = {x / 2, 0, z1};
                corner[2] = {(x + 2) / 2, 0, z1};
            }
            const std::size_t base = static_cast<std::size_t>(r * across + c) * 3;
            for (int k = 0; k < 3; ++k) {
                const engine::Vector3& here = corner[k];
                const engine::Vector3& next = corner[(k + 1) % 3];
                const engine::Vector3& prev = corner[(k + 2) % 3];
                const engine::Vector3 back = prev - here;
                // The normal and tangent slots carry edge vectors, not lighting data; the
                // tangent's w is unused and set to 0.
                vertices[base + k] = {here, next - here, {back.x, back.y, back.z, 0}, colors[k]};
                indices[base + k] = static_cast<std::uint32_t>(base + k);
            }
        }
    }

    auto built = std::make_unique<engine::Mesh>("TriangleGrid");
    // Must match the member order and sizes of GridVertex, as the vertices are uploaded as raw
    // structs.
    const engine::VertexAttributeDescriptor layout[] = {
        {engine::VertexAttribute::Position, engine::VertexAttributeFormat::Float32, 3},
        {engine::VertexAttribute::Normal, engine::VertexAttributeFormat::Float32, 3},
        {engine::VertexAttribute::Tangent, engine::VertexAttributeFormat::Float32, 4},
        {engine::VertexAttribute::Color, engine::VertexAttributeFormat::Float32, 4},
    };
    const int vertexCount = static_cast<int>(vertices.size());
    engine::Status status = built->SetVertexBufferParams(vertexCount, layout);
    if (status.Ok())
        status = built->SetVertexBufferData(std::span<const GridVertex>(vertices), 0, 0, vertexCount);
    if (status.Ok()) status = built->SetIndexBufferParams(vertexCount, engine::IndexFormat::UInt32);
    if (status.Ok())
        status = built->SetIndexBufferData(std::span<const std::uint32_t>(indices), 0, 0, vertexCount);
    if (status.Ok()) status = built->SetSubMesh(0, engine::SubMeshDescriptor(0, vertexCount));
    // On a failed upload the previous mesh and the renderer's reference to it stay as they were.
    if (!status.Ok()) {
        engine::Log::Error("TriangleGrid: " + status.message);
        return;
    }
    // The renderer gets the new mesh before the move below destroys the old one, so it is not left
    // pointing at a deleted mesh.
    if (auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>()) renderer->mesh = built.get();
    mesh = std::move(built);
}

void TriangleGrid::PlaceUnderCamera(float cameraX, float cameraZ, float scaleX, float scaleZ, int across, int high,
                                    float height, float out[3]) {
    // Two columns span one unit, so a quarter of the column count is half the width. At scale 1
    // with 16 columns, camera x 5.3 gives 1.3 and snaps to 0, while 6.1 gives 2.1 and snaps to 2.
    out[0] = FloorToMultiple(cameraX - 0.25f * scaleX * static_cast<float>(across), 2.0f * scaleX);
    out[1] = height;
    // Steps by two rows, because the half-unit shift of odd rows repeats every second row.
    out[2] = FloorToMultiple(cameraZ - 0.5f * kRowHeight * scaleZ * static_cast<float>(high),
                             2.0f * kRowHeight * scaleZ);
}

void TriangleGrid::LateUpdate() {
    const engine::Camera* camera = engine::ProcessInstance<IPreviewCameraRig>::GetOrBase().MainCamera();
    // Without a main camera the grid stays where it was last placed.
    if (!camera) return;
    const engine::Vector3 cameraPosition = camera->transform()->position();
    const engine::Vector3 scale = transform()->localScale();
    float placed[3];
    PlaceUnderCamera(cameraPosition.x, cameraPosition.z, scale.x, scale.z, trianglesAcross, trianglesHigh, yHeight,
                     placed);
    transform()->SetPosition({placed[0], placed[1], placed[2]});
}

// The mesh is left out because Start builds it again from these settings.
void TriangleGrid::DescribeFields(engine::FieldList<TriangleGrid>& f) {
    f.Add("material", &TriangleGrid::material);
    f.Add("trianglesAcross", &TriangleGrid::trianglesAcross);
    f.Add("trianglesHigh", &TriangleGrid::trianglesHigh);
    f.Add("yHeight", &TriangleGrid::yHeight);
}

} // namespace vurn
