// Meshes as data: the parts of a mesh's asset file, flat arrays of numbers.
#include <string>
#include <vector>

#include "engine/EnumNames.h"
#include "engine/content/JsonTraits.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// Turns each part of a mesh into a flat JSON array of numbers and back, going through the mesh's
// own readers and setters. On writing, the readers unpack arrays or streams alike, so the output
// does not show how the mesh was stored. On reading, a list of floats is checked for length,
// regrouped into vectors or colours and handed to a setter. The vertices have to be read first,
// because their count is what the later arrays are measured against. Sub-meshes are the exception
// to the flat form: an array of objects, each with a topology and an index list.
void WriteFlat(const std::vector<float>& flat, Json& out, JsonWriteContext& context) {
    JsonTraits<std::vector<float>>::Write(flat, out, context);
}

// The numbers of a per-vertex array: `width` a vertex, for every vertex or none.
bool ReadFlat(const Json& in, JsonReadContext& context, int width, int vertices, const char* what,
              std::vector<float>& flat) {
    // The base read runs first, so the length checks below see a complete list of floats.
    if (!JsonTraits<std::vector<float>>::Read(flat, in, context)) return false;
    const auto w = static_cast<std::size_t>(width);
    // A negative count means the vertices themselves are being read and no count exists yet, so
    // only whole groups are asked for: with width 3, 9 numbers make 3 vertices and 10 fail.
    if (vertices < 0) {
        if (flat.size() % w != 0) return context.Fail(std::string(what) + " come in groups of " + std::to_string(width));
        return true;
    }
    // With width 4 and 10 vertices this takes 40 numbers or none; an empty list means the mesh
    // lacks that attribute.
    if (!flat.empty() && flat.size() != w * static_cast<std::size_t>(vertices))
        return context.Fail(std::string(what) + " need " + std::to_string(width) + " numbers for each of the " +
                            std::to_string(vertices) + " vertices, or none");
    return true;
}

// Groups N floats into each V, so with N = 3 the second element takes flat[3] to flat[5]. The
// division would drop a remainder, which is why ReadFlat has to check the length beforehand.
template <class V, int N>
std::vector<V> Unflatten(const std::vector<float>& flat) {
    std::vector<V> out(flat.size() / N);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Components are filled by index from the first member, so V must hold its N floats one
        // after another in the order of the file.
        float* parts = nullptr;
        if constexpr (std::is_same_v<V, Color>) parts = &out[i].r;
        else parts = &out[i].x;
        for (int k = 0; k < N; ++k) parts[k] = flat[i * N + static_cast<std::size_t>(k)];
    }
    return out;
}

void WriteUvs(const Mesh& mesh, int channel, Json& out, JsonWriteContext& context) {
    std::vector<Vector4> uvs;
    // Leaves the list empty when the mesh lacks the channel, and an empty array is then written.
    mesh.GetUVs(channel, uvs);
    std::vector<float> flat;
    flat.reserve(uvs.size() * 2);
    // The reader gives four components, but the file keeps two per vertex, so z and w are dropped
    // here.
    for (const Vector4& uv : uvs) flat.insert(flat.end(), {uv.x, uv.y});
    WriteFlat(flat, out, context);
}

bool ReadUvs(Mesh& mesh, int channel, const Json& in, JsonReadContext& context) {
    std::vector<float> flat;
    if (!ReadFlat(in, context, 2, mesh.vertexCount(), "uvs", flat)) return false;
    mesh.SetUVs(channel, Unflatten<Vector2, 2>(flat));
    return true;
}

} // namespace

// Reaches the mesh through the field's owner pointer, as the field holds no data itself. The
// branch is chosen at compile time, one instantiation for each part.
template <MeshDataPart P>
void JsonTraits<MeshDataField<P>>::Write(const MeshDataField<P>& value, Json& out, JsonWriteContext& context) {
    const Mesh& mesh = *value.owner;
    std::vector<float> flat;
    if constexpr (P == MeshDataPart::Vertices || P == MeshDataPart::Normals) {
        std::vector<Vector3> points;
        if constexpr (P == MeshDataPart::Vertices) mesh.GetVertices(points);
        else mesh.GetNormals(points);
        for (const Vector3& p : points) flat.insert(flat.end(), {p.x, p.y, p.z});
        WriteFlat(flat, out, context);
    } else if constexpr (P == MeshDataPart::Colors) {
        std::vector<Color> colors;
        mesh.GetColors(colors);
        for (const Color& c : colors) flat.insert(flat.end(), {c.r, c.g, c.b, c.a});
        WriteFlat(flat, out, context);
    } else if constexpr (P == MeshDataPart::Uv0 || P == MeshDataPart::Uv1) {
        WriteUvs(mesh, P == MeshDataPart::Uv0 ? 0 : 1, out, context);
    } else {
        out = Json::array();
        std::vector<int> indices;
        for (int i = 0; i < mesh.subMeshCount(); ++i) {
            // The base vertex is added by default, so the file holds final vertex numbers and
            // needs no base vertex of its own. The call clears the vector, which lets one buffer
            // serve the whole loop.
            mesh.GetIndices(indices, i);
            Json& sub = out.emplace_back(Json::object());
            sub["topology"] = std::string(EnumToName(mesh.GetTopology(i)));
            JsonTraits<std::vector<int>>::Write(indices, sub["indices"], context);
        }
    }
}

// Stops at the first failure and does not undo what was already set, so after a false return the
// mesh may be partly filled.
template <MeshDataPart P>
bool JsonTraits<MeshDataField<P>>::Read(MeshDataField<P>& value, const Json& in, JsonReadContext& context) {
    Mesh& mesh = *value.owner;
    std::vector<float> flat;
    if constexpr (P == MeshDataPart::Vertices) {
        // Passes -1 because this array is the one that settles the vertex count.
        if (!ReadFlat(in, context, 3, -1, "vertices", flat)) return false;
        mesh.SetVertices(Unflatten<Vector3, 3>(flat));
    } else if constexpr (P == MeshDataPart::Normals) {
        if (!ReadFlat(in, context, 3, mesh.vertexCount(), "normals", flat)) return false;
        mesh.SetNormals(Unflatten<Vector3, 3>(flat));
    } else if constexpr (P == MeshDataPart::Colors) {
        if (!ReadFlat(in, context, 4, mesh.vertexCount(), "colors", flat)) return false;
        mesh.SetColors(Unflatten<Color, 4>(flat));
    } else if constexpr (P == MeshDataPart::Uv0 || P == MeshDataPart::Uv1) {
        return ReadUvs(mesh, P == MeshDataPart::Uv0 ? 0 : 1, in, context);
    } else {
        if (!in.is_array()) return detail::WrongKind(context, "an array of sub-meshes", in);
        // Sized before the loop so that SetIndices has a sub-mesh i to write to.
        mesh.SetSubMeshCount(static_cast<int>(in.size()));
        for (std::size_t i = 0; i < in.size(); ++i) {
            const Json& sub = in[i];
            MeshTopology topology = MeshTopology::Triangles;
            std::vector<int> indices;
            // Reports where the fault lies from the inside out: first the member, then the
            // element's position in the array.
            auto fail = [&](const char* member) {
                context.FailIn(member);
                return context.FailIn(detail::IndexText(i));
            };
            if (!sub.is_object()) {
                detail::WrongKind(context, "a sub-mesh object", sub);
                return context.FailIn(detail::IndexText(i));
            }
            // The topology may be left out, in which case the sub-mesh stays Triangles; a value
            // that is present must be a known name.
            if (auto it = sub.find("topology"); it != sub.end()) {
                if (!it->is_string() || !EnumFromName(it->get_ref<const std::string&>(), topology)) {
                    context.Fail("expected \"Triangles\", \"Lines\" or \"Points\"");
                    return fail("topology");
                }
            }
            // Without this member the list stays empty and the sub-mesh is set with no indices.
            if (auto it = sub.find("indices"); it != sub.end() && !JsonTraits<std::vector<int>>::Read(indices, *it, context))
                return fail("indices");
            // The mesh decides whether the list is acceptable; its message is passed on under
            // "indices".
            if (Status set = mesh.SetIndices(std::move(indices), topology, static_cast<int>(i)); !set) {
                context.Fail(set.message);
                return fail("indices");
            }
        }
    }
    return true;
}

// The template bodies live in this source file, so other files link against these instantiations.
// A new MeshDataPart needs its own line here.
template struct JsonTraits<MeshDataField<MeshDataPart::Vertices>>;
template struct JsonTraits<MeshDataField<MeshDataPart::Normals>>;
template struct JsonTraits<MeshDataField<MeshDataPart::Colors>>;
template struct JsonTraits<MeshDataField<MeshDataPart::Uv0>>;
template struct JsonTraits<MeshDataField<MeshDataPart::Uv1>>;
template struct JsonTraits<MeshDataField<MeshDataPart::SubMeshes>>;

// The strings are the keys in the asset file. Each one maps to a MeshDataField member that only
// points back to the mesh, so the work happens in the JsonTraits above.
void Mesh::DescribeFields(FieldList<Mesh>& f) {
    f.Base<Asset>();
    // In this order: the per-vertex arrays are checked against the vertices, the indices too.
    f.Add("vertices", &Mesh::m_vertexData);
    f.Add("normals", &Mesh::m_normalData);
    f.Add("colors", &Mesh::m_colorData);
    f.Add("uv0", &Mesh::m_uv0Data);
    f.Add("uv1", &Mesh::m_uv1Data);
    f.Add("subMeshes", &Mesh::m_subMeshData);
}

} // namespace engine
