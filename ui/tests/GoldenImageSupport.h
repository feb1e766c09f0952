#pragma once
// Offscreen OpenGL for the interface's picture tests, and golden images:
// binary PPM files, rows top down, compared with a small tolerance. A test
// that differs writes what it drew beside the test's temporary files.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/RectInt.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/GlRenderBackend.h"

namespace vurn::testing {

class OffscreenGl {
public:
    ~OffscreenGl() {
        if (backend) engine::Graphics::Remove(backend.get());
    }
    // False when the machine has no offscreen OpenGL.
    bool Start() {
        auto context = engine::OffscreenGlContext::Create();
        if (!context.Ok()) return false;
        gl = std::move(context.value);
        auto created = engine::GlRenderBackend::Create();
        if (!created.Ok()) return false;
        backend = created.value;
        engine::Graphics::Install(backend);
        return true;
    }
    // Rows bottom up, as render targets are read.
    static std::vector<engine::Color> Read(engine::RenderTexture* target) {
        auto pixels = engine::Graphics::backend()->ReadPixels(target, engine::RectInt(0, 0, target->width(), target->height()));
        EXPECT_TRUE(pixels.Ok()) << pixels.status.message;
        return pixels.value;
    }

private:
    std::unique_ptr<engine::OffscreenGlContext> gl;
    std::shared_ptr<engine::GlRenderBackend> backend;
};

inline void WritePpm(const std::string& path, const std::vector<engine::Color>& pixels, int width, int height) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << width << " " << height << "\n255\n";
    for (int row = height - 1; row >= 0; --row)
        for (int x = 0; x < width; ++x) {
            const engine::Color& c = pixels[static_cast<size_t>(row * width + x)];
            for (float v : {c.r, c.g, c.b}) out.put(static_cast<char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)));
        }
}

// The number of pixels further than `tolerance` from the golden image; -1 when it is unreadable.
inline int CompareWithGolden(const std::string& path, const std::vector<engine::Color>& pixels, int width, int height,
                             float tolerance = 3.0f / 255.0f) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxValue = 0;
    in >> magic >> w >> h >> maxValue;
    in.get();
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int wrong = -1;
    if (magic == "P6" && w == width && h == height && bytes.size() == static_cast<size_t>(w * h * 3)) {
        wrong = 0;
        for (int row = 0; row < h; ++row)
            for (int x = 0; x < w; ++x) {
                const unsigned char* p = &bytes[static_cast<size_t>((row * w + x) * 3)];
                const engine::Color& c = pixels[static_cast<size_t>((h - 1 - row) * w + x)];
                if (std::abs(c.r - p[0] / 255.0f) > tolerance || std::abs(c.g - p[1] / 255.0f) > tolerance ||
                    std::abs(c.b - p[2] / 255.0f) > tolerance)
                    ++wrong;
            }
    }
    if (wrong != 0) {
        const std::string name = path.substr(path.find_last_of('/') + 1);
        WritePpm(::testing::TempDir() + name, pixels, width, height);
        ADD_FAILURE() << "drawn image written to " << ::testing::TempDir() + name;
    }
    return wrong;
}

} // namespace vurn::testing
