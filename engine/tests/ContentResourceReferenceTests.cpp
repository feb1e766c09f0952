// Tests of references to built-in resources by name: from resources, templates
// and bundles alike, written back by name, and the read errors they give.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/bundles/AssetBundle.h"
#include "engine/bundles/BundleBuilder.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/ObjectTemplate.h"
#include "engine/content/Resources.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/Results.h"
#include "engine/testing/SceneTest.h"
#include "engine/testing/TestFiles.h"
#include "engine/tests/BundleTestSupport.h"

namespace {

using engine::Handle;
using engine::Resources;
using engine::testing::Take;

// A Tuning starts at level 1, while the files written in SetUp give 9 and 2, so a check on the
// level cannot pass on an object whose data was not read.
struct Tuning : engine::Asset {
    int level = 1;
    static void DescribeFields(engine::FieldList<Tuning>& f) {
        f.Base<engine::Asset>();
        f.Add("level", &Tuning::level);
    }
};
// The JSON texts below give this string as their "type", and the expected error for a missing
// resource quotes it, so a new name here must be carried into both.
const engine::RegisterType<Tuning, engine::Asset> tuningType{"reftest::Tuning"};

// Covers the places where a reference can stand: a single field, an element of a list, and a field
// of the holder's own type, which lets a resource refer to itself.
struct Holder : engine::Asset {
    Handle<Tuning> tuning;
    std::vector<Handle<Tuning>> more;
    Handle<Holder> next;
    static void DescribeFields(engine::FieldList<Holder>& f) {
        f.Base<engine::Asset>();
        f.Add("tuning", &Holder::tuning);
        f.Add("more", &Holder::more);
        f.Add("next", &Holder::next);
    }
};
const engine::RegisterType<Holder, engine::Asset> holderType{"reftest::Holder"};

// Holds one handle to an asset and one to a scene object, so a single component can mix
// {"resource":...} and {"fileID":...} references in its data.
class Tuned : public engine::MonoBehaviour {
public:
    Handle<Tuning> tuning;
    Handle<engine::GameObject> other;
    static void DescribeFields(engine::FieldList<Tuned>& f) {
        f.Add("tuning", &Tuned::tuning);
        f.Add("other", &Tuned::other);
    }
};
const engine::RegisterType<Tuned, engine::MonoBehaviour> tunedType{"reftest::Tuned"};

// The asset read from text; null (and the test failed) when it does not read.
template <class T>
std::unique_ptr<T> Read(const std::string& text) {
    // ASSERT_ macros need a function that returns void, so a failed read is only recorded here and
    // the value is still handed back. Callers must check it for null before use.
    auto read = engine::ReadAssetJson<T>(text);
    EXPECT_TRUE(read.Ok()) << read.status.message;
    return std::move(read.value);
}

// The data is pasted in as it stands, without quoting, so it must be a complete JSON value, such
// as {"next":null}.
std::string HolderText(const std::string& data) { return R"({"type":"reftest::Holder","name":"h","data":)" + data + "}"; }

class ContentResourceReferences : public engine::testing::SceneTest {
protected:
    // Tests ask for these files by their path below resources/ without the extension:
    // resources/Tunings/high.asset is "Tunings/high".
    void SetUp() override {
        SceneTest::SetUp();
        Write("resources/Tunings/high.asset", R"({"type":"reftest::Tuning","name":"high","data":{"level":9}})");
        Write("resources/Tunings/low.asset", R"({"type":"reftest::Tuning","name":"low","data":{"level":2}})");
        // The null after the first entry of "more" must keep its place in the list, so a correct
        // read gives two elements and not one.
        Write("resources/holder.asset",
              HolderText(R"({"tuning":{"resource":"Tunings/high"},"more":[{"resource":"Tunings/low"},null]})"));
        Write("resources/note.txt", "just text");
        // This holder names itself in "next", so reading it asks for the very resource that is
        // still being read.
        Write("resources/loop.asset", HolderText(R"({"next":{"resource":"loop"}})"));
    }
    // Loaded bundles and cached resources are reached through static calls and do not belong to
    // the fixture, so they would carry over into the next test if they were not released here.
    void TearDown() override {
        for (auto* bundle : engine::AssetBundle::GetAllLoadedAssetBundles()) bundle->Unload(true);
        Resources::UnloadAll();
        SceneTest::TearDown();
    }
    void Write(const std::string& path, const std::string& text) { engine::testing::WriteFile(scratch.path / path, text); }

    // Must stay above the streaming member: members are initialised in the order they are
    // declared, and streaming reads scratch.path. They are destroyed in reverse, so the variable's
    // guard goes before the folder.
    engine::testing::ScratchFolder scratch{"resource_refs"};
    engine::testing::ScopedEnv streaming{"VURN_STREAMING_ASSETS", scratch.path.string()};
};

TEST_F(ContentResourceReferences, AResourceRefersToOthersAndIsWrittenBackByName) {
    auto* holder = Resources::Load<Holder>("holder");
    ASSERT_NE(holder, nullptr);
    // Asked for only after the holder was read, so the pointers match only if reading a reference
    // and calling Load share one cache.
    auto* high = Resources::Load<Tuning>("Tunings/high");
    EXPECT_EQ(holder->tuning.Get(), high) << "one cached object per resource";
    ASSERT_EQ(holder->more.size(), 2u);
    EXPECT_EQ(holder->more[0]->level, 2);
    EXPECT_TRUE(holder->more[1].IsMissing());
    // Asked for as a base, the same object.
    EXPECT_EQ(Resources::Load<engine::Asset>("Tunings/high"), high);

    // Compared as parsed JSON and not as text, so spacing in the written form cannot decide the
    // result.
    const engine::Json written = engine::WriteAssetJsonValue(*holder);
    EXPECT_EQ(written["data"]["tuning"], engine::Json::parse(R"({"resource":"Tunings/high"})"));
    EXPECT_EQ(written["data"]["more"][0], engine::Json::parse(R"({"resource":"Tunings/low"})"));
    // The second holder is a new object, but its names lead to the cached resources, hence the
    // comparison of pointers and not of levels.
    auto again = Read<Holder>(engine::DumpJson(written));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->tuning.Get(), high);
    EXPECT_EQ(again->more[0].Get(), holder->more[0].Get());
}

TEST_F(ContentResourceReferences, ATemplateRefersToResourcesBesideItsOwnObjects) {
    // The root is 1, its transform 2, its component 3, the child 4 and the child's transform 5.
    // The component refers to 4 before the child appears in the text, so the reference can only be
    // resolved once the whole tree is known.
    const std::string text = R"({"type":"engine::ObjectTemplate","name":"t","data":{"root":
        {"fileID":1,"name":"Root","transform":{"fileID":2},
         "components":[{"fileID":3,"type":"reftest::Tuned","data":{"tuning":{"resource":"Tunings/low"},"other":{"fileID":4}}}],
         "children":[{"fileID":4,"name":"Child","transform":{"fileID":5}}]}}})";
    auto made = Read<engine::ObjectTemplate>(text);
    ASSERT_NE(made, nullptr);
    engine::GameObject* copy = engine::Instantiate(made.get());
    ASSERT_NE(copy, nullptr);
    auto* tuned = copy->GetComponent<Tuned>();
    ASSERT_NE(tuned, nullptr);
    // The resource is shared by template and copy, unlike the child, which must be replaced by the
    // copy's own.
    EXPECT_EQ(tuned->tuning.Get(), Resources::Load<Tuning>("Tunings/low"));
    ASSERT_NE(tuned->other.Get(), nullptr);
    EXPECT_EQ(tuned->other->transform()->parent(), copy->transform()) << "in-tree references point at the copy";

    const std::string written = engine::WriteAssetJson(*made);
    EXPECT_NE(written.find(R"("tuning":{"resource":"Tunings/low"})"), std::string::npos) << written;
    // The search stops before the number, so the test does not depend on which id the writer
    // picks. Both searches do need JSON written without spaces.
    EXPECT_NE(written.find(R"("other":{"fileID":)"), std::string::npos) << written;
}

TEST_F(ContentResourceReferences, ABundleAssetRefersToResourcesLoadedAtOnceOrOnAWorker) {
    // The padding alone is as long as the threshold, so the text of "large" is sure to exceed it
    // whatever its value. Holder describes no "padding" field; the key only adds bytes.
    const std::string padding(engine::AssetBundleRequest::DecodeOnWorkerBytes, 'x');
    const std::string small = R"({"type":"reftest::Holder","name":"small","data":{"tuning":{"resource":"Tunings/high"}}})";
    const std::string large = R"({"type":"reftest::Holder","name":"large","data":{"tuning":{"resource":"Tunings/low"},)"
                              R"("padding":")" + padding + R"("}})";
    const auto source = scratch.path / "bundle_src";
    engine::testing::WriteFile(source / "small.json", small);
    engine::testing::WriteFile(source / "large.json", large);
    const std::string file = (scratch.path / "bundle").string();
    std::string error;
    engine::Hash128 hash;
    // Packing reads the source folder, so both files must be written by now.
    ASSERT_TRUE(Take(engine::PackBundle(source.string(), "test/refs_b", file), hash, error)) << error;
    engine::AssetBundle* bundle = Take(engine::AssetBundle::LoadFromFile(file), error);
    ASSERT_NE(bundle, nullptr) << error;

    auto loaded = bundle->LoadAsset("small", *engine::TypeRegistry::Of<Holder>());
    // The type is passed at run time and the result comes back as a base pointer. The cast gives
    // null both for a failed load and for an object of another type, and the assertion catches
    // either.
    auto* atOnce = dynamic_cast<Holder*>(loaded.value);
    ASSERT_NE(atOnce, nullptr) << loaded.status.message;
    EXPECT_EQ(atOnce->tuning.Get(), Resources::Load<Tuning>("Tunings/high"));

    auto request = bundle->LoadAssetAsync("large", *engine::TypeRegistry::Of<Holder>());
    // The error and the asset are read only after the request has finished, and the error first,
    // so a failed decode shows its message and not just a null asset.
    bundletest::RunUntilDone(*request);
    ASSERT_EQ(request->error(), "");
    auto* decoded = dynamic_cast<Holder*>(request->asset().Get());
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->tuning.Get(), Resources::Load<Tuning>("Tunings/low"));
}

TEST_F(ContentResourceReferences, BadResourceReferencesFailTheReadNamingTheField) {
    struct Case {
        const char* what;
        const char* data;
        const char* message;
    };
    // Each message is a fragment looked for inside the full error. In the second case the first
    // list entry is valid and the second names a Holder where a Tuning is needed, so the error
    // must say more[1], counted from 0.
    const Case cases[] = {
        {"missing", R"({"tuning":{"resource":"Tunings/none"}})", "'tuning': no resource 'Tunings/none' of type 'reftest::Tuning'"},
        {"wrong type", R"({"more":[{"resource":"Tunings/low"},{"resource":"holder"}]})", "'more[1]': resource 'holder'"},
        {"not a name", R"({"tuning":{"resource":7}})", "'tuning': expected a resource name, found number"},
        {"refused name", R"({"tuning":{"resource":"../secret"}})", "'tuning': resource name refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto read = engine::ReadAssetJson<Holder>(HolderText(c.data));
        EXPECT_FALSE(read.Ok());
        EXPECT_NE(read.status.message.find(c.message), std::string::npos) << read.status.message;
    }
    // Must exist before the load, as Load returns only a pointer and the reason goes to the log. A
    // count of exactly 1 also rules out one error for each turn of the loop.
    engine::testing::LogCapture logs;
    EXPECT_EQ(Resources::Load<Holder>("loop"), nullptr);
    EXPECT_EQ(logs.CountContaining(engine::LogLevel::Error, "refers to itself"), 1);
}

} // namespace
