#pragma once
// The low-polygon ground of a background: a grid of raised, bevelled tiles in
// one of three patterns, built once per distinct setting (already bent around
// the world sphere) and shared; each frame the ground material gets the blend
// of the layer's ground looks and the object turns along the sphere in whole
// repeat distances.

#include <cstdint>
#include <memory>
#include <vector>

#include "chart/FacetedGroundSettings.h"
#include "core/math/SphereSizeSettings.h"
#include "engine/EnumNames.h"
#include "engine/Object.h"
#include "engine/content/TypeRegistry.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "world/background/BackgroundBehaviour.h"

namespace engine {
class Camera;
class Material;
class Mesh;
class MeshRenderer;
class RenderTexture;
class Transform;
}

namespace vurn {

class FacetedGroundMesh : public BackgroundBehaviour {
public:
    enum class TessellationPatternType : std::int32_t { Square = 0, Triangle = 1, Hexagon = 2 };

    struct TessellationPattern {
        std::vector<engine::Vector2> positions;  // one tile's points, in pattern units
        // Three per triangle: i < 100 is the top vertex of positions[i], 100 + i its outline vertex.
        std::vector<int> tris;
        float xOffsetPerTile = 0.0f;
        float xOffsetPerRow = 0.0f;
        float yOffsetPerRow = 0.0f;
        int xOffsetWrapCount = 1;

        engine::Vector2 GetTilePosition(int tileX, int tileY) const;
    };

    struct CachedMeshSettings {
        int CountX = 0;
        int CountY = 0;
        float Scale = 0.0f;
        bool LayoutAsSquares = false;
        bool UseSpectrumData = false;
        TessellationPatternType pattern = TessellationPatternType::Square;
        float ShapeInset = 0.0f;
        float ShapeDefaultHeight = 0.0f;
        SphereSizeSettings sphereSizeSettings;

        static bool Equal(const CachedMeshSettings& a, const CachedMeshSettings& b);
    };

    class CachedMesh {
    public:
        CachedMeshSettings settings;
        engine::Handle<engine::Mesh> mesh;
        float zOffsetRepeatedDistance = 0.0f;
        float uvScale = 0.0f;
        int lastUsedOnFrame = 0;
    };

    // The vertex record of every stream (36 bytes, no padding).
    struct FacetedMeshVert {
        engine::Vector3 position;   // wrapped around the sphere
        engine::Vector4 normal;     // the sphere's up at the vertex; w 1 for a top vertex
        std::uint16_t uvs[4] = {};  // halves: flat x, z, and the tile centre's flat x, z
    };

    // The identifiers of the ground shader's properties, looked up once.
    struct ShaderProperties {
        int _LerpToBAmount, _HeightScale, _HeightScale2, _HeightOffset, _HeightMap, _HeightMapB, _HeightMap2,
            _HeightMap2_ST, _HeightMap_ST, _HeightMapB_ST, _HeightMapSpeed, _MatCapTex, _MatCapTex2, _MatCapTexB,
            _MatCapTexB2, _SpectrumColoursTex, _SpectrumColoursTexB, _ZOffset;
        static const ShaderProperties& Get();
    };

    // Off keeps every ground switched off.
    static inline bool EnableFacetedGroundMesh = true;

    // Settings.
    int countX = 0;
    int countY = 0;
    float scale = 0.5f;
    bool layoutAsSquares = false;
    bool useSpectrumData = false;
    TessellationPatternType pattern = TessellationPatternType::Square;
    float shapeInset = 0.0f;
    float shapeDefaultHeight = 0.0f;
    engine::Handle<FacetedGroundSettings> defaultSettings;

    // State.
    engine::Handle<engine::Material> originalMaterial;
    engine::Handle<engine::Material> createdMaterial;
    engine::Handle<engine::MeshRenderer> meshRenderer;  // the engine's renderer holds its mesh
    engine::Handle<engine::Camera> _renderCamera;
    engine::Handle<engine::Transform> renderCameraTransform;
    std::shared_ptr<CachedMesh> cachedMesh;
    engine::Vector3 inFrontOfCameraPosition;
    int inFrontOfCameraPositionCalculatedOnFrame = -1;

    engine::Camera* heightmapCamera() const { return _renderCamera.Get(); }
    bool CanCreate() const;
    CachedMeshSettings MeshSettings() const;

    static const std::vector<TessellationPattern>& Patterns();
    // None for a pattern outside the table.
    static const TessellationPattern* PatternFor(TessellationPatternType type);
    // The shared mesh for the key, built when missing; none for an unknown pattern.
    static std::shared_ptr<CachedMesh> GetMeshForSettings(const CachedMeshSettings& settings);
    // Stream 0's records, one per triangle corner, in index order.
    static std::vector<FacetedMeshVert> BuildVertices(const CachedMeshSettings& settings,
                                                      const TessellationPattern& pattern);
    // The record stream 1 or 2 holds at vertex k: the next or the one after corner of its triangle.
    static const FacetedMeshVert& StreamRecord(const std::vector<FacetedMeshVert>& stream0, int stream, int k);
    // The first column of a row of countX tiles (centred on x = 0).
    static int FirstColumn(int countX) { return -(countX / 2); }
    // Floored to whole repeat distances, at least 4 units behind.
    static float ZOffsetFor(float distance, float repeatedDistance);
    static std::size_t CachedMeshCount() { return s_cachedMeshes.size(); }
    // Drops every shared mesh (tests start from nothing).
    static void ClearCache();

    void CreateGroundMesh();
    void UpdateGroundMesh();
    // Steps 3 to 8 of the update for a blend, track time and unwrapped distance.
    void ApplyFrame(const FacetedGroundSettingsBlendResult& blend, float time, float distance);

    static FacetedGroundMesh* GetActiveInstanceForCamera(const engine::Camera* camera);
    static FacetedGroundMesh* GetActiveInstanceForLayer(const BackgroundActiveLayer* layer);
    engine::Vector3 GetPositionInFromOfCamera();

    void OnActivatingBackgroundAsset() override;
    void OnDeactivatingBackgroundAsset() override;

    static void DescribeFields(engine::FieldList<FacetedGroundMesh>& f);

    int DefaultExecutionOrder() const override { return 30500; }  // after the layers' own passes

protected:
    void LateUpdate() override { UpdateGroundMesh(); }

private:
    template <class Pick>
    static FacetedGroundMesh* FindActiveInstance(Pick pick);
    void SwitchOff();
    void SetUpHeightmapCamera(engine::RenderTexture* heightMap);

    static inline std::vector<engine::Handle<FacetedGroundMesh>> s_activeInstances;
    static inline std::vector<std::shared_ptr<CachedMesh>> s_cachedMeshes;
};

static_assert(sizeof(FacetedGroundMesh::FacetedMeshVert) == 36, "the ground shader reads 36-byte records");

namespace detail {
inline const engine::RegisterType<FacetedGroundMesh, BackgroundBehaviour> facetedGroundMeshType{
    "vurn::FacetedGroundMesh"};
} // namespace detail

} // namespace vurn

template <>
struct engine::EnumNames<vurn::FacetedGroundMesh::TessellationPatternType> {
    using E = vurn::FacetedGroundMesh::TessellationPatternType;
    static constexpr EnumEntry<E> table[] = {{E::Square, "Square"}, {E::Triangle, "Triangle"}, {E::Hexagon, "Hexagon"}};
};
