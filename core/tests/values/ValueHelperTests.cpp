// Tests of the value helpers: lazy construction, enum names and assign-if-different setters.
#include "core/counters/ChangeCounters.h"
#include "core/values/ConstructorUtils.h"
#include "core/values/EnumUtils.h"
#include "core/values/Utils.h"
#include "core/values/ValueThatResets.h"

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

namespace vurn {
enum class Spread { Low = -3, Mid = 0, High = 7 };
enum class Nothing {};
} // namespace vurn

template <>
struct engine::EnumNames<vurn::Spread> {
    using Spread = vurn::Spread;
    static constexpr EnumEntry<Spread> table[] = {{Spread::Low, "Low"}, {Spread::Mid, "Mid"}, {Spread::High, "High"}};
};
template <>
struct engine::EnumNames<vurn::Nothing> {
    static constexpr std::array<EnumEntry<vurn::Nothing>, 0> table{};
};

namespace {
using namespace vurn;

struct Probe : engine::Object {};

TEST(EnumUtils, ParsesNamesAndNumbersWithDefaults) {
    struct Case {
        const char* text;
        bool parses;
        Spread value;
    };
    const Case cases[] = {
        {"High", true, Spread::High},  {"high", false, Spread::Mid}, {"Nope", false, Spread::Mid},
        {"", false, Spread::Mid},      {"-3", true, Spread::Low},    {"+7", true, Spread::High},
        {"42", true, Spread{42}},      {"4x", false, Spread::Mid},   {"+-3", false, Spread::Mid},
    };
    for (const Case& c : cases) {
        Spread parsed = Spread::High;
        EXPECT_EQ(EnumUtils::GetEnumValueForName(c.text, parsed, Spread::Mid), c.parses) << c.text;
        EXPECT_EQ(parsed, c.value) << c.text;
        EXPECT_EQ(EnumUtils::AsEnum(c.text, Spread::Mid), c.value) << c.text;
    }
    EXPECT_EQ(EnumUtils::GetNameForEnumValue(Spread::Low), "Low");
    EXPECT_FALSE(EnumUtils::GetNameForEnumValue(Spread{5}).has_value());
}

TEST(EnumUtils, MaxValueAndWalk) {
    EXPECT_EQ(EnumUtils::GetMaxValue<Spread>(), 7);
    EXPECT_EQ(EnumUtils::GetMaxValue<Nothing>(), INT32_MIN);
    std::vector<Spread> walked;
    for (Spread s : EnumUtils::GetEnumerator<Spread>()) walked.push_back(s);
    EXPECT_EQ(walked, (std::vector<Spread>{Spread::Low, Spread::Mid, Spread::High}));
}

TEST(ConstructorUtils, NullTestsFollowEngineLiveness) {
    auto probe = std::make_unique<Probe>();
    engine::Handle<Probe> alive(probe.get());
    engine::Handle<Probe> destroyed(alive);
    engine::Handle<Probe> out;
    EXPECT_TRUE(ConstructorUtils::IsNotNull(alive, out));
    EXPECT_EQ(out.Get(), probe.get());
    probe.reset();

    out = alive;
    EXPECT_FALSE(ConstructorUtils::IsNotNull(destroyed, out));
    EXPECT_TRUE(out.IsMissing());
    EXPECT_TRUE(ConstructorUtils::IsNull(destroyed, out));
    EXPECT_TRUE(ConstructorUtils::IsNullObject(destroyed, out));
    // The plain reference test still sees a reference.
    EXPECT_TRUE(ConstructorUtils::IsNotNullClass(destroyed, out));

    std::shared_ptr<std::vector<int>> list, listOut;
    EXPECT_FALSE(ConstructorUtils::IsNotNull(list, listOut));
    list = std::make_shared<std::vector<int>>();
    EXPECT_TRUE(ConstructorUtils::IsNotNull(list, listOut));
    EXPECT_EQ(listOut, list);
}

TEST(ConstructorUtils, CreateWhenMissingKeepsWhatIsHeld) {
    std::shared_ptr<std::vector<int>> shared;
    EXPECT_TRUE(ConstructorUtils::TryCreateIfNull(shared));
    shared->push_back(1);
    EXPECT_FALSE(ConstructorUtils::TryCreateIfNull(shared));
    EXPECT_EQ(&ConstructorUtils::DefaultNewIfNull(shared), shared.get());
    EXPECT_EQ(shared->size(), 1u);
    ConstructorUtils::DefaultNew(shared);
    EXPECT_TRUE(shared->empty());

    std::optional<std::map<int, int>> cache;
    ConstructorUtils::DefaultNewIfNull(cache)[3] = 4;
    EXPECT_EQ(cache->at(3), 4);
    std::unique_ptr<std::vector<int>> owned;
    EXPECT_TRUE(ConstructorUtils::DefaultNewIfNull(owned).empty());
    EXPECT_NE(owned, nullptr);
}

TEST(Utils, SettersReportChanges) {
    int held = 5;
    EXPECT_FALSE(Utils::SetIfGreater(held, 5));
    EXPECT_FALSE(Utils::SetIfGreater(held, 4));
    EXPECT_TRUE(Utils::SetIfGreater(held, 6));
    EXPECT_EQ(held, 6);
    EXPECT_FALSE(Utils::SetIfDifferent(held, 6));
    EXPECT_TRUE(Utils::SetIfDifferent(held, 2));
    bool flag = false;
    EXPECT_TRUE(Utils::SetIfDifferent(flag, true));

    auto a = std::make_shared<std::vector<int>>(1, 9);
    auto b = std::make_shared<std::vector<int>>(1, 9);
    auto ref = a;
    EXPECT_FALSE(Utils::SetIfDifferentClass(ref, a));
    EXPECT_TRUE(Utils::SetIfDifferentClass(ref, b));
    EXPECT_EQ(ref, b);
    std::vector<int> value{1};
    EXPECT_FALSE(Utils::SetIfNotEqual(value, std::vector<int>{1}));
    EXPECT_TRUE(Utils::SetIfNotEqual(value, std::vector<int>{2}));
}

TEST(SmallValues, InstanceIdOneWayBoolAndValueThatResets) {
    auto probe = std::make_unique<Probe>();
    engine::Handle<Probe> handle(probe.get());
    EXPECT_EQ(ObjectUtils::GetInstanceIdOrZero(handle), probe->GetInstanceID());
    probe.reset();
    EXPECT_EQ(ObjectUtils::GetInstanceIdOrZero(handle), 0);

    OneWayBool shown;
    EXPECT_FALSE(shown);
    shown.Set();
    EXPECT_TRUE(shown);

    auto counter = std::make_shared<BasicChangeCounter>();
    counter->ChangeCount(4);
    ValueThatResets<int> cached;
    EXPECT_EQ(cached.Value(), 0);
    cached.SetValue(12, counter);
    EXPECT_EQ(cached.Value(), 12);
    counter->MarkChange();
    EXPECT_EQ(cached.Value(), 0);
    cached.SetValue(13, counter);
    EXPECT_EQ(cached.Value(), 13);
}

} // namespace
