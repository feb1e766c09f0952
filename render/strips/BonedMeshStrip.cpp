// BonedMeshStrip: one row repeated per bone into a skinned strip.
#include "render/strips/BonedMeshStrip.h"

#include <string>

#include "engine/Log.h"
#include "engine/content/Json.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace vurn {

// Builds a skinned mesh by stamping a cross-section row once per bone along local z and giving it
// to the object's SkinnedMeshRenderer. Start and TransformPoints fall back to the default row,
// while an owner that wants another shape calls the longer CreatePoints, which first tears down
// the previous build. A changed `points` therefore takes effect only at the next build.
const std::vector<engine::Handle<engine::Transform>>& BonedMeshStrip::TransformPoints() {
    if (!hasTransformPoints || static_cast<int>(_transformPoints.size()) != points) {
        DestroyPoints();
        CreatePoints();
    }
    return _transformPoints;
}

void BonedMeshStrip::CreatePoints() {
    const RowStripVert row[] = {{engine::Vector3(-1, 0, 0), engine::Vector3(0, 1, 0), engine::Vector2(0, 0)},
                                {engine::Vector3(1, 0, 0), engine::Vector3(0, 1, 0), engine::Vector2(1, 0)}};
    // One band of two triangles: 0 and 1 are this row's vertices, 2 and 3 the next row's.
    const int indices[] = {0, 3, 1, 0, 2, 3};
    CreatePoints(row, indices, {}, 0, 1.0f);
}

void BonedMeshStrip::CreatePoints(std::span<const RowStripVert> stripVerts, std::span<const int> stripIndices,
                                  std::span<const RowStripVert> vertsAfterRow, int changeFromRow, float vPerRow) {
    const int rows = std::max(points, 0);
    const int width = static_cast<int>(stripVerts.size());
    const int pattern = static_cast<int>(stripIndices.size());
    // With five rows a negative vPerRow gives a step of 1 / 4, so v runs 0, 0.25, 0.5, 0.75, 1. A
    // single row gets step 0, which avoids dividing by zero.
    const float vStep = vPerRow >= 0.0f ? vPerRow : rows >= 2 ? 1.0f / static_cast<float>(rows - 1) : 0.0f;
    const bool useAfter = !vertsAfterRow.empty();
    if (useAfter && vertsAfterRow.size() < stripVerts.size()) {
        engine::Log::Error("BonedMeshStrip: the after-row is shorter than the row; every row uses the row");
    }
    // Both rows are read with the same index up to `width`, so a shorter after-row would be read
    // past its end; the surplus of a longer one is ignored.
    const bool after = useAfter && vertsAfterRow.size() >= stripVerts.size();
    DestroyPoints();
    engine::Transform* root = transform();
    myTransform = root;
    _transformPoints.assign(static_cast<std::size_t>(rows), nullptr);
    hasTransformPoints = true;

    const std::size_t count = static_cast<std::size_t>(rows) * static_cast<std::size_t>(width);
    // One slot more than the rows: slot 0 is the root, to which no vertex is weighted, and the
    // bone of row r sits in slot r + 1.
    std::vector<engine::Handle<engine::Transform>> boneList(static_cast<std::size_t>(rows) + 1);
    std::vector<engine::Matrix4x4> bindposes(static_cast<std::size_t>(rows) + 1, engine::Matrix4x4::identity);
    Verts.assign(count, engine::Vector3());
    std::vector<engine::Vector3> normals(count);
    std::vector<engine::Vector2> uvs(count);
    std::vector<engine::BoneWeight> weights(count);
    // With fewer than two rows there are no bands, and no indices.
    std::vector<int> indices(rows >= 2 ? static_cast<std::size_t>(pattern) * static_cast<std::size_t>(rows - 1) : 0);
    boneList[0] = root;

    for (int r = 0; r < rows; ++r) {
        engine::GameObject* bone = engine::GameObject::Create("Bone" + std::to_string(r), root);
        if (!bone) return;
        bone->SetHideFlags(engine::HideFlags::DontSave | engine::HideFlags::DontUnloadUnusedAsset);
        engine::Transform* t = bone->transform();
        _transformPoints[static_cast<std::size_t>(r)] = t;
        t->SetLocalPosition(engine::Vector3(0.0f, 0.0f, static_cast<float>(r)));
        boneList[static_cast<std::size_t>(r) + 1] = t;
        // Taken after the bone is placed. It maps the strip's space into the bone's, so the row
        // keeps its built shape until the bone moves away from (0, 0, r).
        bindposes[static_cast<std::size_t>(r) + 1] = t->worldToLocalMatrix() * root->localToWorldMatrix();
        const std::span<const RowStripVert> source = r < changeFromRow || !after ? stripVerts : vertsAfterRow;
        for (int i = 0; i < width; ++i) {
            const std::size_t v = static_cast<std::size_t>(r) * static_cast<std::size_t>(width) + static_cast<std::size_t>(i);
            const RowStripVert& s = source[static_cast<std::size_t>(i)];
            Verts[v] = s.Vertex + engine::Vector3(0.0f, 0.0f, static_cast<float>(r));
            normals[v] = s.Normal;
            uvs[v] = s.UV + engine::Vector2(0.0f, vStep * static_cast<float>(r));
            weights[v].boneIndex0 = r + 1;
            weights[v].weight0 = 1.0f;
        }
        // Band r joins rows r and r + 1, so the last row starts none. With a width of 2 and r = 3,
        // the default pattern's 0, 3, 1 becomes 6, 9, 7.
        if (r < rows - 1)
            for (int j = 0; j < pattern; ++j)
                indices[static_cast<std::size_t>(r * pattern + j)] = stripIndices[static_cast<std::size_t>(j)] + r * width;
    }

    _mesh = std::make_unique<engine::Mesh>(gameObject()->name() + " Strip");
    _mesh->SetVertices(Verts);
    _mesh->SetBindposes(std::move(bindposes));
    _mesh->SetBoneWeights(std::move(weights));
    _mesh->SetNormals(std::move(normals));
    _mesh->SetUVs(0, std::move(uvs));
    if (!_mesh->SetTriangles(std::move(indices), 0).Ok())
        engine::Log::Error("BonedMeshStrip: the index pattern names vertices outside two rows");
    _mesh->RecalculateBounds();

    engine::SkinnedMeshRenderer* renderer = gameObject()->GetComponent<engine::SkinnedMeshRenderer>();
    if (!renderer) renderer = gameObject()->AddComponent<engine::SkinnedMeshRenderer>();
    skinnedMeshRenderer = renderer;
    if (!renderer) return;
    renderer->sharedMesh = _mesh.get();
    renderer->bones.assign(boneList.begin(), boneList.end());
    // Each build leaves the renderer disabled, so an owner that wants it to draw must enable it
    // again after CreatePoints.
    renderer->SetEnabled(false);
}

void BonedMeshStrip::DestroyPoints() {
    for (const auto& bone : _transformPoints)
        if (engine::Transform* t = bone.Get()) engine::DestroyImmediate(t->gameObject());
    _transformPoints.clear();
    hasTransformPoints = false;
    if (_mesh) {
        // The renderer was given a mesh that this object owns, so its reference is dropped before
        // the mesh is freed.
        if (engine::SkinnedMeshRenderer* renderer = skinnedMeshRenderer.Get()) renderer->sharedMesh = nullptr;
        _mesh.reset();
    }
}

void BonedMeshStrip::Start() {
    // Keeps the shape an owner may have built before Start ran.
    if (!hasTransformPoints) CreatePoints();
}

void BonedMeshStrip::OnDestroy() { DestroyPoints(); }

void BonedMeshStrip::DescribeFields(engine::FieldList<BonedMeshStrip>& f) { f.Add("points", &BonedMeshStrip::points); }

} // namespace vurn
