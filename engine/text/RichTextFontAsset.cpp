// RichTextFontAsset: finding and loading its faces, resolving named fallbacks.
#include <filesystem>

#include "engine/Log.h"
#include "engine/application/Application.h"
#include "engine/content/Resources.h"
#include "engine/render/Texture2D.h"
#include "engine/text/FontFace.h"
#include "engine/text/RichText.h"

namespace engine {

// Turns the asset's font file names into faces on first request, and its fallback names into asset
// handles. Each face has a slot that is tried once: a failed load is logged, remembered and
// answered with null from then on. SetFaces fills the same slots directly, so the file names no
// longer matter afterwards. The atlas material follows the regular face, and Default keeps one
// shared asset for the whole program.
RichTextFontAsset::RichTextFontAsset() = default;
RichTextFontAsset::RichTextFontAsset(std::string name) : Asset(std::move(name)) {}
RichTextFontAsset::~RichTextFontAsset() = default;

std::string RichTextFontAsset::FontFolder() {
    return (std::filesystem::path(Application::streamingAssetsPath()) / "fonts").string();
}

std::string RichTextFontAsset::FontPath(std::string_view fileName) {
    // An empty result means refusal, and Loaded logs it. "latin/a.ttf" passes, while "/a.ttf",
    // "a\b.ttf" and "latin/../a.ttf" do not, so the joined path keeps to names below the font
    // folder.
    if (fileName.empty() || fileName.front() == '/' || fileName.find('\\') != std::string_view::npos ||
        fileName.find('\0') != std::string_view::npos)
        return {};
    const std::filesystem::path relative{std::string(fileName)};
    if (relative.has_root_name() || relative.has_root_directory()) return {};
    for (const auto& part : relative)
        if (part == ".." || part == ".") return {};
    return (std::filesystem::path(FontFolder()) / relative).string();
}

FontFace* RichTextFontAsset::Loaded(Slot& slot, const std::string& file, int index) {
    if (slot.face || slot.tried) return slot.face.get();
    // Set before the attempt, so a bad file is not opened again on each request. It also means
    // that a file name changed after the first request has no effect on this slot.
    slot.tried = true;
    if (file.empty()) return nullptr;
    const std::string path = FontPath(file);
    if (path.empty()) {
        Log::Warning("Font \"" + GetName() + "\": the font file name \"" + file + "\" is refused");
        return nullptr;
    }
    auto loaded = FontFace::Load(path, index, samplingPixelSize);
    if (!loaded.Ok()) {
        Log::Warning("Font \"" + GetName() + "\": " + loaded.status.message);
        return nullptr;
    }
    slot.face = std::move(loaded.value);
    return slot.face.get();
}

FontFace* RichTextFontAsset::face() { return Loaded(m_regular, fontFile, faceIndex); }
FontFace* RichTextFontAsset::boldFace() { return Loaded(m_bold, boldFontFile, boldFaceIndex); }
FontFace* RichTextFontAsset::italicFace() { return Loaded(m_italic, italicFontFile, italicFaceIndex); }

void RichTextFontAsset::SetFaces(std::unique_ptr<FontFace> regular, std::unique_ptr<FontFace> bold,
                                 std::unique_ptr<FontFace> italic) {
    // Marked as tried even when the face passed in is null, so a missing bold or italic stays
    // missing instead of being loaded from its file.
    m_regular = Slot{std::move(regular), true};
    m_bold = Slot{std::move(bold), true};
    m_italic = Slot{std::move(italic), true};
}

const std::vector<Handle<RichTextFontAsset>>& RichTextFontAsset::fallbacks() {
    if (!m_namesResolved) {
        // Names are resolved once and appended after the entries already in the table, which
        // therefore come first. A name that loads nothing is skipped without a warning, and the
        // asset itself is left out.
        m_namesResolved = true;
        for (const std::string& name : fallbackFontNames)
            if (auto* found = Resources::Load<RichTextFontAsset>(name); found && found != this)
                fallbackFontAssetTable.emplace_back(found);
    }
    return fallbackFontAssetTable;
}

Material* RichTextFontAsset::atlasMaterial() {
    FontFace* f = face();
    if (!f) return material.Get();
    // A material set beforehand is kept and only its main texture is pointed at the face's atlas.
    // Without a face the result may be null.
    if (!material) material = f->material();
    Material* m = material.Get();
    if (m->GetTexture("_MainTex") != f->atlas()) m->SetTexture("_MainTex", f->atlas());
    return m;
}

RichTextFontAsset* RichTextFontAsset::Default() {
    static Handle<RichTextFontAsset> cached;
    // Tells "not loaded yet" from "loaded and found nothing". Once tried, an empty handle is
    // loaded again only when it reports that its object was destroyed.
    static bool tried = false;
    // Loaded again after the resources were unloaded.
    if (!cached && (!tried || cached.WasDestroyed())) {
        tried = true;
        cached = Resources::Load<RichTextFontAsset>("Fonts/Default");
    }
    return cached.Get();
}

} // namespace engine
