// Wireframe conversion of meshes and its weak cache.
#include "world/meshes/MakeMeshWireframe.h"

#include <algorithm>
#include <map>
#include <unordered_map>

#include "engine/content/JsonTraits.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"
#include "engine/scene/GameObject.h"

namespace vurn {
namespace {

struct CacheEntry {
    engine::Handle<engine::Mesh> original;  // tells a reused address from the mesh cached
    // Weak, so the cache does not keep a wireframe alive; its users do.
    std::weak_ptr<engine::Mesh> wireframe;
};

// The flag is part of the key because the two choices give different line lists for one mesh.
std::map<std::pair<const engine::Mesh*, bool>, CacheEntry>& Cache() {
    static std::map<std::pair<const engine::Mesh*, bool>, CacheEntry> cache;
    return cache;
}

// A mesh without sub-meshes also counts as drawing only lines.
bool DrawsOnlyLines(const engine::Mesh& mesh) {
    for (int i = 0; i < mesh.subMeshCount(); ++i)
        if (mesh.GetTopology(i) != engine::MeshTopology::Lines) return false;
    return true;
}

} // namespace

// The component keeps the shared pointer because the renderer is given only the raw pointer and
// the cache holds a weak one. Without the member the new wireframe would be freed at the end of
// this method.
void MakeMeshWireframe::Start() {
    auto* renderer = gameObject()->GetComponent<engine::MeshRenderer>();
    if (!renderer || !renderer->mesh) return;
    m_wireframe = GetWireframeVersionOfMesh(renderer->mesh.Get(), removedSharedLines);
    renderer->mesh = m_wireframe.get();
}

// For the quad 0,1,2, 0,2,3 the edge 0-2 occurs twice. Keeping shared lines gives 6 edges and 12
// indices; removing them drops both copies of 0-2 and leaves the 4 outline edges. Indices left
// over after the last full triangle are ignored.
std::vector<int> MakeMeshWireframe::WireframeIndices(const std::vector<int>& triangles, bool removedSharedLines) {
    std::vector<std::pair<int, int>> edges;
    edges.reserve(triangles.size());
    for (std::size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const int a = triangles[t], b = triangles[t + 1], c = triangles[t + 2];
        // Neighbouring triangles often run along a shared edge in opposite directions; ordering
        // each pair makes 2-0 and 0-2 the same edge.
        for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}})
            edges.emplace_back(std::min(from, to), std::max(from, to));
    }
    std::vector<int> lines;
    if (!removedSharedLines) {
        for (auto [from, to] : edges) lines.insert(lines.end(), {from, to});
        return lines;
    }
    std::unordered_map<long long, int> uses;
    // Packs the smaller index into the upper 32 bits and the larger into the lower, so different
    // pairs of indices get different keys.
    auto key = [](std::pair<int, int> e) { return (static_cast<long long>(e.first) << 32) ^ static_cast<unsigned>(e.second); };
    for (const auto& e : edges) ++uses[key(e)];
    for (const auto& e : edges)
        if (uses[key(e)] == 1) lines.insert(lines.end(), {e.first, e.second});
    return lines;
}

// Changes the mesh in place and leaves an unreadable one as it was. Edges are counted per
// sub-mesh, so an edge shared by two sub-meshes stays in both.
void MakeMeshWireframe::MakeWireFrame(engine::Mesh& mesh, bool removedSharedLines) {
    if (!mesh.isReadable()) return;
    std::vector<int> triangles;
    for (int i = 0; i < mesh.subMeshCount(); ++i) {
        if (mesh.GetTopology(i) != engine::MeshTopology::Triangles) continue;
        mesh.GetIndices(triangles, i);
        static_cast<void>(mesh.SetIndices(WireframeIndices(triangles, removedSharedLines), engine::MeshTopology::Lines, i));
    }
}

std::shared_ptr<engine::Mesh> MakeMeshWireframe::GetWireframeVersionOfMesh(engine::Mesh* originalMesh,
                                                                           bool removedSharedLines) {
    if (!originalMesh) return nullptr;
    // Shares ownership with an empty pointer, so the result points at the mesh without keeping it
    // alive; the caller has to make sure the original lasts.
    if (DrawsOnlyLines(*originalMesh)) return std::shared_ptr<engine::Mesh>(std::shared_ptr<engine::Mesh>(), originalMesh);
    auto& cache = Cache();
    const auto key = std::make_pair(static_cast<const engine::Mesh*>(originalMesh), removedSharedLines);
    auto found = cache.find(key);
    if (found != cache.end() && found->second.original.Get() == originalMesh)
        if (auto held = found->second.wireframe.lock()) return held;
    // Dead entries are swept only on a miss, just before a new one is added, so hits stay cheap.
    std::erase_if(cache, [](const auto& entry) { return !entry.second.original.Get() || entry.second.wireframe.expired(); });
    // The conversion works on a copy, which leaves the original's triangles intact for its other
    // users.
    std::shared_ptr<engine::Mesh> wireframe = engine::CopyMeshAsArrays(*originalMesh, originalMesh->GetName() + " Wireframe");
    MakeWireFrame(*wireframe, removedSharedLines);
    cache[key] = CacheEntry{originalMesh, wireframe};
    return wireframe;
}

// Counts without sweeping, so dead entries may still be in the map.
int MakeMeshWireframe::CachedCount() {
    int count = 0;
    for (const auto& [key, entry] : Cache())
        if (entry.original.Get() && !entry.wireframe.expired()) ++count;
    return count;
}

void MakeMeshWireframe::DescribeFields(engine::FieldList<MakeMeshWireframe>& f) {
    f.Add("removedSharedLines", &MakeMeshWireframe::removedSharedLines);
}

} // namespace vurn
