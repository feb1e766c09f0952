// Shader: loading GLSL from the resources, passes, properties and keywords.
#include "engine/render/Shader.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <sstream>

#include "engine/Log.h"
#include "engine/content/Resources.h"
#include "engine/platform/FileSystem.h"

namespace engine {
namespace {

// Turns GLSL text into a Shader and answers questions about its parts. Find checks the name, reads
// the file and caches the result of Create, which walks the text line by line, takes the engine's
// own lines out as settings and appends the others to the shared text or the current pass. The
// last "#pass" line decides where source, blend and depth settings go, so the order of lines
// matters. Uniforms and declared buffers both end up as property ids, which HasProperty searches.
std::vector<std::string> Words(std::string_view line) {
    std::vector<std::string> words;
    std::istringstream in{std::string(line)};
    // Extraction splits at any whitespace, so indentation and a trailing carriage return vanish
    // and a blank line gives no words.
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// The identifier a uniform declaration names ("uniform vec4 _Color[8];" -> "_Color").
std::string UniformName(const std::vector<std::string>& words) {
    // Starts after "uniform" and skips precision words, which leaves i at the type; the name is
    // the word that follows.
    std::size_t i = 1;
    while (i < words.size() && (words[i] == "highp" || words[i] == "mediump" || words[i] == "lowp")) ++i;
    if (i + 1 >= words.size()) return {};
    std::string name = words[i + 1];
    // With neither character present, as when a space precedes the semicolon, find_first_of gives
    // npos and the whole word is kept.
    name = name.substr(0, name.find_first_of("[;"));
    return name;
}

// Find puts the name into a file path, so a leading slash or ".." is refused, as either could lead
// out of the shader folder. Inner slashes are allowed and reach subfolders: "UI/Text" passes,
// "a.b" does not.
bool SafeName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.find("..") != std::string_view::npos) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '/' ||
               c == '-' || c == ' ';
    });
}

bool Identifier(std::string_view name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// "#pragma buffer <type> <name>": the engine names the storage block and the
// buffer texture after the name, so it must stay a plain identifier.
Result<ShaderBuffer> ParseBuffer(const std::vector<std::string>& words, const std::string& shader) {
    using R = Result<ShaderBuffer>;
    const std::string what = "shader \"" + shader + "\": ";
    if (words.size() != 4) return R::Failure(ErrorCode::BadData, what + "a buffer is declared \"#pragma buffer <type> <name>\"");
    ShaderBuffer b;
    // The name table has no vec3, so the lookup below would refuse it too; testing it first gives
    // the shader's author the reason.
    if (words[2] == "vec3")
        return R::Failure(ErrorCode::BadData, what + "buffer \"" + words[3] + "\" of vec3 is read differently as a storage "
                                                     "buffer and as a texture; use vec4");
    if (!EnumFromName(words[2], b.element))
        return R::Failure(ErrorCode::BadData, what + "buffer \"" + words[3] + "\" has type \"" + words[2] +
                                                  "\", not float, vec2, vec4 or mat4");
    // GLSL reserves names that contain a double underscore or start with "gl_", which the
    // character check alone would let through.
    if (!Identifier(words[3]) || words[3].find("__") != std::string::npos || words[3].back() == '_' ||
        words[3].starts_with("gl_"))
        return R::Failure(ErrorCode::BadData, what + "\"" + words[3] + "\" cannot name a buffer");
    b.name = words[3];
    b.property = PropertyToID(b.name);
    return R::Success(std::move(b));
}

} // namespace

Result<std::unique_ptr<Shader>> Shader::Create(std::string name, std::string_view source) {
    auto shader = std::make_unique<Shader>();
    shader->SetName(std::move(name));
    // Null until the first "#pass"; up to then, source lines go to the shared text.
    ShaderPass* pass = nullptr;
    std::istringstream in{std::string(source)};
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> words = Words(line);
        if (!words.empty() && words[0] == "#pass") {
            if (words.size() < 2)
                return Result<std::unique_ptr<Shader>>::Failure(ErrorCode::BadData, "shader \"" + shader->GetName() + "\": a pass needs a name");
            shader->m_passes.push_back(ShaderPass{words[1], {}});
            // Adding a pass may move the earlier ones in memory, so the pointer is taken afresh
            // after each push.
            pass = &shader->m_passes.back();
            continue;
        }
        // Blend, zwrite and ztest lines apply to the current pass and have no effect before the
        // first "#pass". The other settings belong to the whole shader wherever they stand.
        if (words.size() >= 2 && words[0] == "#pragma") {
            if (words[1] == "multi_compile_instancing") shader->m_instancing = true;
            else if (words[1] == "multi_compile")
                for (std::size_t i = 2; i < words.size(); ++i) {
                    // "_" stands for no keyword, so "multi_compile _ A B" declares just A and B.
                    if (words[i] != "_") shader->m_keywords.push_back(words[i]);
                }
            else if (words[1] == "blend" && words.size() >= 3 && pass)
                pass->blend = words[2] == "alpha" ? BlendMode::Alpha : words[2] == "additive" ? BlendMode::Additive
                                                                                             : BlendMode::Off;
            else if (words[1] == "buffer") {
                Result<ShaderBuffer> b = ParseBuffer(words, shader->GetName());
                if (!b.Ok()) return Result<std::unique_ptr<Shader>>::Failure(b.status);
                const bool twice = std::any_of(shader->m_buffers.begin(), shader->m_buffers.end(),
                                               [&](const ShaderBuffer& o) { return o.name == b.value.name; });
                if (twice)
                    return Result<std::unique_ptr<Shader>>::Failure(
                        ErrorCode::BadData, "shader \"" + shader->GetName() + "\": buffer \"" + b.value.name +
                                                "\" is declared twice");
                shader->m_properties.push_back(b.value.property);
                shader->m_buffers.push_back(std::move(b.value));
            } else if (words[1] == "require" && words.size() >= 3 && words[2] == "storage_buffers")
                shader->m_requiresStorageBuffers = true;
            else if (words[1] == "zwrite" && words.size() >= 3 && pass) pass->zWrite = words[2] != "off";
            else if (words[1] == "ztest" && words.size() >= 3 && pass) pass->zTestAlways = words[2] == "always";
            continue;  // the engine's own lines never reach the compiler
        }
        // The declaration is only noted here; the line still goes into the source below, since the
        // compiler needs it.
        if (words.size() >= 3 && words[0] == "uniform") {
            std::string uniform = UniformName(words);
            constexpr std::string_view kInstanced = "_Instanced";
            // "_Color_Instanced" is recorded as "_Color", so both variants answer to one property
            // name. The size test keeps a uniform called just "_Instanced" from ending up with no
            // name.
            if (uniform.size() > kInstanced.size() && uniform.ends_with(kInstanced))
                uniform.resize(uniform.size() - kInstanced.size());
            if (!uniform.empty()) shader->m_properties.push_back(PropertyToID(uniform));
        }
        (pass ? pass->source : shader->m_common) += line + "\n";
    }
    if (shader->m_passes.empty()) {
        // A file without passes is one pass of its own.
        shader->m_passes.push_back(ShaderPass{"Default", std::move(shader->m_common)});
        // A moved-from string may still hold text, which would then stand in both the shared
        // source and the pass.
        shader->m_common.clear();
    }
    return Result<std::unique_ptr<Shader>>::Success(std::move(shader));
}

Shader* Shader::Find(std::string_view name) {
    // Materials in bundles are read on the loading worker too.
    static std::mutex mutex;
    // Held through lookup, reading and insertion, so two threads asking for one name cannot both
    // load it.
    std::lock_guard lock(mutex);
    // Only successes are stored: a missing or malformed shader is tried and logged again at each
    // call. std::less<> lets find take the view without building a string.
    static std::map<std::string, std::unique_ptr<Shader>, std::less<>> loaded;
    auto it = loaded.find(name);
    if (it != loaded.end()) return it->second.get();
    if (!SafeName(name)) {
        Log::Error("Shader: \"" + std::string(name) + "\" is not a shader name");
        return nullptr;
    }
    const std::string path = Resources::RootFolder() + "/Shaders/" + std::string(name) + ".glsl";
    Result<std::string> text = FileSystem::ReadAllText(path);
    if (!text.Ok()) {
        Log::Error("Shader: \"" + std::string(name) + "\" was not found: " + text.status.message);
        return nullptr;
    }
    Result<std::unique_ptr<Shader>> shader = Create(std::string(name), text.value);
    if (!shader.Ok()) {
        Log::Error("Shader: " + shader.status.message);
        return nullptr;
    }
    // The map owns the shader and never erases it, so the returned pointer stays valid while
    // others are added.
    return loaded.emplace(std::string(name), std::move(shader.value)).first->second.get();
}

// Create accepts two passes of the same name; the first in the file is the one found.
int Shader::FindPass(std::string_view passName) const {
    for (std::size_t i = 0; i < m_passes.size(); ++i)
        if (m_passes[i].name == passName) return static_cast<int>(i);
    return -1;
}

// An id may be listed several times, once for each pass that declares the uniform, which does not
// matter to this search.
bool Shader::HasProperty(int id) const {
    return std::find(m_properties.begin(), m_properties.end(), id) != m_properties.end();
}

bool Shader::HasProperty(std::string_view propertyName) const { return HasProperty(PropertyToID(propertyName)); }

bool Shader::DeclaresKeyword(std::string_view keyword) const {
    return std::find(m_keywords.begin(), m_keywords.end(), keyword) != m_keywords.end();
}

ShaderProperties& Shader::globals() {
    static ShaderProperties values;
    return values;
}

} // namespace engine
