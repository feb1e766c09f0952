// Tests of the built-in resources: loading, caching and refused names.
#include <gtest/gtest.h>

#include <filesystem>

// Field lists here are never read or written as JSON elsewhere: their JSON code is made here.
#include "engine/content/JsonTraits.h"
#include "engine/content/Resources.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestFiles.h"

namespace {

// The default level of 1 differs from the 4 in tuning.asset, so the test can tell a level that was
// read from one left alone.
struct Tuning : engine::Asset {
    int level = 1;
    static void DescribeFields(engine::FieldList<Tuning>& f) {
        f.Base<engine::Asset>();
        f.Add("level", &Tuning::level);
    }
};
const engine::RegisterType<Tuning, engine::Asset> tuningType{"test::Tuning"};

class ContentResources : public ::testing::Test {
protected:
    void SetUp() override {
        Write("resources/texts/greeting.txt", "hello\nworld");
        Write("resources/tuning.asset", R"({"type":"test::Tuning","name":"tuning","data":{"level":4}})");
        // Lies beside the resources folder, not in it. "../secret" therefore points at a real
        // file, and finding nothing cannot be put down to the file being absent.
        Write("secret.txt", "outside");
    }
    void TearDown() override { engine::Resources::UnloadAll(); }
    void Write(const std::string& path, const std::string& text) { engine::testing::WriteFile(scratch.path / path, text); }

    // Declared before streaming, whose initialiser reads scratch.path.
    engine::testing::ScratchFolder scratch{"resources"};
    engine::testing::ScopedEnv streaming{"VURN_STREAMING_ASSETS", scratch.path.string()};
};

TEST_F(ContentResources, LoadsTextAndAssetResourcesByNameAndCachesThem) {
    auto* text = engine::Resources::Load<engine::TextAsset>("texts/greeting");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "hello\nworld");
    EXPECT_EQ(text->GetName(), "greeting");
    EXPECT_EQ(engine::Resources::Load<engine::TextAsset>("texts/greeting"), text);

    auto* tuning = engine::Resources::Load<Tuning>("tuning");
    ASSERT_NE(tuning, nullptr);
    EXPECT_EQ(tuning->level, 4);

    // Taken while the asset still lives. After UnloadAll the raw pointer must not be followed, but
    // the handle can still be asked.
    engine::Handle<engine::TextAsset> handle(text);
    engine::Resources::UnloadAll();
    EXPECT_TRUE(handle.IsMissing());
}

TEST_F(ContentResources, MissingOrEscapingNamesFindNothing) {
    engine::testing::LogCapture logs;
    // "texts/../../secret" starts inside the folder: the first ".." returns to resources and the
    // second leaves it for secret.txt. A check of only the start of a name would let it through.
    for (const char* name : {"nothing", "../secret", "/etc/hostname", "texts/../../secret", ""})
        EXPECT_EQ(engine::Resources::Load<engine::TextAsset>(name), nullptr) << name;
    // A text file is not an asset of another type.
    EXPECT_EQ(engine::Resources::Load<Tuning>("texts/greeting"), nullptr);
    EXPECT_EQ(logs.CountContaining(engine::LogLevel::Warning, "Resource name refused"), 4);
}

} // namespace
