// RenderTexture: the active target and the pool of temporary textures.
#include "engine/render/RenderTexture.h"

#include <algorithm>
#include <vector>

namespace engine {
namespace {

// Keeps one active render target for the whole program and a pool that owns the temporary
// textures. GetTemporary lends out an idle texture that matches or adds a new one,
// ReleaseTemporary marks it idle and stamps it with the current frame number, and
// EndFrameTemporaries advances that number and destroys what has been idle too long. Borrowers
// hold plain pointers, so a texture must not be used once it has been given back.
Handle<RenderTexture>& Active() {
    static Handle<RenderTexture> active;
    return active;
}

struct Pooled {
    std::unique_ptr<RenderTexture> texture;
    bool borrowed = false;
    // Counts only while borrowed is false; each release that ends a loan overwrites it.
    long long releasedFrame = 0;
};

long long g_frame = 0;

std::vector<Pooled>& TexturePool() {
    static std::vector<Pooled> pool;
    return pool;
}

} // namespace

RenderTexture::RenderTexture(int width, int height, int depthBits, RenderTextureFormat format)
    : Texture(width, height), m_depth(depthBits), m_format(format) {}

RenderTexture::~RenderTexture() = default;

RenderTexture* RenderTexture::active() { return Active().Get(); }
void RenderTexture::SetActive(RenderTexture* target) { Active() = target; }

void RenderTexture::SetAntiAliasing(int samples) {
    // Rounds down to a supported count: 6 gives 4, 3 gives 2, and 0 or less gives 1.
    m_antiAliasing = samples >= 8 ? 8 : samples >= 4 ? 4 : samples >= 2 ? 2 : 1;
    Touch();
}

RenderTexture* RenderTexture::GetTemporary(int width, int height, int depthBits, RenderTextureFormat format,
                                           int antiAliasing, FilterMode filter) {
    // Rounds the asked sample count as SetAntiAliasing does. Pooled textures hold the rounded
    // value, so a request for 6 must be compared as 4 or it would never match.
    RenderTexture key(0, 0);
    key.SetAntiAliasing(antiAliasing);
    for (Pooled& p : TexturePool()) {
        const RenderTexture& t = *p.texture;
        if (!p.borrowed && t.width() == width && t.height() == height && t.depth() == depthBits &&
            t.format() == format && t.antiAliasing() == key.antiAliasing() && t.filterMode() == filter) {
            p.borrowed = true;
            return p.texture.get();
        }
    }
    auto texture = std::make_unique<RenderTexture>(width, height, depthBits, format);
    texture->SetAntiAliasing(antiAliasing);
    texture->SetFilterMode(filter);
    texture->SetName("TempBuffer " + std::to_string(TexturePool().size() + 1));
    // Growth moves the entries but not the textures they point to, so pointers already lent out
    // stay valid.
    TexturePool().push_back(Pooled{std::move(texture), true, g_frame});
    return TexturePool().back().texture.get();
}

void RenderTexture::ReleaseTemporary(RenderTexture* texture) {
    for (Pooled& p : TexturePool())
        if (p.texture.get() == texture && p.borrowed) {
            p.borrowed = false;
            p.releasedFrame = g_frame;
        }
}

void RenderTexture::EndFrameTemporaries() {
    ++g_frame;
    // Released in frame 10, a texture goes when the counter reaches 13.
    std::erase_if(TexturePool(), [](const Pooled& p) { return !p.borrowed && g_frame - p.releasedFrame >= kStaleFrames; });
}

void RenderTexture::ReleaseUnusedTemporaries() {
    std::erase_if(TexturePool(), [](const Pooled& p) { return !p.borrowed; });
}

int RenderTexture::temporaryCount() { return static_cast<int>(TexturePool().size()); }

} // namespace engine
