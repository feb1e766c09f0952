// Large texts are read in place, without a tree; every text must read exactly
// as it does through a tree: the same record, or the same failure.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/AssetCodec.h"
#include "engine/content/Json.h"
#include "engine/content/JsonLargeText.h"
#include "engine/content/JsonLeanTape.h"

namespace {

// One byte wide with a gap after 0, so reading has to store the number given in the text into a
// small type, not an index.
enum class Shade : std::uint8_t { Dark = 0, Light = 2 };

struct Step {
    float time = 0.0f;
    Shade shade = Shade::Dark;
    std::uint8_t column = 0;
    std::vector<int> marks;
    // Described as NonSerialized, so a value in the text must be ignored. One case gives 5 here,
    // and the count must still come from the hook alone.
    int afterReads = 0;
    void OnAfterDeserialize() { ++afterReads; }
    // Like a chart's notes: a time that is not finite is refused.
    engine::Status CheckAfterDeserialize() const {
        // The float reader itself takes texts such as "NaN", so for a Step the refusal comes from
        // this check, after the fields have been read. Both ways of reading must run it and report
        // the same message.
        if (!std::isfinite(time)) return engine::Status::Failure(engine::ErrorCode::OutOfRange, "time not finite");
        return {};
    }
    static void DescribeFields(engine::FieldList<Step>& f) {
        f.Add("time", &Step::time);
        f.Add("shade", &Step::shade);
        f.Add("column", &Step::column);
        f.Add("marks", &Step::marks);
        f.Add("afterReads", &Step::afterReads).NonSerialized();
    }
};

// Holds one member for each kind of value the readers treat differently, so a single document can
// run through them all. A new kind of field needs a member here and a value in Cases to be
// compared.
struct Sheet : engine::Asset {
    int level = 1;
    std::int64_t wide = 0;
    std::uint64_t huge = 0;
    double precise = 0.0;
    float speed = 1.0f;
    bool flag = false;
    std::string title = "t";
    std::vector<Step> steps;
    // std::vector<bool> packs its elements and gives out proxies instead of bool references, so
    // its elements cannot be read in place the way those of steps can.
    std::vector<bool> switches;
    std::map<std::string, int> counts;
    std::optional<Step> spare;
    std::shared_ptr<Step> shared;
    engine::Vector3 where{1, 2, 3};
    engine::Color tint{1, 1, 1, 1};
    engine::Handle<engine::Object> other;
    // One case sets it to 3 in the text; Kept adds its value, so a reader that stored it would
    // differ from one that left it at 7.
    int runtimeOnly = 7;
    static void DescribeFields(engine::FieldList<Sheet>& f) {
        f.Base<engine::Asset>();
        f.Add("level", &Sheet::level);
        f.Add("wide", &Sheet::wide);
        f.Add("huge", &Sheet::huge);
        f.Add("precise", &Sheet::precise);
        f.Add("speed", &Sheet::speed);
        f.Add("flag", &Sheet::flag);
        f.Add("title", &Sheet::title);
        f.Add("steps", &Sheet::steps);
        f.Add("switches", &Sheet::switches);
        f.Add("counts", &Sheet::counts);
        f.Add("spare", &Sheet::spare);
        f.Add("shared", &Sheet::shared);
        f.Add("where", &Sheet::where);
        f.Add("tint", &Sheet::tint);
        f.Add("other", &Sheet::other);
        f.Add("runtimeOnly", &Sheet::runtimeOnly).NonSerialized();
    }
};
// A registered asset that is not a Sheet, for the case where the type is known but is the wrong
// kind.
struct OtherSheet : engine::Asset {};

const engine::RegisterType<Sheet, engine::Asset> sheetType{"test::Sheet"};
const engine::RegisterType<OtherSheet, engine::Asset> otherSheetType{"test::OtherSheet"};

// The old way: the whole text as a tree, then the fields from the tree.
engine::Result<std::unique_ptr<engine::Asset>> ReadThroughTree(const std::string& text) {
    // The prefix on failure repeats the one ReadAssetJson adds, since the tests compare messages
    // word for word.
    auto document = engine::ParseJson(text);
    if (!document)
        return engine::Result<std::unique_ptr<engine::Asset>>::Failure(document.status.error,
                                                                      "asset file: " + document.status.message);
    // Handing over a finished tree forces the fields to be read from it, whatever the length of
    // the text.
    return engine::ReadAssetJsonValue(document.value, *sheetType.info);
}

// What a read kept: the written record plus the hook counts it does not write.
std::string Kept(const engine::Asset& asset) {
    std::string kept = engine::WriteAssetJson(asset);
    // The cast is to a reference, so an asset of another type throws instead of giving null.
    const auto& sheet = dynamic_cast<const Sheet&>(asset);
    // For example, two steps read once each, with runtimeOnly untouched, add " 1 1 7" after the
    // JSON. A hook that was skipped or run twice changes this part.
    for (const Step& step : sheet.steps) kept += " " + std::to_string(step.afterReads);
    return kept + " " + std::to_string(sheet.runtimeOnly);
}

// An unknown member of 70 KiB makes even the smallest document count as large without changing the
// record. Both constants end in a comma, so more members must follow them.
const std::string Padding = R"("padding":")" + std::string(70 * 1024, 'p') + R"(",)";
const std::string Head = R"("type":"test::Sheet","name":"s",)";

std::string Document(const std::string& data, const std::string& head = Head) {
    // With "level":2 as data this gives
    // {"padding":"pp...","type":"test::Sheet","name":"s","data":{"level":2}}. A caller's own head
    // must end in a comma too. With empty data the text ends in {}}, which one case cuts off to
    // put an array in its place.
    return "{" + Padding + head + R"("data":{)" + data + "}}";
}

std::string Nested(int depth) { return std::string(depth, '[') + std::string(depth, ']'); }

struct Case {
    const char* what;
    std::string text;
    // The in-place reader leaves this text to the tree (a repeated map key).
    bool treeDecides = false;
};

std::vector<Case> Cases() {
    // Partial objects are included on purpose: where leaves out y, which must stay 2, and tint
    // leaves out g and b, which must stay 1. afterReads and runtimeOnly are given although neither
    // may be stored.
    const std::string full =
        R"("level":-4,"wide":-9223372036854775808,"huge":18446744073709551615,"precise":1.7976931348623157e308,)"
        R"("speed":0.1,"flag":true,"title":"caf\u00e9 \"q\" \ud83c\udfb5",)"
        R"("steps":[{"time":1.5,"shade":2,"column":3,"marks":[1,-2,3],"afterReads":5},{"time":2,"column":255},{}],)"
        R"("switches":[true,false,true],"counts":{"b":2,"a":1},"spare":{"time":-0.0},"shared":{"column":9},)"
        R"("where":{"x":0.5,"z":-1e-3},"tint":{"r":0.25,"a":0},"other":{"instanceID":0},"runtimeOnly":3)";
    // Kept apart from the list because the truncated text and the one with a trailing NUL are made
    // from it.
    const std::string text = Document(full);
    // Limits are approached from both sides: 255 fits column and 256 does not, and 1e300 fits a
    // double but not a float. Nesting comes in three depths: 900 is read in place, 1500 is left to
    // the tree, and 3000 is refused by both.
    return {
        {"every kind of field", Document(full)},
        {"empty data", Document("")},
        {"no data member", "{" + Padding + R"("type":"test::Sheet","name":"s"})"},
        {"nulls for optional and pointer", Document(R"("spare":null,"shared":null,"other":null)")},
        {"members out of field order", Document(R"("title":"x","steps":[{"column":1,"time":4}],"level":2)")},
        {"repeated keys keep the last value",
         Document(R"("level":1,"steps":[{"time":1,"time":2}],"where":{"x":1,"x":5},"level":3)")},
        {"a repeated map key", Document(R"("counts":{"a":1,"b":2,"a":3})"), true},
        {"unknown members, deeply nested", Document(R"("unknown":)" + Nested(900) + R"(,"level":2,"more":{"a":[{}]})")},
        {"whole floats and exponents for integers", Document(R"("level":3.0,"wide":1e2,"huge":4.0,"steps":[{"column":2e0}])")},
        {"integers for floats", Document(R"("speed":7,"precise":-3,"steps":[{"time":18446744073709551615}])")},
        {"non-finite texts for floats", Document(R"("speed":"Infinity","precise":"NaN","where":{"y":"-Infinity"})")},
        {"escaped and repeated head members", "{" + Padding + R"("name":"a","type":"test::Sheet","name":"b\n","identifier":"id","data":{"level":5}})"},
        // Failures.
        {"a string for an integer", Document(R"("level":"3")")},
        {"an integer for a string", Document(R"("title":3)")},
        {"an object for an array", Document(R"("steps":{})")},
        {"an array for a record", Document(R"("steps":[[]])")},
        {"null for an integer", Document(R"("steps":[{"column":null}])")},
        {"a boolean for a float", Document(R"("speed":true)")},
        {"a number for a boolean", Document(R"("switches":[true,1])")},
        {"an integer out of range", Document(R"("steps":[{},{"column":256}])")},
        {"a negative unsigned", Document(R"("huge":-1)")},
        {"a fraction for an integer", Document(R"("level":2.5)")},
        {"a float out of range", Document(R"("speed":1e300)")},
        {"another text for a float", Document(R"("speed":"fast")")},
        {"a refused record", Document(R"("steps":[{"time":"NaN"}])")},
        {"a refused optional record", Document(R"("spare":{"time":"Infinity"})")},
        {"a wrong component", Document(R"("where":{"y":"up"})")},
        {"a reference that is no object", Document(R"("other":5)")},
        {"a map value of the wrong kind", Document(R"("counts":{"a":"1"})")},
        {"data that is no object", Document("").substr(0, Document("").size() - 3) + "[]}"},
        {"no type", "{" + Padding + R"("name":"s","data":{}})"},
        {"a type that is no string", Document("", R"("type":5,)")},
        {"a name that is no string", Document("", R"("type":"test::Sheet","name":[],)")},
        {"an identifier that is no string", Document("", R"("type":"test::Sheet","identifier":1,)")},
        {"an unknown type", Document("", R"("type":"test::Nothing",)")},
        {"a type of another kind", Document("", R"("type":"test::OtherSheet",)")},
        {"a document that is no object", "[\"" + std::string(70 * 1024, 'p') + "\"]"},
        // Texts the fast parser refuses or cannot hold.
        {"malformed", Document(R"("level":1,)")},
        {"truncated", text.substr(0, text.size() - 2)},
        {"a NUL byte in a string", Document(std::string(R"("title":"a)") + '\0' + R"(")")},
        {"a NUL byte after the text", text + std::string(1, '\0')},
        {"invalid UTF-8", Document("\"title\":\"\xff\"")},
        {"a float past a double", Document(R"("precise":1e400)")},
        {"an integer past 64 bits", Document(R"("huge":123456789012345678901234567890)")},
        {"nesting the fast parser refuses", Document(R"("unknown":)" + Nested(1500))},
        {"nesting too deep for any reader", Document(R"("unknown":)" + Nested(3000))},
    };
}

TEST(ContentLargeJson, EveryTextReadsAsThroughATree) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        // Guards the test itself: a shorter text would not count as large, and the two reads could
        // then agree without the in-place reader having run.
        ASSERT_GE(c.text.size(), engine::detail::LargeJsonTextBytes);
        auto inPlace = engine::ReadAssetJson(c.text, *sheetType.info);
        auto tree = ReadThroughTree(c.text);
        // Must stop on a mismatch, as the lines below dereference both values once the tree read
        // has succeeded.
        ASSERT_EQ(inPlace.Ok(), tree.Ok()) << inPlace.status.message << " / " << tree.status.message;
        EXPECT_EQ(inPlace.status.error, tree.status.error);
        EXPECT_EQ(inPlace.status.message, tree.status.message);
        // Both reads failed in the same way, so there are no assets to compare.
        if (!tree) continue;
        EXPECT_EQ(Kept(*inPlace.value), Kept(*tree.value));
        EXPECT_EQ(inPlace.value->GetName(), tree.value->GetName());
        EXPECT_EQ(inPlace.value->GetIdentifier(), tree.value->GetIdentifier());
    }
}

// The in-place reader on its own, without the tree read that settles failures:
// it must never accept what a tree refuses, and refuses with the same message.
// Both tapes are read: the fast parser's and the lean one of the longest texts.
bool Parse(engine::detail::LargeJsonText& parsed, const std::string& text) { return parsed.Parse(text); }
// The two overloads give the tapes one name for parsing, so the same template can test either of
// them.
bool Parse(engine::detail::LeanJsonTape& parsed, const std::string& text) { return parsed.Build(text); }

template <class Parser>
void ExpectInPlaceReaderAgreesWithTheTree() {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.what);
        Parser parsed;
        auto document = engine::ParseJson(c.text);
        // A refusal by the tape is no failure here, because such a text goes to the general
        // parser. The reverse is checked next: whatever the tape accepts, ParseJson has to accept.
        if (!Parse(parsed, c.text)) continue;  // left to the general parser
        ASSERT_TRUE(document);
        engine::JsonView data;
        // Texts without a data member have nothing to compare at this level. Those with a bad head
        // still take part, because the type is passed in directly below.
        if (!parsed.Root().Find("data", data) || !document.value.contains("data")) continue;
        // Two separate records, because an overwrite starts from what is already there and the
        // second read must not see the results of the first.
        auto inPlace = std::make_unique<Sheet>(), tree = std::make_unique<Sheet>();
        engine::JsonReadContext inPlaceContext, treeContext;
        const bool inPlaceRead = engine::FromJsonOverwrite(*sheetType.info, inPlace.get(), data, inPlaceContext);
        const bool treeRead =
            engine::FromJsonOverwrite(*sheetType.info, tree.get(), document.value["data"], treeContext);
        // For a repeated map key the in-place reader must report failure even though the tree read
        // may succeed, since that failure is what hands the text over to the tree.
        if (c.treeDecides) {
            EXPECT_FALSE(inPlaceRead);
            continue;
        }
        ASSERT_EQ(inPlaceRead, treeRead) << inPlaceContext.FullError() << " / " << treeContext.FullError();
        // FullError is compared for successful reads as well, so neither reader may leave an error
        // behind after succeeding.
        EXPECT_EQ(inPlaceContext.FullError(), treeContext.FullError());
        if (treeRead) {
            EXPECT_EQ(Kept(*inPlace), Kept(*tree));
        }
    }
}

TEST(ContentLargeJson, TheInPlaceReaderAloneAgreesWithTheTree) {
    ExpectInPlaceReaderAgreesWithTheTree<engine::detail::LargeJsonText>();
}

TEST(ContentLargeJson, TheLeanTapeReaderAloneAgreesWithTheTree) {
    ExpectInPlaceReaderAgreesWithTheTree<engine::detail::LeanJsonTape>();
}

// A text long enough for the lean tape, read whole: the same record as through
// a tree, or the same failure.
TEST(ContentLargeJson, ALongTextReadsAsThroughATree) {
    std::string steps;
    // Every step ends in a comma, so the list is closed with an empty {} below, which also adds a
    // step made of defaults. i % 200 keeps column within a byte.
    for (int i = 0; i < 25000; ++i)
        steps += R"({"time":)" + std::to_string(i) + R"(.25,"shade":2,"column":)" + std::to_string(i % 200) + "},";
    const std::string good = Document(R"("level":-3,"title":"long","steps":[)" + steps + R"({}])");
    // The padding alone has the full threshold length, so this text stays long enough if the
    // constant changes. The first step is valid and the second has -1 for an unsigned column, so
    // the failure comes after some data was read.
    const std::string bad = R"({"padding":")" + std::string(engine::detail::LeanJsonTextBytes, 'p') + R"(",)" + Head +
                            R"("data":{"steps":[{},{"column":-1}]}})";
    // Pointers are used so that these long strings are not copied into the list.
    for (const std::string* text : {&good, &bad}) {
        ASSERT_GE(text->size(), engine::detail::LeanJsonTextBytes);
        auto inPlace = engine::ReadAssetJson(*text, *sheetType.info);
        auto tree = ReadThroughTree(*text);
        ASSERT_EQ(inPlace.Ok(), tree.Ok());
        EXPECT_EQ(inPlace.status.message, tree.status.message);
        if (tree) {
            EXPECT_EQ(Kept(*inPlace.value), Kept(*tree.value));
        }
    }
}

// The same kinds, places and values on both tapes, string offsets aside.
void ExpectSameTape(const engine::JsonView& lean, const engine::JsonView& fast) {
    ASSERT_EQ(lean.GetKind(), fast.GetKind());
    // Equal positions, on top of equal kinds, show that both tapes lay out containers and values
    // in the same way, so code that walks one can walk the other.
    ASSERT_EQ(lean.TapeIndex(), fast.TapeIndex());
    switch (fast.GetKind()) {
    case engine::JsonView::Kind::Array:
    case engine::JsonView::Kind::Object: {
        EXPECT_EQ(lean.SizeHint(), fast.SizeHint());
        auto l = lean.begin();
        for (auto f = fast.begin(); f != fast.end(); ++f, ++l) {
            // The loop is bounded by the fast tape alone, so this stops it before l runs past a
            // shorter lean container. The check after the loop catches a lean container with extra
            // elements.
            ASSERT_TRUE(l != lean.end());
            if (fast.IsObject()) {
                // Keys exist only in objects, and repeated ones are compared too, since a tape
                // keeps each occurrence in order.
                EXPECT_EQ(l.Key(), f.Key());
            }
            ExpectSameTape(*l, *f);
        }
        EXPECT_FALSE(l != lean.end());
        return;
    }
    case engine::JsonView::Kind::String: EXPECT_EQ(lean.String(), fast.String()); return;
    case engine::JsonView::Kind::Boolean: EXPECT_EQ(lean.Boolean(), fast.Boolean()); return;
    case engine::JsonView::Kind::Null: return;
    // The kinds already matched above, so the remaining number kinds can share one comparison.
    default: EXPECT_EQ(lean.Uint64(), fast.Uint64()); return;
    }
}

// The lean tape holds the general parser's values in the fast parser's
// layout, and refuses what both would refuse.
TEST(ContentLargeJson, TheLeanTapeHoldsTheTreesValuesInTheFastLayout) {
    // Some values sit just inside a limit: 1e-400 is too small for a double but is accepted,
    // unlike 1e400 in the refused list, and 1024 nested arrays pass where 1025 do not.
    const std::vector<std::string> accepted = {
        R"({"a":{"b":[1,[2,[3,[]]],{}]},"c":[],"d":{}})",
        R"({"k":1,"k":{"k":[2]},"j":[{"k":3,"j":4},{"j":5,"k":6}],"k":7})",
        R"(["caf\u00e9","\"q\"\\\/\b\f\n\r\t","\ud83c\udfb5","\u0000","",{"\u006b\n":"v"}])",
        R"([-9223372036854775808,18446744073709551615,-1,0,-0,9223372036854775807])",
        R"([0.1,-0.0,1e-400,2.2250738585072014e-308,1.7976931348623157e308,1E2,5e-324,-1.5e+3])",
        " \n\t{ \"a\" : [ 1 , true , false , null ] }\r\n ",
        "{}", "[]", R"("only")", "12", "-7", "2.5", "null", "true",
        Nested(1024),
        // The fast parser refuses these; the lean tape holds what the tree does.
        R"([123456789012345678901234567890,-9223372036854775809])",
        "\xEF\xBB\xBF[1]",
    };
    for (const std::string& text : accepted) {
        SCOPED_TRACE(text.substr(0, 80));
        engine::detail::LeanJsonTape lean;
        // Must stop on failure, because the tape is read through Root below.
        ASSERT_TRUE(lean.Build(text));
        auto tree = engine::ParseJson(text);
        ASSERT_TRUE(tree);
        engine::Json copied;
        engine::CopyToTree(lean.Root(), copied);
        // The dumps include key order, so for a repeated k the copy must keep the first place and
        // the last value, as the parsed tree does.
        EXPECT_EQ(copied.dump(), tree.value.dump());
        engine::detail::LargeJsonText fast;
        // Some accepted texts are refused by the fast parser. For those the comparison with the
        // tree above is the whole check.
        if (fast.Parse(text)) {
            ExpectSameTape(lean.Root(), fast.Root());
        }
    }
    // Texts with a NUL are built with an explicit length; without it "[1]\0" would end at the NUL
    // and become the valid "[1]". Other cases cover unpaired surrogates, raw control bytes and
    // numbers JSON does not allow, such as 01 and +1.
    const std::vector<std::string> refused = {
        "", "   ", "[1,]", R"({"a"})", R"({"a":1,})", "[1] 2", "[", R"(["a)", "01", "[1.]", "[+1]", "nul",
        std::string("[1]\0", 4), std::string("[\"a\0\"]", 6), std::string("[1,\0 2]", 7), "[\"\x01\"]",
        "[\"\xff\"]", "[1e400]", "[-1e400]", R"(["\ud800"])", R"(["\udc00"])", R"(["\x"])", "[NaN]", "[1] // note",
        Nested(1025),
    };
    for (const std::string& text : refused) {
        SCOPED_TRACE(text.substr(0, 80));
        engine::detail::LeanJsonTape lean;
        EXPECT_FALSE(lean.Build(text));
        // The fast parser must refuse the same texts. The general parser is not asked, because it
        // allows deeper nesting than the 1025 levels in the last case.
        engine::detail::LargeJsonText fast;
        EXPECT_FALSE(fast.Parse(text));
    }
}

} // namespace
