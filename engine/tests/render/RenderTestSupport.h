#pragma once
// Scenes for the rendering tests: a unit quad, an orthographic camera over a
// render texture, and an offscreen OpenGL backend when the machine has one.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlRenderBackend.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/SceneTest.h"

namespace engine::testing {

// Corners at -0.5 and 0.5 in x and y, uv over the whole face.
inline std::unique_ptr<Mesh> MakeQuad() {
    auto mesh = std::make_unique<Mesh>("quad");
    mesh->SetVertices({{-0.5f, -0.5f, 0.0f}, {0.5f, 0.5f, 0.0f}, {0.5f, -0.5f, 0.0f}, {-0.5f, 0.5f, 0.0f}});
    mesh->SetUVs(0, {{0, 0}, {1, 1}, {1, 0}, {0, 1}});
    EXPECT_TRUE(mesh->SetTriangles({0, 1, 2, 1, 0, 3}).Ok());
    mesh->RecalculateBounds();
    return mesh;
}

class RenderTest : public SceneTest {
protected:
    void TearDown() override {
        if (backend) Graphics::Remove(backend.get());
        backend.reset();
        gl.reset();
        SceneTest::TearDown();
    }
    // Installs an offscreen GL backend; false (and the test skipped) without one.
    bool UseGl(GlBackendOptions options = {}) {
        if (!gl) {
            auto context = OffscreenGlContext::Create();
            if (!context.Ok()) return false;
            gl = std::move(context.value);
        }
        if (backend) Graphics::Remove(backend.get());
        auto created = GlRenderBackend::Create(options);
        if (!created.Ok()) return false;
        backend = created.value;
        Graphics::Install(backend);
        return true;
    }
    // An orthographic camera at z = -10 showing y in [-size, size] into `target`.
    Camera* MakeOrthoCamera(RenderTexture* target, float size = 1.0f) {
        GameObject* go = Make("camera");
        go->transform()->SetPosition(Vector3(0, 0, -10));
        Camera* cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        cam->orthographicSize = size;
        cam->backgroundColor = Color::black;
        cam->SetTargetTexture(target);
        return cam;
    }
    std::vector<Color> Read(RenderTexture* target) {
        auto pixels = Graphics::backend()->ReadPixels(target, RectInt(0, 0, target->width(), target->height()));
        EXPECT_TRUE(pixels.Ok()) << pixels.status.message;
        return pixels.value;
    }

    std::unique_ptr<OffscreenGlContext> gl;
    std::shared_ptr<RenderBackend> backend;
};

// A golden image (binary PPM), rows bottom up as render targets are read; empty when unreadable.
inline std::vector<Color> ReadGolden(const std::string& path, int& width, int& height) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int maxValue = 0;
    in >> magic >> width >> height >> maxValue;
    in.get();
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<Color> out(static_cast<std::size_t>(width * height));
    if (magic != "P6" || bytes.size() != out.size() * 3) return {};
    for (int row = 0; row < height; ++row)
        for (int x = 0; x < width; ++x) {
            const unsigned char* p = &bytes[static_cast<std::size_t>((row * width + x) * 3)];
            out[static_cast<std::size_t>((height - 1 - row) * width + x)] = Color(p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f);
        }
    return out;
}

// Writes pixels read from a render target (rows bottom up) as a golden image.
inline void WriteGolden(const std::string& path, const std::vector<Color>& pixels, int width, int height) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int row = height - 1; row >= 0; --row)
        for (int x = 0; x < width; ++x) {
            const Color& c = pixels[static_cast<std::size_t>(row * width + x)];
            const unsigned char rgb[3] = {static_cast<unsigned char>(c.r * 255.0f + 0.5f),
                                          static_cast<unsigned char>(c.g * 255.0f + 0.5f),
                                          static_cast<unsigned char>(c.b * 255.0f + 0.5f)};
            out.write(reinterpret_cast<const char*>(rgb), 3);
        }
}

inline bool Near(Color a, Color b, float tolerance = 2.0f / 255.0f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance &&
           std::abs(a.a - b.a) <= tolerance;
}

} // namespace engine::testing
