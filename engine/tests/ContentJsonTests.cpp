// Tests of the JSON serialiser: member order, partial reads, failures and refused texts.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/EnumNames.h"
#include "engine/content/AssetCodec.h"
#include "engine/content/Json.h"
#include "engine/testing/DeepJson.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/Results.h"

namespace {

using engine::testing::Take;

// The gap between 0 and 3 makes a written mood tell its numeric value from its position in the
// list: Loud must appear as 3, where an index would give 1.
enum class Mood : int { Calm = 0, Loud = 3 };

struct Inner {
    int count = 1;
    std::string label = "x";
    // The order of the Add calls sets the order of members in written text, and the string given
    // to Add, not the C++ name, is the key in the JSON.
    static void DescribeFields(engine::FieldList<Inner>& f) {
        f.Add("count", &Inner::count);
        f.Add("label", &Inner::label);
    }
    friend bool operator==(const Inner&, const Inner&) = default;
};

// The defaults are mostly non-zero, so a test can tell a member that was left alone from one that
// was cleared: after a failed read b must still be 1, not 0.
struct Record {
    int b = 1;
    float a = 0.5f;
    bool flag = false;
    Mood mood = Mood::Calm;
    std::vector<Inner> items;
    std::optional<int> maybe;
    engine::Color tint{1, 0.5f, 0.25f, 1};
    engine::Vector3 where{1, 2, 3};
    Inner inner;
    // Described but marked NonSerialized, so the field list knows it while written text must not
    // contain its name.
    int runtimeOnly = 7;
    // Counts runs of the hook below. It is not in DescribeFields, so it never shows in ToJson, and
    // two records compared through their text may differ here.
    int afterReads = 0;

    void OnAfterDeserialize() { ++afterReads; }

    // b is added before a on purpose for the tests of order: a writer that sorted its keys would
    // put a first and fail the exact text comparison.
    static void DescribeFields(engine::FieldList<Record>& f) {
        f.Add("b", &Record::b);
        // The range is data attached to the field, not a limit on reading: FloatsRoundTripExactly
        // reads values such as 16777216 and infinity back into this member and expects them
        // unclamped.
        f.Add("a", &Record::a).Tooltip("alpha").Range(0, 1);
        f.Add("flag", &Record::flag);
        f.Add("mood", &Record::mood);
        f.Add("items", &Record::items);
        f.Add("maybe", &Record::maybe);
        f.Add("tint", &Record::tint);
        f.Add("where", &Record::where);
        f.Add("inner", &Record::inner);
        f.Add("runtimeOnly", &Record::runtimeOnly).NonSerialized();
    }
};

TEST(ContentJson, WritesMembersCompactInDeclarationOrder) {
    Record r;
    r.items = {{2, "y"}};
    r.mood = Mood::Loud;
    // The whole text is compared, so spacing and number style count too. Whole floats keep a
    // fraction (1.0, not 1), an empty optional is written as null, and an enum is written as its
    // number.
    EXPECT_EQ(engine::ToJson(r),
              R"({"b":1,"a":0.5,"flag":false,"mood":3,"items":[{"count":2,"label":"y"}],"maybe":null,)"
              R"("tint":{"r":1.0,"g":0.5,"b":0.25,"a":1.0},"where":{"x":1.0,"y":2.0,"z":3.0},)"
              R"("inner":{"count":1,"label":"x"}})");
}

TEST(ContentJson, ReadOverwritesOnlyPresentMembersAndIgnoresUnknown) {
    Record r;
    // Values other than the defaults are set first. Had the read reset absent members, a would be
    // 0.5 and the label "x", and the checks below would catch it.
    r.a = 0.75f;
    r.inner.label = "keep";
    std::string error;
    // The nested object is merged, not replaced: it names count alone, so the label already in
    // inner has to survive. The unknown zzz holds an array, so a whole value must be skipped, not
    // just a single token.
    ASSERT_TRUE(Take(engine::FromJsonOverwrite(R"({"b":5,"zzz":[1,2],"inner":{"count":9}})", r), error)) << error;
    EXPECT_EQ(r.b, 5);
    EXPECT_EQ(r.a, 0.75f);
    EXPECT_EQ(r.inner.count, 9);
    EXPECT_EQ(r.inner.label, "keep");
    // One successful read runs the hook once, however many members the text names.
    EXPECT_EQ(r.afterReads, 1);

    // A text naming only b leaves every other member exactly as it was.
    Record before;
    // The vector and the optional are filled before the copy is made, since dropping their
    // contents would go unseen if they were empty to begin with.
    before.items = {{2, "y"}};
    before.maybe = 3;
    Record after = before;
    ASSERT_TRUE(Take(engine::FromJsonOverwrite(R"({"b":5})", after), error)) << error;
    before.b = 5;
    // Comparing through text covers the serialised members at once and leaves out afterReads,
    // which is 1 in the record that was read and 0 in the other.
    EXPECT_EQ(engine::ToJson(after), engine::ToJson(before));
}

TEST(ContentJson, MembersReadTheSameInAnyOrder) {
    std::string error;
    Record inOrder;
    ASSERT_TRUE(Take(engine::FromJsonOverwrite(R"({"b":5,"a":0.25,"flag":true,"mood":3,"inner":{"count":2,"label":"y"}})",
                                               inOrder),
                     error))
        << error;
    // Reversed, with unknown members between and around the known ones.
    Record shuffled;
    // Here b comes last although it is declared first, and the members of inner are swapped as
    // well, so a reader that only searched forward from the last matched field would miss some of
    // them.
    ASSERT_TRUE(Take(engine::FromJsonOverwrite(R"({"zz":1,"inner":{"label":"y","count":2},"mood":3,"b2":0,)"
                                               R"("flag":true,"a":0.25,"q":[],"b":5})",
                                               shuffled),
                     error))
        << error;
    EXPECT_EQ(engine::ToJson(shuffled), engine::ToJson(inOrder));
    EXPECT_EQ(shuffled.b, 5);
    EXPECT_EQ(shuffled.inner.label, "y");
}

// The expected messages give the path to the bad value, built from member names and array indexes:
// the second element's count is 'items[1].count'. Problems with the document as a whole carry no
// path.
TEST(ContentJson, FailedReadNamesTheMemberAndLeavesObjectUnchanged) {
    struct Case {
        const char* text;
        const char* error;
    };
    // In the second case b has the valid value 2 and items[0] is valid before items[1].count
    // fails, so the checks below need those earlier values undone. 4294967296 is 2^32, which would
    // become 0 if cut to 32 bits. 1e39 fits a double but is above the largest float, about 3.4e38.
    const Case cases[] = {
        {R"({"b":"five"})", "'b': expected an integer, found string"},
        {R"({"b":2,"items":[{"count":1},{"count":true}]})", "'items[1].count': expected an integer, found boolean"},
        {R"({"b":4294967296})", "'b': integer out of range"},
        {R"({"tint":{"r":"red"}})", "'tint.r': expected a number, found string"},
        {R"({"a":1e39})", "'a': number out of range"},
        {R"([1])", "expected an object, found array"},
        {R"({"b":)", "not valid JSON"},
    };
    for (const auto& c : cases) {
        Record r;
        std::string error;
        EXPECT_FALSE(Take(engine::FromJsonOverwrite(c.text, r), error)) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
        EXPECT_EQ(r.b, 1) << c.text;
        EXPECT_TRUE(r.items.empty()) << c.text;
    }
}

TEST(ContentJson, TextsWithANulByteOrNestedTooDeeplyAreRefusedBeforeAnyTreeIsBuilt) {
    // The brackets sit inside an object, so the text is one level deeper than the argument:
    // nested(2) gives {"a":[[]],"b":0}, which has three levels.
    auto nested = [](int depth) {
        return R"({"a":)" + std::string(depth, '[') + std::string(depth, ']') + R"(,"b":0})";
    };
    struct Case {
        // A std::string, not a const char*, because some cases hold a NUL byte, and a C string
        // would lose everything from that byte on.
        std::string text;
        engine::ErrorCode error;
    };
    // The two cases around MaxJsonDepth fix the bound exactly: MaxJsonDepth - 1 brackets plus the
    // object reach it and are accepted, while one more bracket is refused.
    const Case cases[] = {
        // The parser alone would stop at the NUL and accept what came before.
        {std::string(R"({"ints":{"a":1}})") + std::string(1, '\0') + "garbage", engine::ErrorCode::BadData},
        {std::string(R"({"s":"a)") + std::string(1, '\0') + R"("})", engine::ErrorCode::BadData},
        // Copying such a tree recursed once per level and overflowed the stack.
        {nested(100000), engine::ErrorCode::OutOfRange},
        {nested(engine::MaxJsonDepth), engine::ErrorCode::OutOfRange},  // one more for the outer object
        {nested(engine::MaxJsonDepth - 1), engine::ErrorCode::None},
        // Brackets in strings, escaped quotes included, are not nesting.
        {R"({"s":"\")" + std::string(100000, '[') + R"("})", engine::ErrorCode::None},
    };
    for (const auto& c : cases) {
        // The label is cut to 30 characters because some of these texts run to 100000 brackets or
        // more.
        SCOPED_TRACE(c.text.substr(0, 30));
        auto parsed = engine::ParseJson(c.text);
        EXPECT_EQ(parsed.status.error, c.error) << parsed.status.message;
        // A refused text must leave a null value behind, so no half-built tree can reach a caller.
        if (!parsed) {
            EXPECT_TRUE(parsed.value.is_null());
        }
    }
    // Every reader of text goes through it.
    Record r;
    EXPECT_EQ(engine::FromJsonOverwrite(nested(100000), r).error, engine::ErrorCode::OutOfRange);
    EXPECT_FALSE(engine::ReadAssetJson(nested(100000), *engine::TypeRegistry::Of<engine::TextAsset>()));
}

TEST(ContentJson, RecordsAndAssetFilesNestedTooDeeplyAreRefusedWithTheBound) {
    // The argument is the number of levels the test wraps around the value, here the record's own
    // braces.
    for (const auto& c : engine::testing::DeepJsonCases(1)) {
        SCOPED_TRACE(c.label);
        Record r;
        // No field is called deep, so this also shows that depth counts inside values the reader
        // skips. b follows it: 2 proves that reading went on past the deep value, and 1 that a
        // refusal left the record alone.
        const engine::Status read = engine::FromJsonOverwrite(R"({"deep":)" + c.value + R"(,"b":2})", r);
        EXPECT_EQ(read.Ok(), c.accepted) << read.message;
        EXPECT_EQ(r.b, c.accepted ? 2 : 1);
        if (!c.accepted) {
            EXPECT_EQ(read.error, engine::ErrorCode::OutOfRange);
            EXPECT_EQ(read.message, engine::testing::DeepJsonRefusal());
        }
    }
    // In an asset's data, two levels in: the large ones are tried in place first.
    for (const auto& c : engine::testing::DeepJsonCases(2)) {
        SCOPED_TRACE(c.label);
        auto read = engine::ReadAssetJson(R"({"type":"engine::TextAsset","name":"T","data":{"deep":)" + c.value +
                                              R"(,"text":"x"}})",
                                          *engine::TypeRegistry::Of<engine::TextAsset>());
        // This has to stop the test on a mismatch, because the accepted branch below dereferences
        // the value.
        ASSERT_EQ(read.Ok(), c.accepted) << read.status.message;
        if (c.accepted) {
            EXPECT_EQ(static_cast<engine::TextAsset&>(*read.value).GetText(), "x");
        } else {
            EXPECT_EQ(read.status.message, "asset file: " + engine::testing::DeepJsonRefusal());
        }
    }
}

// Kinds, values and key order, all the way down.
void ExpectSameTree(const engine::Json& a, const engine::Json& b, const std::string& path) {
    // Kinds are compared before values because the JSON library's == treats 1 and 1.0 as equal.
    // Without this check an integer read as a float would pass.
    ASSERT_EQ(a.type(), b.type()) << path;
    // Equal sizes are what let the loops below walk both trees while testing the end of just one.
    ASSERT_EQ(a.size(), b.size()) << path;
    if (a.is_object()) {
        auto ia = a.begin();
        // Walking both objects in step, instead of looking keys up, makes a difference in key
        // order a failure.
        for (auto ib = b.begin(); ib != b.end(); ++ia, ++ib) {
            ASSERT_EQ(ia.key(), ib.key()) << path;
            ExpectSameTree(ia.value(), ib.value(), path + "." + ia.key());
        }
    } else if (a.is_array()) {
        for (std::size_t i = 0; i < a.size(); ++i) ExpectSameTree(a[i], b[i], path + "[" + std::to_string(i) + "]");
    } else {
        ASSERT_EQ(a, b) << path;
    }
}

TEST(ContentJson, LargeTextsReadAsTheGeneralParserReadsThem) {
    std::string text = R"({"notes":[)";
    // The loop stops at a byte size, not at a number of notes, so the text stays long enough if
    // the shape of a note changes.
    for (int i = 0; text.size() < 80 * 1024; ++i) {
        if (i > 0) text += ",";
        // Each note has time twice, first i * 0.25 and later 1e-3, to exercise repeated keys. The
        // column runs from -2 to 2, so negative integers occur as well.
        text += R"({"time":)" + std::to_string(i * 0.25) + R"(,"type":)" + std::to_string(i % 13) +
                R"(,"column":)" + std::to_string(i % 5 - 2) + R"(,"time":1e-3,"e":[],"o":{}})";
    }
    text += R"(],"s":"caf\u00e9 \"q\" \ud83c\udfb5","big":18446744073709551615,"neg":-9223372036854775808,)"
            R"("f":-0.5,"t":true,"n":null,"x":1.7976931348623157e308})";
    ASSERT_GE(text.size(), 64u * 1024u);
    std::string error;
    const engine::Json fast = Take(engine::ParseJson(text), error);
    ASSERT_TRUE(error.empty()) << error;
    // Parsing directly with the library gives a reference result that does not pass through
    // ParseJson.
    const engine::Json general = engine::Json::parse(text);
    ExpectSameTree(fast, general, "$");
    // A repeated key keeps its first place and its last value.
    EXPECT_DOUBLE_EQ(fast["notes"][0]["time"].get<double>(), 1e-3);

    // What the fast parser cannot hold (a number past 64 bits, say) is still read as before.
    const std::string huge = text.substr(0, text.size() - 1) + R"(,"huge":123456789012345678901234567890})";
    // The general parser falls back to a double for an integer this long, so the comparison
    // expects a float kind here, not an error.
    ExpectSameTree(Take(engine::ParseJson(huge), error), engine::Json::parse(huge), "$");
    // And what neither accepts is refused.
    EXPECT_EQ(engine::ParseJson(text.substr(0, text.size() - 2)).status.error, engine::ErrorCode::BadData);
    // Here the text before the NUL is complete and valid, so the refusal can come from nothing but
    // the extra byte.
    EXPECT_EQ(engine::ParseJson(text + std::string(1, '\0')).status.error, engine::ErrorCode::BadData);
    EXPECT_EQ(engine::ParseJson(text + std::string(1, '\0') + "{}").status.error, engine::ErrorCode::BadData);
    // text.substr(1) drops the opening brace, so the new member is joined to the front of the same
    // large object. The NUL then sits near the start while the text stays long.
    const std::string withNul = R"({"s":"a)" + std::string(1, '\0') + R"(",)" + text.substr(1);
    EXPECT_EQ(engine::ParseJson(withNul).status.error, engine::ErrorCode::BadData);
    // 1500 brackets plus the object make 1501 levels and must be accepted, while 3001 levels are
    // refused below. MaxJsonDepth therefore has to stay within 1501 to 3000 for both checks to
    // hold.
    const std::string deep = R"({"deep":)" + std::string(1500, '[') + std::string(1500, ']') + "," + text.substr(1);
    ExpectSameTree(Take(engine::ParseJson(deep), error), engine::Json::parse(deep), "$");
    const std::string tooDeep = R"({"deep":)" + std::string(3000, '[') + std::string(3000, ']') + "," + text.substr(1);
    EXPECT_EQ(engine::ParseJson(tooDeep).status.error, engine::ErrorCode::OutOfRange);
}

TEST(ContentJson, WholeFloatsReadAsIntegersOnlyWithinRange) {
    std::int64_t wide = 5;
    std::string error;
    // 2^63 is one more than the largest int64 and is exact as a double, so a range test that first
    // rounds the maximum to a double would let it through. Converting it would be undefined
    // behaviour in C++.
    EXPECT_FALSE(Take(engine::FromJsonOverwrite("9223372036854775808.0", wide), error));
    EXPECT_EQ(wide, 5);
    // -2^63 is exactly the smallest int64, so the lower end is included although the upper one is
    // not.
    EXPECT_TRUE(Take(engine::FromJsonOverwrite("-9223372036854775808.0", wide), error));
    EXPECT_EQ(wide, std::numeric_limits<std::int64_t>::min());
    std::uint64_t unsignedWide = 5;
    // The same edge for the unsigned type: 2^64 is one past its maximum. The next line adds a
    // negative whole number, which must be refused, not wrapped.
    EXPECT_FALSE(Take(engine::FromJsonOverwrite("18446744073709551616.0", unsignedWide), error));
    EXPECT_FALSE(Take(engine::FromJsonOverwrite("-1.0", unsignedWide), error));
    EXPECT_EQ(unsignedWide, 5u);
    EXPECT_TRUE(Take(engine::FromJsonOverwrite("4.0", unsignedWide), error));
    EXPECT_EQ(unsignedWide, 4u);
}

TEST(ContentJson, AnOversizedInstanceIdNeverWrapsOntoALiveObject) {
    engine::TextAsset asset("a", "x");
    // Kept as long long so that adding or subtracting 2^32 below cannot overflow, whatever the id
    // is.
    const long long id = asset.GetInstanceID();
    auto reference = [](long long value) { return R"({"instanceID":)" + std::to_string(value) + "}"; };
    engine::Handle<engine::TextAsset> found;
    std::string error;
    // The plain id has to resolve first. Otherwise the refusals below could merely mean that
    // references in this form are not read at all.
    ASSERT_TRUE(Take(engine::FromJsonOverwrite(reference(id), found), error)) << error;
    EXPECT_EQ(found.Get(), &asset);
    // Moving an id by 2^32 keeps its low 32 bits. If the id were 5, 4294967301 cut to 32 bits
    // would be 5 again and would find the live asset.
    for (long long wrapped : {id + (1LL << 32), id - (1LL << 32)}) {
        engine::Handle<engine::TextAsset> other;
        EXPECT_FALSE(Take(engine::FromJsonOverwrite(reference(wrapped), other), error)) << wrapped;
        EXPECT_EQ(other.Get(), nullptr) << wrapped;
    }
}

TEST(ContentJson, FloatsRoundTripExactly) {
    // The list covers rounding (16777217 is 2^24 + 1, which a float stores as 16777216), the
    // smallest normal and denormal values, and negative zero. Infinities and NaN have no JSON
    // number but must come back as well.
    const float values[] = {0.1f, 1.0f / 3.0f, 16777217.0f, std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::max(), -0.0f, std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity(),
                            std::numeric_limits<float>::quiet_NaN()};
    for (float v : values) {
        Record r;
        r.a = v;
        Record back;
        std::string error;
        ASSERT_TRUE(Take(engine::FromJsonOverwrite(engine::ToJson(r), back), error)) << error;
        // Bytes are compared because == would accept 0.0 for -0.0. NaN is let through on isnan
        // alone, so its sign and payload bits may change.
        EXPECT_EQ(std::memcmp(&v, &back.a, sizeof v) == 0 || (std::isnan(v) && std::isnan(back.a)), true) << v;
    }
    Record r;
    r.a = 0.1f;
    // Widened to a double, 0.1f is 0.10000000149..., so this requires the writer to use the
    // shortest text that still reads back as the same float.
    EXPECT_NE(engine::ToJson(r).find(R"("a":0.1,)"), std::string::npos);
}

TEST(ContentJson, FieldsAreReachableByNameWithExactType) {
    Record r;
    ASSERT_NE(engine::FieldPointer<int>(r, "b"), nullptr);
    *engine::FieldPointer<int>(r, "b") = 42;
    EXPECT_EQ(r.b, 42);
    // The type asked for must match the member's exactly. A mismatch gives null, as an unknown
    // name does, so an int is not handed out as a float.
    EXPECT_EQ(engine::FieldPointer<float>(r, "b"), nullptr);
    EXPECT_EQ(engine::FieldPointer<int>(r, "missing"), nullptr);
    const auto* a = engine::FieldsOf<Record>().Find("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetAttribute<engine::TooltipAttribute>()->tooltip, "alpha");
    EXPECT_EQ(a->GetAttribute<engine::RangeAttribute>()->max, 1.0f);
    EXPECT_EQ(engine::ToJson(r).find("runtimeOnly"), std::string::npos);
}

// It has no operator==, so values inside containers can be compared only through the fields
// described here.
struct Plain {
    int v = 0;
    static void DescribeFields(engine::FieldList<Plain>& f) { f.Add("v", &Plain::v); }
};
struct Holder {
    std::vector<Plain> list;
    std::optional<Plain> maybe;
    static void DescribeFields(engine::FieldList<Holder>& f) {
        f.Add("list", &Holder::list);
        f.Add("maybe", &Holder::maybe);
    }
};

TEST(ContentJson, SnapshotCopyAndCompareLookThroughContainers) {
    Holder a;
    a.list = {{1}, {2}};
    a.maybe = Plain{3};
    Holder b;
    const auto& fields = engine::FieldsOf<Holder>();
    // ValuesEqual takes the addresses of the two holders, not of the members; the field finds its
    // own member in each.
    EXPECT_FALSE(fields.Find("list")->ValuesEqual(&a, &b));
    engine::CopyFields(a, b);
    EXPECT_TRUE(fields.Find("list")->ValuesEqual(&a, &b));
    EXPECT_TRUE(fields.Find("maybe")->ValuesEqual(&a, &b));
    // Changing one element of the copy makes the lists {1}, {2} and {1}, {5}. They have the same
    // length, so the difference shows only if the elements' own fields are compared.
    b.list[1].v = 5;
    EXPECT_FALSE(fields.Find("list")->ValuesEqual(&a, &b));
}

struct SettingsBase : engine::Asset {
    int level = 1;
    // Calling Base first puts inherited fields ahead of the type's own, which is why level is
    // written before speed further down.
    static void DescribeFields(engine::FieldList<SettingsBase>& f) {
        f.Base<engine::Asset>();
        f.Add("level", &SettingsBase::level);
    }
};
struct SpeedSettings : SettingsBase {
    float speed = 2.0f;
    static void DescribeFields(engine::FieldList<SpeedSettings>& f) {
        f.Base<SettingsBase>();
        f.Add("speed", &SpeedSettings::speed);
    }
};
// An asset that does not derive from SettingsBase, used to check that being a registered asset is
// not enough where a SettingsBase is expected.
struct Unrelated : engine::Asset {};

// Constructed at namespace scope, in this order and before the test bodies run, so the base is
// entered ahead of the type that names it as its base.
const engine::RegisterType<SettingsBase, engine::Asset> settingsBaseType{"test::SettingsBase"};
const engine::RegisterType<SpeedSettings, SettingsBase> speedSettingsType{"test::SpeedSettings"};
const engine::RegisterType<Unrelated, engine::Asset> unrelatedType{"test::Unrelated"};

TEST(ContentAssetCodec, ReadsAssetOfExpectedTypeAndWritesItBack) {
    std::string error;
    // The expected type is the base while the text names a derived type, and by its simple name.
    // Writing it back gives the full name, with the fields in declared order although speed came
    // first in the text.
    auto asset = Take(engine::ReadAssetJson(R"({"type":"SpeedSettings","name":"Fast","data":{"speed":4.5,"level":3}})", *engine::TypeRegistry::Of<SettingsBase>()), error);
    ASSERT_NE(asset, nullptr) << error;
    auto* speed = dynamic_cast<SpeedSettings*>(asset.get());
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(speed->GetName(), "Fast");
    EXPECT_EQ(speed->speed, 4.5f);
    EXPECT_EQ(speed->level, 3);
    EXPECT_EQ(engine::WriteAssetJson(*speed),
              R"({"type":"test::SpeedSettings","name":"Fast","data":{"level":3,"speed":4.5}})");
}

TEST(ContentAssetCodec, RefusesTypesOutsideTheExpectedKindAndPartialReads) {
    struct Case {
        const char* text;
        const char* error;
    };
    // The cases go from the type to the data: not allowed, unknown, missing, then a bad field. The
    // last one has a valid level before the bad speed, and the result must still be null, not an
    // asset with half its data.
    const Case cases[] = {
        {R"({"type":"test::Unrelated","name":"u","data":{}})", "type 'test::Unrelated' is not allowed here"},
        {R"({"type":"engine::TextAsset","name":"t","data":{}})", "type 'engine::TextAsset' is not allowed here"},
        {R"({"type":"NoSuchType","name":"n","data":{}})", "unknown type 'NoSuchType'"},
        {R"({"name":"n","data":{}})", "asset file has no type"},
        {R"({"type":"test::SpeedSettings","name":"n","data":{"level":1,"speed":"fast"}})",
         "asset 'n' of type 'test::SpeedSettings': 'speed': expected a number, found string"},
    };
    for (const auto& c : cases) {
        std::string error;
        auto asset = Take(engine::ReadAssetJson(c.text, *engine::TypeRegistry::Of<SettingsBase>()), error);
        EXPECT_EQ(asset, nullptr) << c.text;
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(ContentAssetCodec, FailedOverwriteOfAnAssetPutsItBack) {
    SpeedSettings settings;
    settings.level = 2;
    std::string error;
    // level is valid and comes first, so 9 may already be stored when speed fails. Finding 2
    // afterwards shows the old value was put back.
    EXPECT_FALSE(Take(engine::FromJsonOverwrite(R"({"level":9,"speed":"fast"})", settings), error));
    EXPECT_EQ(error, "'speed': expected a number, found string");
    EXPECT_EQ(settings.level, 2);
    EXPECT_EQ(settings.speed, 2.0f);
}

TEST(ContentAssetCodec, ObjectsReadAndWriteByTheirDynamicType) {
    SpeedSettings settings;
    settings.level = 2;
    engine::Object& object = settings;
    // The static type here is Object, so seeing level and speed in the text proves that the fields
    // were looked up by the object's real type.
    EXPECT_EQ(engine::ObjectToJson(object), R"({"level":2,"speed":2.0})");
    std::string error;
    ASSERT_TRUE(Take(engine::ObjectFromJsonOverwrite(object, R"({"speed":3})"), error)) << error;
    EXPECT_EQ(settings.speed, 3.0f);
    EXPECT_FALSE(Take(engine::ObjectFromJsonOverwrite(object, R"({"level":5,"speed":[]})"), error));
    EXPECT_EQ(settings.level, 2);
    engine::Object bare;  // registered, with no fields
    EXPECT_EQ(engine::ObjectToJson(bare), "{}");
}

TEST(ContentTypeRegistry, FindsByFullAndSimpleNameAndKnowsBases) {
    const auto* speed = engine::TypeRegistry::Find("test::SpeedSettings");
    ASSERT_NE(speed, nullptr);
    // The same pointer is expected, not just an equal description, so types can be compared by
    // address as the tests below do.
    EXPECT_EQ(engine::TypeRegistry::Find("SpeedSettings"), speed);
    EXPECT_EQ(speed->SimpleName(), "SpeedSettings");
    EXPECT_TRUE(speed->IsA<engine::Asset>());
    EXPECT_TRUE(speed->IsA<engine::Object>());
    EXPECT_FALSE(speed->IsA<Unrelated>());
    std::string error;
    auto made = Take(engine::CreateAsset("test::SpeedSettings"), error);
    ASSERT_NE(made, nullptr) << error;
    EXPECT_EQ(made->GetAssetType(), speed);
    // Being registered does not make a type creatable as an asset: engine::Object is known to the
    // registry but is not derived from Asset.
    EXPECT_EQ(Take(engine::CreateAsset("engine::Object"), error), nullptr);
    EXPECT_EQ(error, "type 'engine::Object' is not an asset type");
}

// A base outside the asset classes. The virtual destructor lets an owning pointer to Shape destroy
// the derived object, and makes the dynamic_cast in the test possible.
struct Shape {
    virtual ~Shape() = default;
    int sides = 0;
    static void DescribeFields(engine::FieldList<Shape>& f) { f.Add("sides", &Shape::sides); }
};
// live rises on construction and falls on destruction, so an object built for a failed read and
// not destroyed leaves it too high.
struct Square : Shape {
    static inline int live = 0;
    Square() { ++live; }
    ~Square() override { --live; }
};
// built is never lowered, so even a Circle that was created and at once destroyed would show.
struct Circle : Shape {
    static inline int built = 0;
    Circle() { ++built; }
};
const engine::RegisterType<Shape> shapeType{"test::Shape"};
const engine::RegisterType<Square, Shape> squareType{"test::Square"};
const engine::RegisterType<Circle, Shape> circleType{"test::Circle"};

TEST(ContentJson, TypedReaderBuildsOnlyAllowedTypesAndNeverKeepsAPartialObject) {
    const engine::TypeAllowList allowed = engine::TypeAllowList().Allow<Square>();
    std::string error;
    auto square = Take(engine::CreateFromJson<Shape>("Square", engine::Json::parse(R"({"sides":4})"), allowed), error);
    ASSERT_NE(square, nullptr) << error;
    EXPECT_EQ(square->sides, 4);
    EXPECT_NE(dynamic_cast<Square*>(square.get()), nullptr);

    // Taken while the first square is still alive, so the count is compared with this value and
    // not with zero.
    const int liveBefore = Square::live;
    // Circle is registered and is a Shape, so the allow list alone keeps it out. The count of
    // built circles then shows that the refusal came before construction.
    EXPECT_EQ(Take(engine::CreateFromJson<Shape>("test::Circle", engine::Json::object(), allowed), error), nullptr);
    EXPECT_EQ(error, "type 'test::Circle' is not allowed here");
    EXPECT_EQ(Circle::built, 0);
    EXPECT_EQ(Take(engine::CreateFromJson<Shape>("Square", engine::Json::parse(R"({"sides":"four"})"), allowed), error),
              nullptr);
    EXPECT_EQ(error, "'sides': expected an integer, found string");
    EXPECT_EQ(Square::live, liveBefore);
}

} // namespace

// An explicit specialisation must be declared in a namespace that encloses the template, so the
// unnamed namespace is closed before it and opened again after it.
template <>
struct engine::EnumNames<Mood> {
    static constexpr engine::EnumEntry<Mood> table[] = {{Mood::Calm, "Calm"}, {Mood::Loud, "Loud"}};
};

namespace {
TEST(ContentJson, EnumNameTables) {
    EXPECT_EQ(engine::EnumToName(Mood::Loud), "Loud");
    Mood mood = Mood::Calm;
    EXPECT_TRUE(engine::EnumFromName("Loud", mood));
    EXPECT_EQ(mood, Mood::Loud);
    // A name missing from the table is reported through the return value.
    EXPECT_FALSE(engine::EnumFromName("Quiet", mood));
    // Mood has a fixed underlying type, so 9 is a valid value even though no enumerator has it.
    // With no entry in the table, its name is empty.
    EXPECT_EQ(engine::EnumToName(static_cast<Mood>(9)), "");
}
} // namespace
