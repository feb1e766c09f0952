/*
 * Gives rich-text tests one place to set options, run a layout and read the result. SetUp prepares
 * the font, the sprites and the default settings; a test then changes settings as needed, calls
 * Layout and inspects info. Settings stay in force from one Layout call to the next within a test.
 */
#pragma once
// Rich-text tests: the built-in default font (DejaVu with the CJK fallback),
// a layout run straight through the generator, and a small sprite asset
// ("TourSprites": Coin and Star) that the sprite request hook hands out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Texture2D.h"
#include "engine/testing/SceneTest.h"
#include "engine/text/FontFace.h"
#include "engine/text/RichText.h"
#include "engine/text/RichTextGenerator.h"
#include "engine/text/RichTextInfo.h"
#include "engine/text/Utf8.h"

namespace engine::testing {

class RichTextTest : public SceneTest {
protected:
    void SetUp() override {
        SceneTest::SetUp();
        font = RichTextFontAsset::Default();
        // The skip returns from SetUp, so the sprites and the hook are not set up and the test
        // body does not run.
        if (!font || !font->face()) GTEST_SKIP() << "no default font (the build copies DejaVu into the streaming assets)";
        sheet = std::make_unique<Texture2D>(64, 32, TextureFormat::RGBA32);
        sprites = std::make_unique<RichTextSpriteAsset>("TourSprites");
        sprites->spriteSheet = sheet.get();
        sprites->spriteCharacterTable = {
            {"Coin", Rect(0, 0, 32, 32), Vector2(0, 28), 32.0f, 1.0f},
            {"Star", Rect(32, 0, 32, 32), Vector2(2, 30), 36.0f, 1.0f},
        };
        // The hook holds this fixture's address and hands out a pointer that the fixture still
        // owns. Requests for unknown names are counted too.
        RichText::spriteAssetRequest() = [this](int, const std::string& name) {
            ++requests;
            return name == "TourSprites" ? sprites.get() : nullptr;
        };
        settings.font = font;
        settings.fontSize = 20.0f;
    }
    void TearDown() override {
        // Must be cleared here, as the hook outlives the fixture its lambda points to.
        RichText::spriteAssetRequest() = nullptr;
        SceneTest::TearDown();
    }
    // Returns the shared info, which the next call overwrites: copy out any value to be compared
    // across two layouts.
    const RichTextInfo& Layout(std::string_view text) {
        settings.text = text;
        generator.Generate(settings, info);
        return info;
    }
    // The characters laid out, as UTF-8.
    std::string Characters() const {
        std::string out;
        for (const RichTextCharacterInfo& ch : info.characterInfo) utf8::Append(ch.character, out);
        return out;
    }
    static float Height(const RichTextCharacterInfo& ch) { return ch.topLeft.y - ch.bottomLeft.y; }
    static float CenterX(const RichTextCharacterInfo& ch) { return (ch.bottomLeft.x + ch.bottomRight.x) * 0.5f; }

    RichTextFontAsset* font = nullptr;
    // Declared before the sprite asset that points to it, so it is destroyed after it.
    std::unique_ptr<Texture2D> sheet;
    std::unique_ptr<RichTextSpriteAsset> sprites;
    int requests = 0;
    RichTextSettings settings;
    RichTextGenerator generator;
    RichTextInfo info;
};

} // namespace engine::testing
