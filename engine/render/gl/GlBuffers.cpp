// GlRenderBackend: compute buffers (ranged uploads, storage blocks or buffer textures) and procedural draws.
#include <algorithm>

#include "engine/Log.h"
#include "engine/render/ComputeBuffer.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GlBackendState.h"

namespace engine {
namespace {

// Texel format and view slot of each element type read through a buffer texture.
struct TexelFormat {
    GLenum format;
    int view;
    std::size_t bytes;
};

// bytes is the size of one texel, not of one element: Mat4 falls to the default and takes four
// 16-byte texels, so 640 bytes of matrices count as 40 texels for 10 elements. view indexes
// b.views and zeroViews, whose format lists in Upload and Create must keep this order.
TexelFormat TexelsOf(ShaderBufferElement element) {
    switch (element) {
    case ShaderBufferElement::Float: return {GL_R32F, 0, 4};
    case ShaderBufferElement::Vec2: return {GL_RG32F, 1, 8};
    default: return {GL_RGBA32F, 2, 16};
    }
}

// The read of element i from "<name>_Texels".
std::string TexelRead(const ShaderBuffer& b) {
    const std::string t = b.name + "_Texels";
    switch (b.element) {
    case ShaderBufferElement::Float: return "return texelFetch(" + t + ", i).x;";
    case ShaderBufferElement::Vec2: return "return texelFetch(" + t + ", i).xy;";
    case ShaderBufferElement::Vec4: return "return texelFetch(" + t + ", i);";
    case ShaderBufferElement::Mat4:
        // A samplerBuffer has no matrix format, so a matrix is built from four neighbouring texels
        // as its columns: i = 3 reads texels 12 to 15.
        return "int b = i * 4; return mat4(texelFetch(" + t + ", b), texelFetch(" + t + ", b + 1), texelFetch(" + t +
               ", b + 2), texelFetch(" + t + ", b + 3));";
    }
    return {};
}

} // namespace

// Both forms end in a function called by the buffer's own name, so shader code writes name(i)
// whichever path is taken. FindStorageBlocks and FindUniforms strip "_Buffer" and "_Texels" to get
// back to the property, so the suffixes must change together.
std::string GlRenderBackend::Impl::BufferDeclarations(const Shader& shader) const {
    std::string out;
    for (const ShaderBuffer& b : shader.buffers()) {
        const std::string type(EnumToName(b.element));
        if (storageBuffers)
            out += "layout(std430) readonly buffer " + b.name + "_Buffer { " + type + " " + b.name + "_Data[]; };\n" +
                   type + " " + b.name + "(int i) { return " + b.name + "_Data[i]; }\n";
        else
            out += "uniform samplerBuffer " + b.name + "_Texels;\n" + type + " " + b.name + "(int i) { " + TexelRead(b) +
                   " }\n";
    }
    return out;
}

// Gives block i binding point i and records the property behind it, which BindStorageBlocks looks
// up for each draw. Needs a linked program and p.shader already set.
void GlRenderBackend::Impl::FindStorageBlocks(GlProgram& p) {
    GLint blocks = 0;
    glGetProgramInterfaceiv(p.id, GL_SHADER_STORAGE_BLOCK, GL_ACTIVE_RESOURCES, &blocks);
    GLint bindings = 0;
    glGetIntegerv(GL_MAX_SHADER_STORAGE_BUFFER_BINDINGS, &bindings);
    for (GLint i = 0; i < blocks; ++i) {
        if (i >= bindings) {
            Log::Error("GL: shader \"" + p.shader->GetName() + "\" reads more storage buffers than the device binds");
            break;
        }
        char name[256] = {};
        glGetProgramResourceName(p.id, GL_SHADER_STORAGE_BLOCK, static_cast<GLuint>(i), sizeof name, nullptr, name);
        std::string n(name);
        if (const auto bracket = n.find('['); bracket != std::string::npos) n.resize(bracket);
        // A block binds the property of its name; the engine's own are "<name>_Buffer".
        constexpr std::string_view kSuffix = "_Buffer";
        // The size test keeps a block named just "_Buffer" from ending up with an empty name;
        // "Points_Buffer" becomes "Points".
        if (n.size() > kSuffix.size() && n.ends_with(kSuffix)) n.resize(n.size() - kSuffix.size());
        glShaderStorageBlockBinding(p.id, static_cast<GLuint>(i), static_cast<GLuint>(i));
        p.storageBlocks.push_back(GlStorageBlock{PropertyToID(n), static_cast<GLuint>(i)});
    }
}

void GlRenderBackend::Impl::DeleteBuffer(GlComputeBuffer& b) {
    for (GLuint& v : b.views)
        if (v) {
            glDeleteTextures(1, &v);
            v = 0;
        }
    if (b.id) glDeleteBuffers(1, &b.id);
    b.id = 0;
}

// Sends the whole buffer unless this entry already holds its current version, and returns null for
// a released one. Existing views are rebound on the active texture unit, which is why BindBuffer
// selects a free unit before calling.
GlComputeBuffer* GlRenderBackend::Impl::Upload(const ComputeBuffer& buffer) {
    if (!buffer.IsValid()) return nullptr;
    GlComputeBuffer& b = computeBuffers[buffer.GetInstanceID()];
    // The object is compared as well as the id, so an entry left by another object under the same
    // id does not pass as current.
    if (b.buffer.Get() == &buffer && b.version == buffer.version() && b.id) return &b;
    b.buffer = &buffer;
    if (!b.id) glGenBuffers(1, &b.id);
    const std::span<const std::byte> data = buffer.data();
    glBindBuffer(GL_COPY_WRITE_BUFFER, b.id);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(data.size()), data.data(), GL_DYNAMIC_DRAW);
    b.size = data.size();
    b.version = buffer.version();
    // A new data store: the views are pointed at it again.
    const GLenum formats[3] = {GL_R32F, GL_RG32F, GL_RGBA32F};
    for (int i = 0; i < 3; ++i)
        if (b.views[i]) {
            glBindTexture(GL_TEXTURE_BUFFER, b.views[i]);
            glTexBuffer(GL_TEXTURE_BUFFER, formats[i], b.id);
        }
    return &b;
}

void GlRenderBackend::Impl::UpdateBuffer(const ComputeBuffer& buffer, std::size_t byteOffset, std::size_t byteCount) {
    auto it = computeBuffers.find(buffer.GetInstanceID());
    // Not met yet: it goes whole when first drawn with.
    if (it == computeBuffers.end() || !it->second.id) return;
    // The buffer's version must already count this write: with 4 held here and 5 on the buffer,
    // the range is the one difference. At 6 the call returns and b.version stays 4, so Upload sees
    // a mismatch.
    GlComputeBuffer& b = it->second;
    // A write this backend missed (another backend was installed): the next draw sends it whole.
    if (b.version + 1 != buffer.version() || byteOffset + byteCount > b.size) return;
    glBindBuffer(GL_COPY_WRITE_BUFFER, b.id);
    glBufferSubData(GL_COPY_WRITE_BUFFER, static_cast<GLintptr>(byteOffset), static_cast<GLsizeiptr>(byteCount),
                    buffer.data().data() + byteOffset);
    b.version = buffer.version();
}

// Makes the view on first use of a format and keeps it in b.views, so a buffer read both as Float
// and as Vec2 holds two views. Needs b.id set, and binds on the active unit when creating.
GLuint GlRenderBackend::Impl::TexelView(GlComputeBuffer& b, ShaderBufferElement element) {
    const TexelFormat f = TexelsOf(element);
    GLuint& view = b.views[f.view];
    if (!view) {
        glGenTextures(1, &view);
        glBindTexture(GL_TEXTURE_BUFFER, view);
        glTexBuffer(GL_TEXTURE_BUFFER, f.format, b.id);
    }
    return view;
}

// One of texels and block must be set: property is read from block when texels is null. False
// means the draw must be skipped. A buffer texture takes the unit and moves it on, while a storage
// block leaves the count unchanged.
bool GlRenderBackend::Impl::BindBuffer(const GlUniform* texels, const GlStorageBlock* block, const ShaderValue* value,
                                       int& unit) {
    const int property = texels ? texels->property : block->property;
    const auto* handle = value ? std::get_if<Handle<ComputeBuffer>>(value) : nullptr;
    // Uploads bind buffer textures: on the free unit, not on one this draw has set.
    glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
    GlComputeBuffer* b = nullptr;
    std::string refusal;
    if (handle && handle->Get()) {
        b = Upload(*handle->Get());
        if (!b) refusal = "was released";
    } else if (handle && handle->WasDestroyed())
        refusal = "was destroyed";
    // Whole texels are counted: with a limit of 65536, a Vec2 buffer of 524288 bytes gives 65536
    // and passes, while 524296 bytes gives 65537 and is refused.
    if (b && texels && b->size / TexelsOf(texels->element).bytes > static_cast<std::size_t>(maxBufferTexels))
        refusal = "is larger than a buffer texture reads (" + std::to_string(maxBufferTexels) + " texels)";
    if (!refusal.empty()) {
        // insert tells whether the property is new, so the message is logged once for it and not
        // on each draw.
        if (refusedBuffers.insert(property).second)
            Log::Error("GL: buffer \"" + PropertyName(property) + "\" " + refusal + "; draws reading it are skipped");
        return false;
    }
    if (block) {
        glBindBufferBase(GL_SHADER_STORAGE_BUFFER, block->binding, b ? b->id : zeroBuffer);
        return true;
    }
    // No buffer (or a value of another kind) reads as zeros.
    const GLuint view = b ? TexelView(*b, texels->element) : zeroViews[TexelsOf(texels->element).view];
    glBindTexture(GL_TEXTURE_BUFFER, view);
    glUniform1i(texels->location, unit++);
    return true;
}

bool GlRenderBackend::Impl::BindStorageBlocks(const GlProgram& program, const ShaderProperties& values,
                                              const Material& material, int& unit) {
    for (const GlStorageBlock& block : program.storageBlocks)
        if (!BindBuffer(nullptr, &block, LookupValue(block.property, values, material.properties()), unit))
            return false;
    return true;
}

void GlRenderBackend::Impl::DrawProcedural(const ProceduralDrawCommand& draw) {
    Material* material = draw.material.Get();
    if (!material || !material->shader() || draw.vertexCount <= 0 || draw.instanceCount <= 0) return;
    Shader& shader = *material->shader();
    // A negative pass means all of them. With three passes, pass 1 gives the range 1 to 2, and
    // pass 5 gives 5 to 3, which the loop skips.
    const int first = draw.pass >= 0 ? draw.pass : 0;
    const int last = draw.pass >= 0 ? std::min(draw.pass + 1, shader.passCount()) : shader.passCount();
    const GLenum mode = PrimitiveMode(draw.topology);
    for (int pass = first; pass < last; ++pass) {
        GlProgram* program = BeginPass(shader, pass, *material, false);
        if (!program) continue;
        // The core profile refuses to draw with no vertex array bound, even when the shader takes
        // no vertex attributes.
        glBindVertexArray(emptyVao);
        if (program->objectToWorld >= 0) glUniformMatrix4fv(program->objectToWorld, 1, GL_FALSE, &draw.matrix.m00);
        int unit = 0;
        if (!SetUniforms(*program, draw.properties, *material, 0, false, unit)) return;
        // One call lets gl_InstanceID count while BeginPass has left vurn_BaseInstance at 0.
        // Without instancing gl_InstanceID stays 0 and the loop counts through vurn_BaseInstance,
        // so their sum runs from 0 to instanceCount - 1 both ways.
        if (options.instancing) {
            glDrawArraysInstanced(mode, 0, draw.vertexCount, draw.instanceCount);
            continue;
        }
        for (int i = 0; i < draw.instanceCount; ++i) {
            if (program->baseInstance >= 0) glUniform1i(program->baseInstance, i);
            glDrawArrays(mode, 0, draw.vertexCount);
        }
    }
}

} // namespace engine
