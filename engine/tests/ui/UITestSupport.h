#pragma once
// Interface scenes for the drawing tests: a root canvas, graphics placed in
// it, plain textures and sprites, and reading back batches.
#include <memory>

#include "engine/content/Sprite.h"
#include "engine/render/Mesh.h"
#include "engine/render/Texture2D.h"
#include "engine/tests/render/RenderTestSupport.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatcher.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/Graphic.h"

namespace engine::testing {

class CanvasTest : public RenderTest {
protected:
    // A root canvas (overlay unless told) covering the screen.
    Canvas* MakeCanvas(RenderMode mode = RenderMode::ScreenSpaceOverlay, Transform* parent = nullptr) {
        RectTransform* rt = MakeRect("Canvas", parent);
        auto* canvas = rt->gameObject()->AddComponent<Canvas>();
        canvas->SetRenderMode(mode);
        return canvas;
    }
    // A graphic of that size centred at `position` in its parent's rectangle.
    template <class G>
    G* MakeGraphic(Transform* parent, Vector2 size = Vector2(100, 100), Vector2 position = Vector2()) {
        RectTransform* rt = MakeRect("Graphic", parent);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return rt->gameObject()->AddComponent<G>();
    }
    // A plain texture of that size and colour, kept by the fixture.
    Texture2D* MakeTexture(int w, int h, Color c = Color::white) {
        auto t = std::make_unique<Texture2D>(w, h, TextureFormat::RGBA32);
        std::vector<Color> pixels(static_cast<std::size_t>(w * h), c);
        EXPECT_TRUE(t->SetPixels(pixels).Ok());
        textures.push_back(std::move(t));
        return textures.back().get();
    }
    // A sprite over the whole texture, or `rect` of it.
    Sprite* MakeSprite(Texture2D* t, float ppu = 100.0f, Vector4 border = Vector4(), Rect rect = Rect()) {
        if (rect.width <= 0.0f) rect = Rect(0, 0, static_cast<float>(t->width()), static_cast<float>(t->height()));
        auto s = Sprite::Create(t, rect, Vector2(0.5f, 0.5f), ppu);
        s->border = border;
        sprites.push_back(std::move(s));
        return sprites.back().get();
    }
    static const CanvasBatcher& Batches(Canvas* c) {
        static const CanvasBatcher none;
        return c->batches() ? *c->batches() : none;
    }

    std::vector<std::unique_ptr<Texture2D>> textures;
    std::vector<std::unique_ptr<Sprite>> sprites;
};

// The area of a triangle list's triangles (x and y only).
inline float MeshArea(const std::vector<UIVertex>& v, const std::vector<int>& idx) {
    float area = 0.0f;
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector3 a = v[static_cast<std::size_t>(idx[i])].position, b = v[static_cast<std::size_t>(idx[i + 1])].position,
                      c = v[static_cast<std::size_t>(idx[i + 2])].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    }
    return area;
}

// Whether a point lies inside one of the triangles.
inline bool MeshCovers(const std::vector<UIVertex>& v, const std::vector<int>& idx, Vector2 p) {
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const Vector3 a = v[static_cast<std::size_t>(idx[i])].position, b = v[static_cast<std::size_t>(idx[i + 1])].position,
                      c = v[static_cast<std::size_t>(idx[i + 2])].position;
        const auto side = [&](Vector3 s, Vector3 e) { return (e.x - s.x) * (p.y - s.y) - (e.y - s.y) * (p.x - s.x); };
        const float d0 = side(a, b), d1 = side(b, c), d2 = side(c, a);
        const bool neg = d0 < 0 || d1 < 0 || d2 < 0, pos = d0 > 0 || d1 > 0 || d2 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

} // namespace engine::testing
