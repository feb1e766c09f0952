#pragma once
// A texture the renderer draws into, and the pool of temporary ones borrowed
// for a frame or a pass.

#include <memory>

#include "engine/EnumNames.h"
#include "engine/render/Texture.h"

namespace engine {

// Four 8-bit channels, or (for HDR) four half or full floats where the
// device renders to them.
enum class RenderTextureFormat { ARGB32, ARGBHalf, ARGBFloat };

template <>
struct EnumNames<RenderTextureFormat> {
    static constexpr EnumEntry<RenderTextureFormat> table[] = {{RenderTextureFormat::ARGB32, "ARGB32"},
                                                               {RenderTextureFormat::ARGBHalf, "ARGBHalf"},
                                                               {RenderTextureFormat::ARGBFloat, "ARGBFloat"}};
};

class RenderTexture : public Texture {
public:
    RenderTexture(int width, int height, int depthBits = 0, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    ~RenderTexture() override;

    int depth() const { return m_depth; }
    RenderTextureFormat format() const { return m_format; }
    // Samples per pixel asked for (1, 2, 4 or 8).
    int antiAliasing() const { return m_antiAliasing; }
    void SetAntiAliasing(int samples);

    // The target draws go to when a command buffer names none; null is the screen.
    static RenderTexture* active();
    static void SetActive(RenderTexture* target);

    // A pooled texture of this size, depth, format, sampling and filter: a
    // released one when one fits, else a new one. Owned by the pool; give it
    // back with ReleaseTemporary.
    static RenderTexture* GetTemporary(int width, int height, int depthBits = 0,
                                       RenderTextureFormat format = RenderTextureFormat::ARGB32, int antiAliasing = 1,
                                       FilterMode filter = FilterMode::Bilinear);
    // Back into the pool; null or a texture not borrowed is ignored.
    static void ReleaseTemporary(RenderTexture* texture);
    // Destroys the pooled textures nobody borrows.
    static void ReleaseUnusedTemporaries();
    // Once a frame (the pipeline calls it): destroys pooled textures released
    // kStaleFrames frames ago and not borrowed since.
    static void EndFrameTemporaries();
    static constexpr int kStaleFrames = 3;
    static int temporaryCount();

    static void DescribeFields(FieldList<RenderTexture>& f) { f.Base<Texture>(); }

private:
    int m_depth = 0;
    RenderTextureFormat m_format = RenderTextureFormat::ARGB32;
    int m_antiAliasing = 1;
};

} // namespace engine
