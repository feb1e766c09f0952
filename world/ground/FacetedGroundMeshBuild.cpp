// The ground's tessellation patterns, its cache key and the shared meshes built from it.
#include <cmath>

#include "chart/OrientedPoint.h"
#include "core/math/MathUtils.h"
#include "core/time/Time.h"
#include "engine/Log.h"
#include "engine/content/RuntimeAssets.h"
#include "engine/math/Bounds.h"
#include "engine/math/Half.h"
#include "engine/math/Mathf.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshLayout.h"
#include "engine/render/ShaderProperties.h"
#include "world/ground/FacetedGroundMesh.h"

namespace vurn {

namespace {

// Turns a settings key into a mesh shared by the grounds whose keys are about equal. A pattern
// supplies one tile's points and triangles; BuildVertices repeats it over the grid and bends every
// corner around the sphere. GetMeshForSettings then adds two streams holding the other corners of
// each triangle, uploads the result and stores it in a static cache. Stale entries are removed
// only when a new mesh is about to be built, judged by lastUsedOnFrame, so a ground must keep
// refreshing that stamp while it draws.
constexpr float kTwoOverRoot3 = 1.1547005f;
constexpr float kOneOverRoot3 = 0.57735026f;
constexpr float kRoot3 = 1.7320508f;
constexpr float kRoot3Over2 = 0.8660254f;
constexpr float kOneOverTwoRoot3 = 0.28867513f;

// Unused meshes are dropped only once the cache holds more than this.
constexpr std::size_t kKeptMeshes = 3;
// A mesh last used on frame 500 is still kept at frame 600 and can be dropped from 601.
constexpr int kUnusedFrames = 100;
constexpr float kNeverCulled = 100000.0f;

using Pattern = FacetedGroundMesh::TessellationPattern;

Pattern MakeSquare() {
    Pattern p;
    p.positions = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Two top triangles, then two for each of the four edges, which join the top to the outline:
    // 30 indices per tile. With an inset the top shrinks and these sides become the bevel.
    p.tris = {0, 2, 1, 0, 3, 2,                                                           // top
              0, 101, 100, 0, 1, 101, 1, 102, 101, 1, 2, 102, 2, 103, 102, 2, 3, 103, 3, 100, 103, 3, 0, 100};
    p.xOffsetPerTile = 1.0f;
    p.xOffsetPerRow = 0.0f;
    p.xOffsetWrapCount = 1;
    p.yOffsetPerRow = 1.0f;
    return p;
}

// One tile is two equilateral triangles of height 1 and side 2/√3, one pointing up and one down.
// Points 1 and 3, and 2 and 5, coincide but stay separate so that each triangle has its own top
// and sides. Odd rows shift by half a tile width, 0.577, and even rows return to 0.
Pattern MakeTriangle() {
    Pattern p;
    p.positions = {{0, 0}, {kTwoOverRoot3, 0}, {kOneOverRoot3, 1}, {kTwoOverRoot3, 0}, {kRoot3, 1}, {kOneOverRoot3, 1}};
    p.tris = {0, 2, 1, 0, 101, 100, 0, 1, 101, 1, 102, 101, 1, 2, 102, 2, 100, 102, 2, 0, 100,
              3, 5, 4, 3, 104, 103, 3, 4, 104, 4, 105, 104, 4, 5, 105, 5, 103, 105, 5, 3, 103};
    p.xOffsetPerTile = kTwoOverRoot3;
    p.xOffsetPerRow = kOneOverRoot3;
    p.xOffsetWrapCount = 2;
    p.yOffsetPerRow = 1.0f;
    return p;
}

// Point 0 is the centre of the top fan and points 1 to 6 are the ring, so no side uses outline
// vertex 100. The hexagon is 1 high with sides of 1/√3. Tiles in a row stand three sides apart,
// leaving gaps that the next row fills, shifted by half that spacing and only 0.5 further on.
Pattern MakeHexagon() {
    Pattern p;
    p.positions = {{kOneOverTwoRoot3, 0.5f}, {0, 0}, {kOneOverRoot3, 0}, {kRoot3Over2, 0.5f},
                   {kOneOverRoot3, 1},       {0, 1}, {-kOneOverTwoRoot3, 0.5f}};
    p.tris = {0, 2, 1, 0, 3, 2, 0, 4, 3, 0, 5, 4, 0, 6, 5, 0, 1, 6,  // top fan
              1, 102, 101, 1, 2, 102, 2, 103, 102, 2, 3, 103, 3, 104, 103, 3, 4, 104,
              4, 105, 104, 4, 5, 105, 5, 106, 105, 5, 6, 106, 6, 101, 106, 6, 1, 101};
    p.xOffsetPerTile = kRoot3;
    p.xOffsetPerRow = kRoot3Over2;
    p.xOffsetWrapCount = 2;
    p.yOffsetPerRow = 0.5f;
    return p;
}

// The mean of the points. The hexagon's own centre point does not shift it: the seven x values add
// up to 2.0207, and a seventh of that is 0.2887 again.
engine::Vector2 Centre(const Pattern& pattern) {
    engine::Vector2 sum;
    for (const engine::Vector2& p : pattern.positions) sum = sum + p;
    return pattern.positions.empty() ? sum : sum / static_cast<float>(pattern.positions.size());
}

// Runs before the new mesh is added, so a cache of three is left alone and grows to four. An entry
// holds its mesh only through a handle, so the mesh must be destroyed explicitly.
void DropUnusedMeshes(std::vector<std::shared_ptr<FacetedGroundMesh::CachedMesh>>& cache, int frame) {
    if (cache.size() <= kKeptMeshes) return;
    std::erase_if(cache, [frame](const std::shared_ptr<FacetedGroundMesh::CachedMesh>& entry) {
        if (entry->lastUsedOnFrame + kUnusedFrames >= frame) return false;
        engine::RuntimeAssets::Destroy(entry->mesh.Get());
        return true;
    });
}

// Stream s holds position, a 4-float and a 4-half channel; stream 0 starts at TexCoord0, 1 at 2, 2 at 5.
std::vector<engine::VertexAttributeDescriptor> StreamLayout() {
    using engine::VertexAttribute;
    using engine::VertexAttributeFormat;
    // Order and formats must mirror FacetedMeshVert: 12 bytes of position, 16 of normal and 8 of
    // halves make its 36.
    return {
        {VertexAttribute::Position, VertexAttributeFormat::Float32, 3, 0},
        {VertexAttribute::TexCoord0, VertexAttributeFormat::Float32, 4, 0},
        {VertexAttribute::TexCoord1, VertexAttributeFormat::Float16, 4, 0},
        {VertexAttribute::TexCoord2, VertexAttributeFormat::Float32, 3, 1},
        {VertexAttribute::TexCoord3, VertexAttributeFormat::Float32, 4, 1},
        {VertexAttribute::TexCoord4, VertexAttributeFormat::Float16, 4, 1},
        {VertexAttribute::TexCoord5, VertexAttributeFormat::Float32, 3, 2},
        {VertexAttribute::TexCoord6, VertexAttributeFormat::Float32, 4, 2},
        {VertexAttribute::TexCoord7, VertexAttributeFormat::Float16, 4, 2},
    };
}

} // namespace

// The row shift cycles with xOffsetWrapCount while columns and rows advance steadily. Hexagon tile
// (2, 3) lies at x 0.866 + 2 * 1.732 = 4.330 and y 3 * 0.5 = 1.5.
engine::Vector2 FacetedGroundMesh::TessellationPattern::GetTilePosition(int tileX, int tileY) const {
    return engine::Vector2(xOffsetPerRow * static_cast<float>(MathUtils::Repeat(tileY, xOffsetWrapCount)) +
                               xOffsetPerTile * static_cast<float>(tileX),
                           yOffsetPerRow * static_cast<float>(tileY));
}

// Decides both whether a cached mesh can be shared and whether a ground must rebuild. Floats are
// compared with a tolerance, so a rounding difference in the scaled settings does not cause a new
// mesh.
bool FacetedGroundMesh::CachedMeshSettings::Equal(const CachedMeshSettings& a, const CachedMeshSettings& b) {
    return a.CountX == b.CountX && a.CountY == b.CountY && a.LayoutAsSquares == b.LayoutAsSquares &&
           a.UseSpectrumData == b.UseSpectrumData && a.pattern == b.pattern && MathUtils::IsAbout(a.Scale, b.Scale) &&
           MathUtils::IsAbout(a.ShapeInset, b.ShapeInset) &&
           MathUtils::IsAbout(a.ShapeDefaultHeight, b.ShapeDefaultHeight) &&
           a.sphereSizeSettings.IsAbout(b.sphereSizeSettings);
}

const FacetedGroundMesh::ShaderProperties& FacetedGroundMesh::ShaderProperties::Get() {
    // The values fill the struct by position, so this list must keep the order in which the
    // members are declared.
    static const ShaderProperties ids{
        engine::PropertyToID("_LerpToBAmount"),  engine::PropertyToID("_HeightScale"),
        engine::PropertyToID("_HeightScale2"),   engine::PropertyToID("_HeightOffset"),
        engine::PropertyToID("_HeightMap"),      engine::PropertyToID("_HeightMapB"),
        engine::PropertyToID("_HeightMap2"),     engine::PropertyToID("_HeightMap2_ST"),
        engine::PropertyToID("_HeightMap_ST"),   engine::PropertyToID("_HeightMapB_ST"),
        engine::PropertyToID("_HeightMapSpeed"), engine::PropertyToID("_MatCapTex"),
        engine::PropertyToID("_MatCapTex2"),     engine::PropertyToID("_MatCapTexB"),
        engine::PropertyToID("_MatCapTexB2"),    engine::PropertyToID("_SpectrumColoursTex"),
        engine::PropertyToID("_SpectrumColoursTexB"), engine::PropertyToID("_ZOffset")};
    return ids;
}

const std::vector<FacetedGroundMesh::TessellationPattern>& FacetedGroundMesh::Patterns() {
    // The order must follow the enum's values, because PatternFor uses the value as an index. The
    // vector is never changed afterwards, so pointers into it stay valid.
    static const std::vector<TessellationPattern> patterns{MakeSquare(), MakeTriangle(), MakeHexagon()};
    return patterns;
}

const FacetedGroundMesh::TessellationPattern* FacetedGroundMesh::PatternFor(TessellationPatternType type) {
    const int index = static_cast<int>(type);
    const std::vector<TessellationPattern>& patterns = Patterns();
    if (index < 0 || index >= static_cast<int>(patterns.size())) return nullptr;
    return &patterns[static_cast<std::size_t>(index)];
}

// Writes one record per triangle corner, tile by tile, without sharing vertices between triangles.
// A count of zero or less in either direction gives an empty list.
std::vector<FacetedGroundMesh::FacetedMeshVert> FacetedGroundMesh::BuildVertices(const CachedMeshSettings& s,
                                                                                   const TessellationPattern& pattern) {
    std::vector<FacetedMeshVert> verts;
    if (s.CountX <= 0 || s.CountY <= 0) return verts;
    verts.reserve(pattern.tris.size() * static_cast<std::size_t>(s.CountX) * static_cast<std::size_t>(s.CountY));
    const engine::Vector2 c = Centre(pattern);
    const float inset = engine::Mathf::Clamp01(s.ShapeInset);
    // Five columns run from -2 to 2 and four from -2 to 1, so an even count reaches one tile
    // further to the left.
    const int first = FirstColumn(s.CountX);
    for (int j = 0; j < s.CountY; ++j) {
        for (int i = first; i < first + s.CountX; ++i) {
            const engine::Vector2 tile = pattern.GetTilePosition(i, j);
            for (const int v : pattern.tris) {
                // Top and outline vertices share one point: 3 and 103 both read positions[3]. A
                // pattern must therefore stay below 100 points.
                const engine::Vector2 p = pattern.positions[static_cast<std::size_t>(v % 100)];
                const bool top = v < 100;
                const float pull = top ? inset : 0.0f;
                // Moves a top point towards the tile centre by the inset, while outline points
                // stay put. For a square tile at (2, 1) with inset 0.2 and scale 0.5, corner 0 has
                // its top at x 1.05, z 0.55 and its outline at x 1.0, z 0.5. An inset of 1 draws
                // the whole top into the centre.
                const float x = (tile.x + p.x + ((tile.x + c.x) - (tile.x + p.x)) * pull) * s.Scale;
                const float y = (top ? s.ShapeDefaultHeight : 0.0f) * s.Scale;
                const float z = (tile.y + p.y + ((tile.y + c.y) - (tile.y + p.y)) * pull) * s.Scale;
                const OrientedPoint wrapped =
                    OrientedPoint(engine::Vector3(x, y, z), engine::Quaternion::identity)
                        .WrappedAroundSphere(s.sphereSizeSettings);
                const engine::Vector3 up = wrapped.rotation * engine::Vector3::up;
                FacetedMeshVert vert;
                vert.position = wrapped.position;
                vert.normal = engine::Vector4(up.x, up.y, up.z, top ? 1.0f : 0.0f);
                // These are the flat coordinates from before the bend, so they follow the tile
                // grid and not the sphere. The last two are the same for every vertex of a tile.
                vert.uvs[0] = engine::FloatToHalf(x);
                vert.uvs[1] = engine::FloatToHalf(z);
                vert.uvs[2] = engine::FloatToHalf((tile.x + c.x) * s.Scale);
                vert.uvs[3] = engine::FloatToHalf((tile.y + c.y) * s.Scale);
                verts.push_back(vert);
            }
        }
    }
    return verts;
}

const FacetedGroundMesh::FacetedMeshVert& FacetedGroundMesh::StreamRecord(const std::vector<FacetedMeshVert>& stream0,
                                                                          int stream, int k) {
    // Steps round within the triangle k belongs to. For k = 7 the triangle starts at 6, so stream
    // 1 gives record 8 and stream 2 record 6, and the vertex carries all three corners. The record
    // count must be a multiple of 3.
    return stream0[static_cast<std::size_t>(3 * (k / 3) + (k + stream) % 3)];
}

// Moving by whole repeats puts tiles exactly where other tiles were, so the grid seems to stand
// still. With distance 10.3 and a repeat of 1 the result is 6. A repeat that is zero, negative or
// NaN gives 0 and avoids the division.
float FacetedGroundMesh::ZOffsetFor(float distance, float repeatedDistance) {
    if (!(repeatedDistance > 0.0f)) return 0.0f;
    return std::floor((distance - 4.0f) / repeatedDistance) * repeatedDistance;
}

void FacetedGroundMesh::ClearCache() {
    for (const std::shared_ptr<CachedMesh>& entry : s_cachedMeshes) engine::RuntimeAssets::Destroy(entry->mesh.Get());
    s_cachedMeshes.clear();
}

// Searches the cache first and marks a hit as used on this frame, which is why old meshes are
// dropped only after the search: a matching one cannot be lost to age in the same call. An unknown
// pattern returns before anything is dropped or built.
std::shared_ptr<FacetedGroundMesh::CachedMesh> FacetedGroundMesh::GetMeshForSettings(const CachedMeshSettings& s) {
    const int frame = Time::frameCount();
    // A mesh the engine let go of (a new boot) is no entry any more.
    std::erase_if(s_cachedMeshes, [](const std::shared_ptr<CachedMesh>& entry) { return !entry->mesh; });
    for (const std::shared_ptr<CachedMesh>& entry : s_cachedMeshes) {
        if (!CachedMeshSettings::Equal(entry->settings, s)) continue;
        entry->lastUsedOnFrame = frame;
        return entry;
    }
    const TessellationPattern* pattern = PatternFor(s.pattern);
    if (!pattern) return nullptr;
    DropUnusedMeshes(s_cachedMeshes, frame);

    std::vector<FacetedMeshVert> stream0 = BuildVertices(s, *pattern);
    const int count = static_cast<int>(stream0.size());
    std::vector<FacetedMeshVert> stream1(stream0.size()), stream2(stream0.size());
    std::vector<std::uint32_t> indices(stream0.size());
    // The indices simply count up, because a corner shared by two triangles needs different
    // neighbours in streams 1 and 2 for each of them.
    for (int k = 0; k < count; ++k) {
        stream1[static_cast<std::size_t>(k)] = StreamRecord(stream0, 1, k);
        stream2[static_cast<std::size_t>(k)] = StreamRecord(stream0, 2, k);
        indices[static_cast<std::size_t>(k)] = static_cast<std::uint32_t>(k);
    }

    auto entry = std::make_shared<CachedMesh>();
    entry->settings = s;
    // The distance after which the row shifts start over. At scale 0.5 it is 0.5 for squares (one
    // row), 1 for triangles (two rows) and 0.5 for hexagons (two half-height rows).
    entry->zOffsetRepeatedDistance = pattern->GetTilePosition(0, pattern->xOffsetWrapCount).y * s.Scale;
    const float length = pattern->GetTilePosition(0, s.CountY).y * s.Scale;
    // Maps the ground's length to 1: 100 hexagon rows at scale 0.5 are 25 long, giving 0.04. With
    // no rows the length is 0 and so is the scale.
    entry->uvScale = length != 0.0f ? 1.0f / length : 0.0f;

    engine::Mesh* mesh = engine::RuntimeAssets::Adopt(std::make_unique<engine::Mesh>());
    mesh->SetName("Faceted Ground");
    const std::vector<engine::VertexAttributeDescriptor> layout = StreamLayout();
    // Validation adds nothing for indices that run from 0 to count - 1, and the bounds are set by
    // hand below.
    const engine::MeshUpdateFlags flags =
        engine::MeshUpdateFlags::DontValidateIndices | engine::MeshUpdateFlags::DontRecalculateBounds;
    // Each later step runs only if the one before succeeded, so status ends up holding the first
    // failure.
    engine::Status status = mesh->SetVertexBufferParams(count, layout);
    if (status) status = mesh->SetVertexBufferData(std::span<const FacetedMeshVert>(stream0), 0, 0, count, 0);
    if (status) status = mesh->SetVertexBufferData(std::span<const FacetedMeshVert>(stream1), 0, 0, count, 1);
    if (status) status = mesh->SetVertexBufferData(std::span<const FacetedMeshVert>(stream2), 0, 0, count, 2);
    if (status) status = mesh->SetIndexBufferParams(count, engine::IndexFormat::UInt32);
    if (status) status = mesh->SetIndexBufferData(std::span<const std::uint32_t>(indices), 0, 0, count);
    if (status) {
        mesh->SetSubMeshCount(1);
        status = mesh->SetSubMesh(0, engine::SubMeshDescriptor(0, count), flags);
    }
    // Bounds this wide keep the ground from being culled wherever the object is turned along the
    // sphere.
    engine::Bounds everywhere;
    everywhere.SetMinMax(engine::Vector3(-kNeverCulled, -kNeverCulled, -kNeverCulled),
                         engine::Vector3(kNeverCulled, kNeverCulled, kNeverCulled));
    mesh->SetBounds(everywhere);
    if (status) status = mesh->UploadMeshData(true);
    if (!status) engine::Log::Error("FacetedGroundMesh: the ground mesh was not built: " + status.message);
    entry->mesh = mesh;
    entry->lastUsedOnFrame = frame;
    s_cachedMeshes.push_back(entry);
    return entry;
}

} // namespace vurn
