#pragma once
// How a mesh's vertex streams and index buffer are laid out: attribute
// descriptors, index formats, topologies, sub-mesh ranges and update flags.

#include <cstdint>

#include "engine/EnumNames.h"
#include "engine/math/Bounds.h"

namespace engine {

enum class VertexAttribute : std::int32_t {
    Position,
    Normal,
    Tangent,
    Color,
    TexCoord0,
    TexCoord1,
    TexCoord2,
    TexCoord3,
    TexCoord4,
    TexCoord5,
    TexCoord6,
    TexCoord7,
    BlendWeight,
    BlendIndices,
};
inline constexpr int kVertexAttributeCount = 14;

template <>
struct EnumNames<VertexAttribute> {
    static constexpr EnumEntry<VertexAttribute> table[] = {
        {VertexAttribute::Position, "Position"},       {VertexAttribute::Normal, "Normal"},
        {VertexAttribute::Tangent, "Tangent"},         {VertexAttribute::Color, "Color"},
        {VertexAttribute::TexCoord0, "TexCoord0"},     {VertexAttribute::TexCoord1, "TexCoord1"},
        {VertexAttribute::TexCoord2, "TexCoord2"},     {VertexAttribute::TexCoord3, "TexCoord3"},
        {VertexAttribute::TexCoord4, "TexCoord4"},     {VertexAttribute::TexCoord5, "TexCoord5"},
        {VertexAttribute::TexCoord6, "TexCoord6"},     {VertexAttribute::TexCoord7, "TexCoord7"},
        {VertexAttribute::BlendWeight, "BlendWeight"}, {VertexAttribute::BlendIndices, "BlendIndices"}};
};

enum class VertexAttributeFormat : std::int32_t {
    Float32,
    Float16,
    UNorm8,
    SNorm8,
    UNorm16,
    SNorm16,
    UInt8,
    SInt8,
    UInt16,
    SInt16,
    UInt32,
    SInt32,
};

template <>
struct EnumNames<VertexAttributeFormat> {
    static constexpr EnumEntry<VertexAttributeFormat> table[] = {
        {VertexAttributeFormat::Float32, "Float32"}, {VertexAttributeFormat::Float16, "Float16"},
        {VertexAttributeFormat::UNorm8, "UNorm8"},   {VertexAttributeFormat::SNorm8, "SNorm8"},
        {VertexAttributeFormat::UNorm16, "UNorm16"}, {VertexAttributeFormat::SNorm16, "SNorm16"},
        {VertexAttributeFormat::UInt8, "UInt8"},     {VertexAttributeFormat::SInt8, "SInt8"},
        {VertexAttributeFormat::UInt16, "UInt16"},   {VertexAttributeFormat::SInt16, "SInt16"},
        {VertexAttributeFormat::UInt32, "UInt32"},   {VertexAttributeFormat::SInt32, "SInt32"}};
};

// Bytes one component of the format takes.
constexpr int FormatSize(VertexAttributeFormat format) {
    switch (format) {
    case VertexAttributeFormat::Float32:
    case VertexAttributeFormat::UInt32:
    case VertexAttributeFormat::SInt32: return 4;
    case VertexAttributeFormat::Float16:
    case VertexAttributeFormat::UNorm16:
    case VertexAttributeFormat::SNorm16:
    case VertexAttributeFormat::UInt16:
    case VertexAttributeFormat::SInt16: return 2;
    default: return 1;
    }
}

struct VertexAttributeDescriptor {
    VertexAttribute attribute = VertexAttribute::Position;
    VertexAttributeFormat format = VertexAttributeFormat::Float32;
    int dimension = 3;
    int stream = 0;

    bool operator==(const VertexAttributeDescriptor&) const = default;
};

// Where an attribute sits in its stream's records.
struct VertexAttributeLayout {
    VertexAttributeDescriptor descriptor;
    int offset = 0;
};

enum class IndexFormat : std::int32_t { UInt16, UInt32 };

template <>
struct EnumNames<IndexFormat> {
    static constexpr EnumEntry<IndexFormat> table[] = {{IndexFormat::UInt16, "UInt16"}, {IndexFormat::UInt32, "UInt32"}};
};

enum class MeshTopology : std::int32_t { Triangles, Lines, Points };

template <>
struct EnumNames<MeshTopology> {
    static constexpr EnumEntry<MeshTopology> table[] = {
        {MeshTopology::Triangles, "Triangles"}, {MeshTopology::Lines, "Lines"}, {MeshTopology::Points, "Points"}};
};

// Indices one primitive of the topology takes.
constexpr int IndicesPerPrimitive(MeshTopology topology) {
    return topology == MeshTopology::Triangles ? 3 : topology == MeshTopology::Lines ? 2 : 1;
}

// A range of the index buffer drawn as one sub-mesh; baseVertex is added to
// every index. firstVertex, vertexCount and bounds are filled in by the mesh
// unless the update flags say the caller has them right.
struct SubMeshDescriptor {
    SubMeshDescriptor() = default;
    SubMeshDescriptor(int start, int count, MeshTopology t = MeshTopology::Triangles, int base = 0)
        : indexStart(start), indexCount(count), topology(t), baseVertex(base) {}

    int indexStart = 0;
    int indexCount = 0;
    MeshTopology topology = MeshTopology::Triangles;
    int baseVertex = 0;
    int firstVertex = 0;
    int vertexCount = 0;
    Bounds bounds;
};

// Checks and work a write may skip when the caller vouches for its data.
enum class MeshUpdateFlags : std::uint32_t {
    Default = 0,
    // Index ranges are still checked against the buffers; the indices' values are not.
    DontValidateIndices = 1,
    DontRecalculateBounds = 8,
};
constexpr MeshUpdateFlags operator|(MeshUpdateFlags a, MeshUpdateFlags b) {
    return static_cast<MeshUpdateFlags>(static_cast<std::uint32_t>(a) | static_cast<std::uint32_t>(b));
}
constexpr bool HasFlag(MeshUpdateFlags flags, MeshUpdateFlags flag) {
    return (static_cast<std::uint32_t>(flags) & static_cast<std::uint32_t>(flag)) != 0;
}

} // namespace engine
