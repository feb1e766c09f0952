// RecordingRenderBackend: keeping every draw as data and the recorded values.
#include "engine/render/RecordingRenderBackend.h"

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"

namespace engine {

// Turns a command buffer into records that can be queried once it has run. Execute walks the
// commands in order while tracking the current target and matrices, and each draw copies that
// state with the material's and global values of that moment, so later changes don't alter the
// record. Lookups on a record search those copies. Clears are kept per target and supply the
// pixels ReadPixels returns.
const ShaderValue* RecordedDraw::Value(std::string_view name) const {
    const int id = PropertyToID(name);
    if (const ShaderValue* v = draw.properties.Find(id)) return v;
    if (const ShaderValue* v = materialProperties.Find(id)) return v;
    return globals.Find(id);
}

// The first level holding the name decides: a float set on the draw hides a vector of that name on
// the material, and the result is a default Vector4.
Vector4 RecordedDraw::GetVector(std::string_view name) const {
    const ShaderValue* v = Value(name);
    return v && std::holds_alternative<Vector4>(*v) ? std::get<Vector4>(*v) : Vector4();
}

// Has picks the level, so the search doesn't go on to the material or globals once the draw holds
// the name.
ComputeBuffer* RecordedProceduralDraw::GetBuffer(std::string_view name) const {
    const int id = PropertyToID(name);
    for (const ShaderProperties* values : {&draw.properties, &materialProperties, &globals})
        if (values->Has(id)) return values->GetBuffer(id);
    return nullptr;
}

// Zero stands for a missing name, another type or a stored zero; Value tells these apart.
float RecordedDraw::GetFloat(std::string_view name) const {
    const ShaderValue* v = Value(name);
    return v && std::holds_alternative<float>(*v) ? std::get<float>(*v) : 0.0f;
}

void RecordingRenderBackend::Execute(const CommandBuffer& commands) {
    // State starts afresh on each call, so draws ahead of any target or matrix command are
    // recorded against the screen with identity matrices.
    Handle<RenderTexture> target;
    Matrix4x4 view = Matrix4x4::identity, projection = Matrix4x4::identity;
    for (const RenderCommand& c : commands.commands()) {
        if (const auto* t = std::get_if<SetRenderTargetCommand>(&c)) target = t->target;
        else if (const auto* vp = std::get_if<ViewProjectionCommand>(&c)) {
            view = vp->view;
            projection = vp->projection;
        } else if (const auto* cl = std::get_if<ClearCommand>(&c)) {
            // A depth-only clear leaves the remembered colour as it was. The screen is stored
            // under the null key.
            if (cl->color) m_cleared[target.Get()] = cl->backgroundColor;
        } else if (const auto* g = std::get_if<GlobalValueCommand>(&c)) {
            // These are the shared globals, so the value outlasts this call and shows in draws
            // recorded later.
            Shader::globals().Set(g->id, g->value);
        } else if (const auto* d = std::get_if<DrawCommand>(&c)) {
            const Material* material = d->material.Get();
            // A draw whose material or mesh is gone by now leaves no record, so draws() can hold
            // fewer entries than the buffer had draw commands.
            if (!material || d->mesh.IsMissing()) continue;
            RecordedDraw r{*d, target, view, projection, material->shaderKeywords(), material->properties(),
                           Shader::globals()};
            m_draws.push_back(std::move(r));
        } else if (const auto* p = std::get_if<ProceduralDrawCommand>(&c)) {
            const Material* material = p->material.Get();
            if (!material) continue;
            m_procedural.push_back(
                RecordedProceduralDraw{*p, target, view, projection, material->properties(), Shader::globals()});
        }
    }
}

// Keeps the range and not the bytes. With a stride of 16, offset 32 and count 64 read back as
// first element 2 and 4 elements.
void RecordingRenderBackend::UpdateBuffer(const ComputeBuffer& buffer, std::size_t byteOffset, std::size_t byteCount) {
    m_bufferUploads.push_back(
        RecordedBufferUpload{Handle<const ComputeBuffer>(&buffer), byteOffset, byteCount, buffer.stride()});
}

void RecordingRenderBackend::ReleaseBuffer(const ComputeBuffer&) { ++m_releasedBuffers; }

Status RecordingRenderBackend::UploadMesh(Mesh& mesh) {
    m_uploads.emplace_back(&mesh);
    return {};
}

Result<std::vector<Color>> RecordingRenderBackend::ReadPixels(RenderTexture* target, const RectInt& rect) {
    // Checked before the casts below, where a negative size would become a huge unsigned one. A
    // zero size passes and gives an empty list.
    if (rect.width < 0 || rect.height < 0)
        return Result<std::vector<Color>>::Failure(ErrorCode::InvalidArgument, "a negative read size");
    return Result<std::vector<Color>>::Success(
        std::vector<Color>(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height),
                           ClearColor(target)));
}

// Null asks for the screen; a target with no recorded colour clear gives Color::clear.
Color RecordingRenderBackend::ClearColor(RenderTexture* target) const {
    auto it = m_cleared.find(target);
    return it == m_cleared.end() ? Color::clear : it->second;
}

} // namespace engine
