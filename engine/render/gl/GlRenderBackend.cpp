// GlRenderBackend: compiling shaders, uploading meshes and textures, and running draws in OpenGL.
#include "engine/render/gl/GlRenderBackend.h"

#include <cstdio>

#include <epoxy/gl.h>

#include <algorithm>
#include <map>
#include <string>
#include <unordered_map>

#include "engine/Log.h"
#include "engine/render/CommandBuffer.h"
#include "engine/render/Cubemap.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GlBackendState.h"

namespace engine {
namespace {

// Declared for every pass: fixed attribute slots, the engine's matrices and
// the instance index both stages may read.
constexpr const char* kPrelude = R"(
uniform mat4 vurn_MatrixV;
uniform mat4 vurn_MatrixP;
uniform mat4 vurn_MatrixVP;
// The world's look (RenderSettings, Light): fog on view depth, ambient, the sun.
uniform vec4 vurn_FogColor;
uniform vec4 vurn_FogParams;
uniform vec4 vurn_AmbientColor;
uniform vec4 vurn_LightDirection;
uniform vec4 vurn_LightColor;
float vurn_FogFactor(float depth) {
    int mode = int(vurn_FogParams.x + 0.5);
    if (mode == 1) return clamp((vurn_FogParams.w - depth) / max(vurn_FogParams.w - vurn_FogParams.z, 1e-5), 0.0, 1.0);
    float d = vurn_FogParams.y * depth;
    if (mode == 2) return clamp(exp(-d), 0.0, 1.0);
    if (mode == 3) return clamp(exp(-d * d), 0.0, 1.0);
    return 1.0;
}
vec3 vurn_ApplyFog(vec3 color, float depth) { return mix(vurn_FogColor.rgb, color, vurn_FogFactor(depth)); }
#ifdef VERTEX
layout(location = 0) in vec3 vurn_Vertex;
layout(location = 1) in vec3 vurn_Normal;
layout(location = 2) in vec4 vurn_Color;
layout(location = 3) in vec4 vurn_TexCoord0;
layout(location = 4) in vec4 vurn_TexCoord1;
layout(location = 5) in vec4 vurn_Tangent;
layout(location = 6) in vec4 vurn_TexCoord2;
layout(location = 7) in vec4 vurn_TexCoord3;
layout(location = 8) in vec4 vurn_TexCoord4;
layout(location = 9) in vec4 vurn_TexCoord5;
layout(location = 10) in vec4 vurn_TexCoord6;
layout(location = 11) in vec4 vurn_TexCoord7;
layout(location = 12) in vec4 vurn_BlendWeight;
layout(location = 13) in vec4 vurn_BlendIndices;
#define vurn_UV0 vurn_TexCoord0.xy
#define vurn_UV1 vurn_TexCoord1.xy
// The instance being drawn, also when a device without instancing draws them one by one.
uniform int vurn_BaseInstance;
int vurn_DrawInstanceID() { return gl_InstanceID + vurn_BaseInstance; }
#ifdef INSTANCING_ON
uniform samplerBuffer vurn_InstanceMatrices;
flat out int vurn_InstanceID;
mat4 vurn_ObjectToWorld() {
    int b = gl_InstanceID * 4;
    return mat4(texelFetch(vurn_InstanceMatrices, b), texelFetch(vurn_InstanceMatrices, b + 1),
                texelFetch(vurn_InstanceMatrices, b + 2), texelFetch(vurn_InstanceMatrices, b + 3));
}
#define VURN_SETUP_INSTANCE() vurn_InstanceID = gl_InstanceID
#else
uniform mat4 vurn_ObjectToWorldMatrix;
mat4 vurn_ObjectToWorld() { return vurn_ObjectToWorldMatrix; }
#define VURN_SETUP_INSTANCE()
#endif
#else
#ifdef INSTANCING_ON
flat in int vurn_InstanceID;
#endif
out vec4 vurn_FragColor;
#endif
)";


// On success the caller owns the shader object and must delete it; on failure it is already
// deleted here and the driver's log goes into the message.
Result<GLuint> Compile(GLenum stage, const std::string& source, const std::string& what) {
    GLuint s = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (ok) return Result<GLuint>::Success(s);
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    std::string log(static_cast<std::size_t>(std::max(length, 1)), '\0');
    glGetShaderInfoLog(s, length, nullptr, log.data());
    glDeleteShader(s);
    return Result<GLuint>::Failure(ErrorCode::BadData, what + " did not compile: " + log);
}

// Asks the driver directly: attaches a 4 by 4 texture of the format to a framebuffer and checks
// completeness. It leaves framebuffer 0 bound, so it belongs in Create, before a target is set.
bool CanDrawInto(GLint internalFormat, GLenum type) {
    GLuint tex = 0, fbo = 0;
    glGenTextures(1, &tex);
    glBindTexture(GL_TEXTURE_2D, tex);
    glTexImage2D(GL_TEXTURE_2D, 0, internalFormat, 4, 4, 0, GL_RGBA, type, nullptr);
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, tex, 0);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &tex);
    return ok;
}

} // namespace

// The draw's own value wins over the material's, and that over the globals: a colour set in all
// three comes from the draw. Null means that none of them has it, which SetUniforms turns into
// zero or white.
const ShaderValue* LookupValue(int id, const ShaderProperties& draw, const ShaderProperties& material) {
    if (const ShaderValue* v = draw.Find(id)) return v;
    if (const ShaderValue* v = material.Find(id)) return v;
    return Shader::globals().Find(id);
}


// A plain texture or a cube has no fbo or depth, so those are 0 and skipped. Zeroing id also makes
// Upload's first test fail, so the texture is built again when next used.
void GlRenderBackend::Impl::DeleteTexture(GlTexture& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.id) glDeleteTextures(1, &t.id);
    t.fbo = t.depth = t.id = 0;
}

// Keeps one GL texture per instance id and rebuilds it when the version moves, so an id taken from
// an earlier call may be gone after a change. Building binds the texture on the active unit, so
// callers in a draw must first select a unit they can spend.
GlTexture* GlRenderBackend::Impl::Upload(Texture& texture) {
    GlTexture& t = textures[texture.GetInstanceID()];
    if (t.texture.Get() == &texture && t.version == texture.version() && t.id) return &t;
    DeleteTexture(t);
    t.texture = &texture;
    t.version = texture.version();
    glGenTextures(1, &t.id);
    if (auto* cube = dynamic_cast<Cubemap*>(&texture)) {
        UploadCube(*cube, t.id);
        return &t;
    }
    glBindTexture(GL_TEXTURE_2D, t.id);
    const GLint filter = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    const GLint wrap = texture.wrapMode() == TextureWrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    if (auto* rt = dynamic_cast<RenderTexture*>(&texture)) {
        const RenderTextureFormat f = rt->format();
        const GLint internal = f == RenderTextureFormat::ARGBHalf    ? GL_RGBA16F
                               : f == RenderTextureFormat::ARGBFloat ? GL_RGBA32F
                                                                     : GL_RGBA8;
        const GLenum type = f == RenderTextureFormat::ARGBHalf    ? GL_HALF_FLOAT
                            : f == RenderTextureFormat::ARGBFloat ? GL_FLOAT
                                                                  : GL_UNSIGNED_BYTE;
        glTexImage2D(GL_TEXTURE_2D, 0, internal, rt->width(), rt->height(), 0, GL_RGBA, type, nullptr);
        glGenFramebuffers(1, &t.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.id, 0);
        // Depth and stencil share one renderbuffer. A render texture with depth 0 gets none, and
        // BindTarget then has depth testing turned off through targetHasDepth.
        if (rt->depth() > 0) {
            glGenRenderbuffers(1, &t.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, rt->width(), rt->height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::Error("GL: render texture \"" + rt->GetName() + "\" cannot be drawn into");
        // An upload can happen in the middle of a draw, when a material samples a render texture
        // not met yet, so the framebuffer being drawn into is put back.
        glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    } else if (auto* t2 = dynamic_cast<Texture2D*>(&texture)) {
        const bool rgba = t2->format() == TextureFormat::RGBA32;
        // Rows are read without padding. An RGB texture 3 pixels wide has 9-byte rows, and GL's
        // default alignment of 4 would step 12 bytes from row to row.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, rgba ? GL_RGBA8 : GL_RGB8, t2->width(), t2->height(), 0, rgba ? GL_RGBA : GL_RGB,
                     GL_UNSIGNED_BYTE, t2->pixels().empty() ? nullptr : t2->pixels().data());
        if (t2->mipChain()) {
            glGenerateMipmap(GL_TEXTURE_2D);
            if (filter == GL_LINEAR) glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        }
    }
    return &t;
}

// Fills the id that Upload has just generated. Faces are square, so the width serves for both
// sides, and facePixels must hold width * width * 4 bytes for each face.
void GlRenderBackend::Impl::UploadCube(const Cubemap& cube, GLuint id) {
    glBindTexture(GL_TEXTURE_CUBE_MAP, id);
    const GLint filter = cube.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, filter);
    for (GLenum wrap : {GL_TEXTURE_WRAP_S, GL_TEXTURE_WRAP_T, GL_TEXTURE_WRAP_R})
        glTexParameteri(GL_TEXTURE_CUBE_MAP, wrap, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // The faces in GL's order, which is the enumeration's.
    for (int f = 0; f < 6; ++f)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(f), 0, GL_RGBA8, cube.width(), cube.width(), 0,
                     GL_RGBA, GL_UNSIGNED_BYTE, cube.facePixels(static_cast<CubemapFace>(f)).data());
}

// Sorts the linked program's active uniforms: the engine's matrices and instance index go into
// fixed fields that BeginPass and the draw methods set, the rest into p.uniforms, which
// SetUniforms walks for every draw.
void GlRenderBackend::Impl::FindUniforms(GlProgram& p, const Shader& shader) {
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
        std::string n(name);
        // The location is asked for with the name as GL reports it. An array comes as
        // "Weights[0]", and the bracket is cut afterwards so that the property is "Weights".
        const GLint location = glGetUniformLocation(p.id, n.c_str());
        if (const auto bracket = n.find('['); bracket != std::string::npos) n.resize(bracket);
        if (n == "vurn_MatrixV") p.view = location;
        else if (n == "vurn_MatrixP") p.projection = location;
        else if (n == "vurn_MatrixVP") p.viewProjection = location;
        else if (n == "vurn_ObjectToWorldMatrix") p.objectToWorld = location;
        else if (n == "vurn_InstanceMatrices") p.instanceMatrices = location;
        else if (n == "vurn_BaseInstance") p.baseInstance = location;
        else {
            // size is 1 for a plain uniform and the element count for an array; SetValue decides
            // by it whether a vector fills the array or gives one element.
            GlUniform u{0, location, type, size};
            constexpr std::string_view kInstanced = "_Instanced", kTexels = "_Texels";
            // A buffer sampler "Tint_Instanced" stands for the property "Tint"; the type test
            // leaves a float or vector of such a name an ordinary uniform.
            if (type == GL_SAMPLER_BUFFER && n.size() > kInstanced.size() && n.ends_with(kInstanced)) {
                n.resize(n.size() - kInstanced.size());
                u.instanceBuffer = true;
            } else if (type == GL_SAMPLER_BUFFER && n.ends_with(kTexels)) {
                // The name has to match a buffer the shader declares: "Points_Texels" becomes the
                // property "Points" with that buffer's element type. Without a match it stays an
                // ordinary uniform under its full name.
                const std::string declared = n.substr(0, n.size() - kTexels.size());
                for (const ShaderBuffer& b : shader.buffers())
                    if (b.name == declared) {
                        u.bufferTexels = true;
                        u.element = b.element;
                        n = declared;
                        break;
                    }
            }
            u.property = PropertyToID(n);
            p.uniforms.push_back(u);
        }
    }
}

// Finds or builds the variant for this shader, pass, keyword set and instancing. pass must be a
// valid index, which Draw and DrawProcedural see to. Null means the variant cannot be used; the
// error was logged when it was first built.
GlProgram* GlRenderBackend::Impl::ProgramFor(Shader& shader, int pass, const Material& material, bool instanced) {
    std::string& defines = programDefines;
    defines.clear();
    // Keywords the shader does not declare are left out of the source and of the key, so materials
    // that differ in those alone share one program.
    for (const std::string& k : material.shaderKeywords())
        if (shader.DeclaresKeyword(k)) defines.append("#define ").append(k).append("\n");
    if (instanced) defines.append("#define INSTANCING_ON\n");
    char ids[32];
    // The defines are part of the key: shader 12, pass 0 with keyword FOG gives "12/0/#define FOG"
    // and a newline, and its instanced variant gets an entry of its own.
    std::snprintf(ids, sizeof ids, "%d/%d/", shader.GetInstanceID(), pass);
    std::string& key = programKey;
    key.assign(ids).append(defines);
    // Found without a copy of the key: a warm draw allocates nothing here.
    auto found = programs.find(std::string_view(key));
    if (found == programs.end()) found = programs.emplace(key, GlProgram{}).first;
    GlProgram& p = found->second;
    // A failed variant stays in the map with failed set, so a broken shader is compiled and
    // reported once instead of on each draw.
    if (p.shader.Get() == &shader) return p.failed ? nullptr : &p;
    p = GlProgram{};
    p.shader = &shader;
    const ShaderPass& sp = shader.passes()[static_cast<std::size_t>(pass)];
    const std::string what = "shader \"" + shader.GetName() + "\" pass " + sp.name;
    if (shader.requiresStorageBuffers() && !storageBuffers) {
        Log::Error("GL: " + what + " needs storage buffers, which this device does not have");
        p.failed = true;
        return nullptr;
    }
    // Shaders that read no buffers stay on GLSL 3.30, whatever the context.
    const bool storage = storageBuffers && (shader.requiresStorageBuffers() || !shader.buffers().empty());
    const std::string version = storage ? "#version 430 core\n#define VURN_STORAGE_BUFFERS\n" : "#version 330 core\n";
    // #version has to come first in GLSL source, and VERTEX must be defined before kPrelude, which
    // chooses its declarations by it. The buffer functions stand before the shader's own source,
    // which calls them.
    const std::string body = defines + kPrelude + BufferDeclarations(shader) + shader.commonSource() + sp.source;
    Result<GLuint> vs = Compile(GL_VERTEX_SHADER, version + "#define VERTEX\n" + body, what + " (vertex)");
    Result<GLuint> fs = Compile(GL_FRAGMENT_SHADER, version + "#define FRAGMENT\n" + body, what + " (fragment)");
    if (!vs.Ok() || !fs.Ok()) {
        Log::Error("GL: " + (vs.Ok() ? fs.status.message : vs.status.message));
        if (vs.Ok()) glDeleteShader(vs.value);
        if (fs.Ok()) glDeleteShader(fs.value);
        p.failed = true;
        return nullptr;
    }
    p.id = glCreateProgram();
    glAttachShader(p.id, vs.value);
    glAttachShader(p.id, fs.value);
    glLinkProgram(p.id);
    // An attached shader is just marked for deletion and goes away with the program, so p.id is
    // all that has to be kept.
    glDeleteShader(vs.value);
    glDeleteShader(fs.value);
    GLint linked = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        glGetProgramInfoLog(p.id, sizeof log, nullptr, log);
        Log::Error("GL: " + what + " did not link: " + log);
        glDeleteProgram(p.id);
        p.id = 0;
        p.failed = true;
        return nullptr;
    }
    FindUniforms(p, shader);
    if (storage) FindStorageBlocks(p);
    return &p;
}

// Hands out a buffer with its texture and moves on. Execute sets nextBuffer back to 0, so within
// one command buffer no two uploads share a store, and the next Execute reuses them. The pool
// grows to the largest demand met and is freed in the destructor.
GlBuffer& GlRenderBackend::Impl::NextBuffer() {
    if (nextBuffer == buffers.size()) {
        GlBuffer b;
        glGenBuffers(1, &b.buffer);
        glGenTextures(1, &b.texture);
        buffers.push_back(b);
    }
    return buffers[nextBuffer++];
}

// Null means the window, framebuffer 0. targetFbo is what a texture upload restores and
// targetHasDepth is what BeginPass consults, so both must stay in step with the bound framebuffer.
void GlRenderBackend::Impl::BindTarget(RenderTexture* target) {
    targetFbo = 0;
    targetHasDepth = true;  // the window's framebuffer has depth
    if (target) {
        GlTexture* t = Upload(*target);
        targetFbo = t->fbo;
        targetHasDepth = target->depth() > 0;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, targetFbo);
    const GLsizei w = target ? target->width() : 0, h = target ? target->height() : 0;
    // A new target starts with a viewport over its whole area; for the window no size is known
    // here, and the viewport stays until a ViewportCommand sets it.
    if (target) glViewport(0, 0, w, h);
}

// The uniform's type picks the branch, and the kind of value must fit it. A vector of values has
// two readings: a shader array (size above 1) takes as many elements as both sides have, so 5
// values for an array of 8 set 5, while a single uniform takes the element of this instance.
void GlRenderBackend::Impl::SetValue(const GlUniform& u, const ShaderValue& value, int instance, int& unit) {
    const auto index = static_cast<std::size_t>(std::max(instance, 0));
    switch (u.type) {
    case GL_FLOAT:
        if (const auto* f = std::get_if<float>(&value)) glUniform1f(u.location, *f);
        else if (const auto* a = std::get_if<std::vector<float>>(&value)) {
            if (u.size > 1) glUniform1fv(u.location, std::min<GLsizei>(u.size, static_cast<GLsizei>(a->size())), a->data());
            else if (index < a->size()) glUniform1f(u.location, (*a)[index]);
        }
        break;
    case GL_INT:
    case GL_BOOL:
        // The value comes as a float and is cut towards zero: 2.7 sets 2, and 0.5 sets a bool to
        // false.
        if (const auto* f = std::get_if<float>(&value)) glUniform1i(u.location, static_cast<GLint>(*f));
        break;
    case GL_FLOAT_VEC4:
        if (const auto* v = std::get_if<Vector4>(&value)) glUniform4f(u.location, v->x, v->y, v->z, v->w);
        else if (const auto* a = std::get_if<std::vector<Vector4>>(&value)) {
            if (u.size > 1)
                glUniform4fv(u.location, std::min<GLsizei>(u.size, static_cast<GLsizei>(a->size())), &(*a)[0].x);
            else if (index < a->size()) glUniform4fv(u.location, 1, &(*a)[index].x);
        }
        break;
    case GL_FLOAT_VEC2:
        if (const auto* v = std::get_if<Vector4>(&value)) glUniform2f(u.location, v->x, v->y);
        break;
    case GL_FLOAT_VEC3:
        if (const auto* v = std::get_if<Vector4>(&value)) glUniform3f(u.location, v->x, v->y, v->z);
        break;
    case GL_FLOAT_MAT4:
        if (const auto* m = std::get_if<Matrix4x4>(&value)) glUniformMatrix4fv(u.location, 1, GL_FALSE, &m->m00);
        else if (const auto* a = std::get_if<std::vector<Matrix4x4>>(&value)) {
            if (u.size > 1)
                glUniformMatrix4fv(u.location, std::min<GLsizei>(u.size, static_cast<GLsizei>(a->size())), GL_FALSE,
                                   &(*a)[0].m00);
            else if (index < a->size()) glUniformMatrix4fv(u.location, 1, GL_FALSE, &(*a)[index].m00);
        }
        break;
    case GL_SAMPLER_2D:
    case GL_SAMPLER_CUBE: {
        Texture* texture = nullptr;
        if (const auto* h = std::get_if<Handle<Texture>>(&value)) texture = h->Get();
        const bool cube = u.type == GL_SAMPLER_CUBE;
        // White stays in use for a value of another kind and for a handle without a texture, so a
        // shader that multiplies by the sample keeps its colour.
        GLuint id = cube ? whiteCube : white;
        // An upload binds the texture: on this unit, not on one an earlier value took.
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        // A texture of the other kind reads as white rather than failing the draw.
        if (texture && (dynamic_cast<Cubemap*>(texture) != nullptr) == cube) id = Upload(*texture)->id;
        glBindTexture(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, id);
        glUniform1i(u.location, unit++);
        break;
    }
    default: break;
    }
}

// Samplers still take a unit of their own here: GL refuses a draw in which a 2D and a cube sampler
// point at the same unit.
void GlRenderBackend::Impl::SetZero(const GlUniform& u, int& unit) {
    static const float zeros[16] = {};
    switch (u.type) {
    case GL_FLOAT: glUniform1f(u.location, 0.0f); break;
    case GL_INT:
    case GL_BOOL: glUniform1i(u.location, 0); break;
    case GL_FLOAT_VEC2: glUniform2fv(u.location, 1, zeros); break;
    case GL_FLOAT_VEC3: glUniform3fv(u.location, 1, zeros); break;
    case GL_FLOAT_VEC4: glUniform4fv(u.location, 1, zeros); break;
    case GL_FLOAT_MAT4: glUniformMatrix4fv(u.location, 1, GL_FALSE, zeros); break;
    case GL_SAMPLER_2D:
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_2D, white);
        glUniform1i(u.location, unit++);
        break;
    case GL_SAMPLER_CUBE:
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_CUBE_MAP, whiteCube);
        glUniform1i(u.location, unit++);
        break;
    default: break;
    }
}

// Sets what the program reads, taking texture units from unit upwards, so units the caller already
// used must be counted in it. False means a buffer was refused and the draw must not be issued, as
// the uniforms after it are not set.
bool GlRenderBackend::Impl::SetUniforms(const GlProgram& program, const ShaderProperties& values,
                                        const Material& material, int instance, bool instanced, int& unit) {
    for (const GlUniform& u : program.uniforms) {
        const ShaderValue* value = LookupValue(u.property, values, material.properties());
        if (u.bufferTexels) {
            if (!BindBuffer(&u, nullptr, value, unit)) return false;
            continue;
        }
        if (u.instanceBuffer) {
            // One texel per instance, from the block's array of that name.
            GlBuffer& b = NextBuffer();
            glBindBuffer(GL_TEXTURE_BUFFER, b.buffer);
            // The value's kind chooses the texel format, four floats or one. Room for at least one
            // element is allocated, so an empty array still gives the view a store.
            GLenum format = GL_RGBA32F;
            if (const auto* vs = value ? std::get_if<std::vector<Vector4>>(value) : nullptr)
                glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(std::max<std::size_t>(vs->size(), 1) * sizeof(Vector4)),
                             vs->empty() ? nullptr : vs->data(), GL_STREAM_DRAW);
            else if (const auto* fs = value ? std::get_if<std::vector<float>>(value) : nullptr) {
                format = GL_R32F;
                glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(std::max<std::size_t>(fs->size(), 1) * sizeof(float)),
                             fs->empty() ? nullptr : fs->data(), GL_STREAM_DRAW);
            } else
                glBufferData(GL_TEXTURE_BUFFER, sizeof(Vector4), nullptr, GL_STREAM_DRAW);
            glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
            glBindTexture(GL_TEXTURE_BUFFER, b.texture);
            glTexBuffer(GL_TEXTURE_BUFFER, format, b.buffer);
            glUniform1i(u.location, unit++);
            continue;
        }
        // A value the draw does not set reads as zero (a texture as white), never as the last draw's.
        if (!value) SetZero(u, unit);
        else SetValue(u, *value, instanced ? 0 : instance, unit);
    }
    return BindStorageBlocks(program, values, material, unit);
}

// Sets blending, depth state and camera matrices afresh instead of relying on the previous draw.
// The target must be bound and view and projection set, as Execute does. The object matrix, the
// properties and the vertex array are left to the caller.
GlProgram* GlRenderBackend::Impl::BeginPass(Shader& shader, int pass, const Material& material, bool instanced) {
    GlProgram* program = ProgramFor(shader, pass, material, instanced);
    if (!program) return nullptr;
    const ShaderPass& sp = shader.passes()[static_cast<std::size_t>(pass)];
    if (sp.blend == BlendMode::Off) glDisable(GL_BLEND);
    else {
        glEnable(GL_BLEND);
        // Alpha mixes: a source alpha of 0.25 keeps 0.75 of what is there. The other case adds the
        // source, scaled by its alpha, to an unchanged destination.
        glBlendFunc(GL_SRC_ALPHA, sp.blend == BlendMode::Alpha ? GL_ONE_MINUS_SRC_ALPHA : GL_ONE);
    }
    if (targetHasDepth && !sp.zTestAlways) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
    } else
        glDisable(GL_DEPTH_TEST);
    glDepthMask(sp.zWrite ? GL_TRUE : GL_FALSE);
    glUseProgram(program->id);
    const Matrix4x4 vp = projection * view;
    if (program->view >= 0) glUniformMatrix4fv(program->view, 1, GL_FALSE, &view.m00);
    if (program->projection >= 0) glUniformMatrix4fv(program->projection, 1, GL_FALSE, &projection.m00);
    if (program->viewProjection >= 0) glUniformMatrix4fv(program->viewProjection, 1, GL_FALSE, &vp.m00);
    // Uniforms keep their value in the program object. The one-by-one loops leave the last
    // instance's number behind, which would shift the numbering of a later draw.
    if (program->baseInstance >= 0) glUniform1i(program->baseInstance, 0);
    return program;
}

// Draws all of draw.matrices with one pass, in one call or one by one. BeginPass has to come first
// because the glUniform calls write into the program that is current.
void GlRenderBackend::Impl::DrawPass(const DrawCommand& draw, Material& material, GlMesh& mesh, int pass,
                                     bool instanced) {
    GlProgram* program = BeginPass(*material.shader(), pass, material, instanced);
    if (!program) return;
    glBindVertexArray(mesh.vao);
    const int instances = static_cast<int>(draw.matrices.size());
    if (instanced) {
        int unit = 0;
        GlBuffer& b = NextBuffer();
        glBindBuffer(GL_TEXTURE_BUFFER, b.buffer);
        // Four RGBA32F texels hold one matrix, and vurn_ObjectToWorld reads from gl_InstanceID *
        // 4: instance 2 takes texels 8 to 11.
        glBufferData(GL_TEXTURE_BUFFER, static_cast<GLsizeiptr>(draw.matrices.size() * sizeof(Matrix4x4)),
                     draw.matrices.data(), GL_STREAM_DRAW);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(unit));
        glBindTexture(GL_TEXTURE_BUFFER, b.texture);
        glTexBuffer(GL_TEXTURE_BUFFER, GL_RGBA32F, b.buffer);
        // The matrices occupy unit 0, and the raised count makes SetUniforms start at unit 1.
        glUniform1i(program->instanceMatrices, unit++);
        if (SetUniforms(*program, draw.properties, material, 0, true, unit))
            DrawElements(mesh, draw.subMesh, instances, true);
    } else {
        for (int i = 0; i < instances; ++i) {
            // Each instance starts over at unit 0, because the uniforms are all set again: a
            // per-instance array gives another element for each i.
            int unit = 0;
            if (program->objectToWorld >= 0)
                glUniformMatrix4fv(program->objectToWorld, 1, GL_FALSE, &draw.matrices[static_cast<std::size_t>(i)].m00);
            if (program->baseInstance >= 0) glUniform1i(program->baseInstance, i);
            if (!SetUniforms(*program, draw.properties, material, i, false, unit)) return;
            DrawElements(mesh, draw.subMesh, 1, false);
        }
    }
}

// Checks what DrawPass and DrawElements take for granted: live handles, a shader, at least one
// matrix, and a sub-mesh and pass in range. A command that fails a check draws nothing.
void GlRenderBackend::Impl::Draw(const DrawCommand& draw) {
    Material* material = draw.material.Get();
    Mesh* mesh = draw.mesh.Get();
    if (!material || !mesh || !material->shader() || draw.matrices.empty()) return;
    GlMesh* m = Upload(*mesh);
    if (!m) return;
    // The sub-mesh list is filled by Upload, so the range can be tested from here on.
    if (draw.subMesh < 0 || draw.subMesh >= static_cast<int>(m->subMeshes.size())) return;
    Shader& shader = *material->shader();
    // The command must ask for it, the backend allow it and the shader support it; otherwise
    // DrawPass loops over the matrices.
    const bool instanced = draw.instanced && options.instancing && shader.supportsInstancing();
    if (draw.scissor) {
        glEnable(GL_SCISSOR_TEST);
        // glScissor rejects a negative size, so a width of -5 becomes 0 and clips everything away.
        glScissor(draw.scissorRect.x, draw.scissorRect.y, std::max(draw.scissorRect.width, 0),
                  std::max(draw.scissorRect.height, 0));
    }
    if (draw.pass >= 0) {
        if (draw.pass < shader.passCount()) DrawPass(draw, *material, *m, draw.pass, instanced);
    } else {
        for (int p = 0; p < shader.passCount(); ++p) DrawPass(draw, *material, *m, p, instanced);
    }
    // glClear is limited by the scissor as well, so the test must not stay on for later commands.
    if (draw.scissor) glDisable(GL_SCISSOR_TEST);
}

// Needs a current GL context, as do the later GL calls and the destructor. The fallback objects
// made here let a draw go on when a texture or buffer is not set.
Result<std::shared_ptr<GlRenderBackend>> GlRenderBackend::Create(GlBackendOptions options) {
    using R = Result<std::shared_ptr<GlRenderBackend>>;
    // epoxy gives the version as major * 10 + minor, so 33 is 3.3 and the 43 further down is 4.3.
    if (epoxy_gl_version() < 33) return R::Failure(ErrorCode::Unsupported, "no current OpenGL 3.3 context");
    auto impl = std::make_unique<Impl>();
    impl->options = options;
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &impl->white);
    glBindTexture(GL_TEXTURE_2D, impl->white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenTextures(1, &impl->whiteCube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, impl->whiteCube);
    for (GLenum f = 0; f < 6; ++f)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + f, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Float targets: drawable when a framebuffer with one is complete.
    impl->halfFloatTargets = CanDrawInto(GL_RGBA16F, GL_HALF_FLOAT);
    impl->floatTargets = CanDrawInto(GL_RGBA32F, GL_FLOAT);
    glDisable(GL_CULL_FACE);
    // Buffers are read in the vertex stage, so storage buffers count only when it has some.
    GLint vertexBlocks = 0;
    // The query exists from GL 4.3 on; below that vertexBlocks stays 0, and buffers are read
    // through buffer textures.
    if (epoxy_gl_version() >= 43) glGetIntegerv(GL_MAX_VERTEX_SHADER_STORAGE_BLOCKS, &vertexBlocks);
    impl->storageBuffers = options.storageBuffers && vertexBlocks > 0;
    glGetIntegerv(GL_MAX_TEXTURE_BUFFER_SIZE, &impl->maxBufferTexels);
    // The 256 zero bytes serve both paths: bound directly as a storage block, or through three
    // views as 64 Float, 32 Vec2 or 16 Vec4 texels.
    const std::vector<std::uint8_t> zeros(256, 0);
    glGenBuffers(1, &impl->zeroBuffer);
    glBindBuffer(GL_COPY_WRITE_BUFFER, impl->zeroBuffer);
    glBufferData(GL_COPY_WRITE_BUFFER, static_cast<GLsizeiptr>(zeros.size()), zeros.data(), GL_STATIC_DRAW);
    glGenTextures(3, impl->zeroViews);
    const GLenum formats[3] = {GL_R32F, GL_RG32F, GL_RGBA32F};
    for (int i = 0; i < 3; ++i) {
        glBindTexture(GL_TEXTURE_BUFFER, impl->zeroViews[i]);
        glTexBuffer(GL_TEXTURE_BUFFER, formats[i], impl->zeroBuffer);
    }
    glGenVertexArrays(1, &impl->emptyVao);
    return R::Success(std::shared_ptr<GlRenderBackend>(new GlRenderBackend(std::move(impl))));
}

GlRenderBackend::GlRenderBackend(std::unique_ptr<Impl> impl) : m_impl(std::move(impl)) {}

// Deletes by id what the maps and the pool still hold, then the fallback objects. A program that
// failed to build has id 0 and is passed over.
GlRenderBackend::~GlRenderBackend() {
    for (auto& [id, m] : m_impl->meshes) m_impl->DeleteMesh(m);
    for (auto& [id, t] : m_impl->textures) m_impl->DeleteTexture(t);
    for (auto& [key, p] : m_impl->programs)
        if (p.id) glDeleteProgram(p.id);
    for (GlBuffer& b : m_impl->buffers) {
        glDeleteBuffers(1, &b.buffer);
        glDeleteTextures(1, &b.texture);
    }
    for (auto& [id, b] : m_impl->computeBuffers) m_impl->DeleteBuffer(b);
    glDeleteTextures(3, m_impl->zeroViews);
    glDeleteBuffers(1, &m_impl->zeroBuffer);
    glDeleteVertexArrays(1, &m_impl->emptyVao);
    glDeleteTextures(1, &m_impl->white);
    glDeleteTextures(1, &m_impl->whiteCube);
}

// Runs the commands in the order they were recorded, and state carries from one to the next: a
// target, viewport, matrix or global applies to the draws after it until replaced. Each call
// starts from the active render texture and identity matrices, so the previous call's camera is
// not inherited, while globals outlive the call.
void GlRenderBackend::Execute(const CommandBuffer& commands) {
    Impl& s = *m_impl;
    s.nextBuffer = 0;
    s.BindTarget(RenderTexture::active());
    s.view = s.projection = Matrix4x4::identity;
    for (const RenderCommand& c : commands.commands()) {
        if (const auto* d = std::get_if<DrawCommand>(&c)) s.Draw(*d);
        else if (const auto* p = std::get_if<ProceduralDrawCommand>(&c)) s.DrawProcedural(*p);
        else if (const auto* t = std::get_if<SetRenderTargetCommand>(&c)) s.BindTarget(t->toScreen ? nullptr : t->target.Get());
        else if (const auto* cl = std::get_if<ClearCommand>(&c)) {
            GLbitfield bits = 0;
            if (cl->color) {
                glClearColor(cl->backgroundColor.r, cl->backgroundColor.g, cl->backgroundColor.b, cl->backgroundColor.a);
                bits |= GL_COLOR_BUFFER_BIT;
            }
            if (cl->depth) {
                // glClear obeys the depth mask, and an earlier pass without zWrite may have left
                // it off, in which case the depth would not be cleared.
                glDepthMask(GL_TRUE);
                bits |= GL_DEPTH_BUFFER_BIT;
            }
            glClear(bits);
        } else if (const auto* vp = std::get_if<ViewProjectionCommand>(&c)) {
            s.view = vp->view;
            s.projection = vp->projection;
        } else if (const auto* v = std::get_if<ViewportCommand>(&c)) {
            glViewport(static_cast<GLint>(v->pixelRect.x), static_cast<GLint>(v->pixelRect.y),
                       static_cast<GLsizei>(v->pixelRect.width), static_cast<GLsizei>(v->pixelRect.height));
        } else if (const auto* g = std::get_if<GlobalValueCommand>(&c))
            Shader::globals().Set(g->id, g->value);
    }
    glBindVertexArray(0);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// A null target reads framebuffer 0. Rows come in GL's order, from the bottom up, so a 3 by 2 rect
// gives six colours with out[3] the first of the upper row. The call waits until the GPU has drawn
// what it reads.
Result<std::vector<Color>> GlRenderBackend::ReadPixels(RenderTexture* target, const RectInt& rect) {
    using R = Result<std::vector<Color>>;
    if (rect.width < 0 || rect.height < 0) return R::Failure(ErrorCode::InvalidArgument, "a negative read size");
    GLuint fbo = 0;
    if (target) fbo = m_impl->Upload(*target)->fbo;
    std::vector<Color> out(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    // GL writes four floats for each pixel straight into the vector, so Color must stay four
    // packed floats in the order r, g, b, a.
    glReadPixels(rect.x, rect.y, rect.width, rect.height, GL_RGBA, GL_FLOAT, out.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    return R::Success(std::move(out));
}

// Lets a caller pay for the upload ahead of the first draw. It fails when the mesh's data was
// freed and no current copy is held here.
Status GlRenderBackend::UploadMesh(Mesh& mesh) {
    if (!m_impl->Upload(mesh)) return Status::Failure(ErrorCode::Unsupported, "mesh \"" + mesh.GetName() + "\" has no data to upload");
    return {};
}

void GlRenderBackend::UpdateBuffer(const ComputeBuffer& buffer, std::size_t byteOffset, std::size_t byteCount) {
    m_impl->UpdateBuffer(buffer, byteOffset, byteCount);
}

// A buffer no draw has used has no entry and nothing to free. Erasing the entry also drops its
// version, so a buffer used again afterwards is sent whole.
void GlRenderBackend::ReleaseBuffer(const ComputeBuffer& buffer) {
    auto it = m_impl->computeBuffers.find(buffer.GetInstanceID());
    if (it == m_impl->computeBuffers.end()) return;
    m_impl->DeleteBuffer(it->second);
    m_impl->computeBuffers.erase(it);
}

bool GlRenderBackend::supportsStorageBuffers() const { return m_impl->storageBuffers; }

bool GlRenderBackend::supportsInstancing() const { return m_impl->options.instancing; }

std::string GlRenderBackend::deviceName() const {
    // glGetString can return null, from which a std::string must not be built.
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

// The float formats answer with what CanDrawInto found in Create; the rest are stored as GL_RGBA8,
// which GL 3.3 requires to be drawable.
bool GlRenderBackend::SupportsRenderTextureFormat(RenderTextureFormat format) const {
    switch (format) {
    case RenderTextureFormat::ARGBHalf: return m_impl->halfFloatTargets;
    case RenderTextureFormat::ARGBFloat: return m_impl->floatTargets;
    default: return true;
    }
}

// Frees the GL objects whose engine objects are gone; until this runs the caches keep them. erase
// returns the following entry, so the loops step forward themselves just when nothing was erased.
void GlRenderBackend::EndFrame() {
    Impl& s = *m_impl;
    for (auto it = s.meshes.begin(); it != s.meshes.end();) {
        if (it->second.mesh.IsMissing()) {
            s.DeleteMesh(it->second);
            it = s.meshes.erase(it);
        } else
            ++it;
    }
    for (auto it = s.textures.begin(); it != s.textures.end();) {
        if (it->second.texture.IsMissing()) {
            s.DeleteTexture(it->second);
            it = s.textures.erase(it);
        } else
            ++it;
    }
    for (auto it = s.computeBuffers.begin(); it != s.computeBuffers.end();) {
        // A released buffer's object may still be alive, so its validity is tested as well.
        const ComputeBuffer* b = it->second.buffer.Get();
        if (!b || !b->IsValid()) {
            s.DeleteBuffer(it->second);
            it = s.computeBuffers.erase(it);
        } else
            ++it;
    }
    for (auto it = s.programs.begin(); it != s.programs.end();) {
        if (it->second.shader.IsMissing()) {
            if (it->second.id) glDeleteProgram(it->second.id);
            it = s.programs.erase(it);
        } else
            ++it;
    }
}

void GlRenderBackend::Finish() { glFinish(); }

} // namespace engine
