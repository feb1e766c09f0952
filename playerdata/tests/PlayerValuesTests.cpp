// Tests of player values: reads from the preferred provider, writes to all, defaults and removal.
#include <cstdlib>
#include <ctime>
#include <limits>
#include <tuple>

#include "playerdata/ColorValueWrapper.h"
#include "playerdata/PlayerServiceSeams.h"
#include "playerdata/PlayerValueHelper.h"
#include "playerdata/tests/Fixture.h"
#include "engine/testing/TestFiles.h"

namespace vurn::testing {
namespace {

using Manager = PlayerServiceManager;

TEST_F(PlayerServicesTest, ValuesReadFromThePreferredProviderAndWriteToAll) {
    auto& manager = Start({Type<Provider<2, 1>>(), Type<Provider<1, 2>>()});
    auto* high = dynamic_cast<TestProvider*>(manager.GetPreferredServiceProvider<ISmallDataService>());
    ASSERT_NE(high, nullptr);
    auto providers = manager.GetProviders<TestProvider>();
    TestProvider* low = providers[0] == high ? providers[1] : providers[0];

    // The 40 goes straight into the non-preferred provider. The preferred one has nothing stored
    // for the key, so the wrapper must read the default 0; a 40 would mean that it fell back to
    // the other provider.
    low->Player("Coins")->Value(40);
    auto coins = manager.GetValue("Coins");
    EXPECT_EQ(coins->Value(), 0);
    coins->Value(12);
    EXPECT_EQ(high->Player("Coins")->value, 12);
    EXPECT_EQ(low->Player("Coins")->value, 12);
    EXPECT_EQ(manager.GetValue("Coins"), coins);

    manager.GetStringValue("Name")->Value("Ada");
    EXPECT_EQ(low->String("Name")->value, "Ada");
    manager.GetDeviceSpecificValue("Volume")->Value(80);
    EXPECT_EQ(low->Device("Volume")->value, 80);

    // Large texts are the preferred big-data service's own values.
    manager.GetLargeStringOrJson("Track_Stats")->Value("{}");
    EXPECT_EQ(high->large.at("Track_Stats")->value, "{}");
    EXPECT_FALSE(low->HasJsonValueForKey("Track_Stats"));

    // A service registered later is written to by the existing wrappers as well.
    TestProvider extra(0, "Extra");
    // The manager gets a plain pointer to a local object, so the deregistration at the end must
    // come before extra goes out of scope.
    manager.RegisterService(&extra);
    manager.GetSmallDataServiceProviders();
    coins->Value(13);
    EXPECT_EQ(extra.Player("Coins")->value, 13);
    EXPECT_EQ(coins->Value(), 13);
    manager.DeregisterService(&extra, false);
}

TEST_F(PlayerServicesTest, DefaultsAreSharedPerKeyAndTheLastOneWins) {
    auto& manager = Start({Type<Provider<1, 1>>(), Type<Provider<0, 2>>()});
    auto value = manager.GetValue("TestDefaultsKey");
    EXPECT_EQ(value->Value(), 0);
    EXPECT_EQ(manager.GetStringValue("TestDefaultsText")->Value(), "");
    IntValueDefaults::AddDefaults({{"TestDefaultsKey", 10}});
    // The value was fetched before this default was added and still reads 10, because TestIntValue
    // asks for Default() on each read until something is stored.
    EXPECT_EQ(value->Value(), 10);
    IntValueDefaults::AddDefaults({{"TestDefaultsKey", 11}});
    EXPECT_EQ(value->Default(), 11);

    value->Value(3);
    // Resetting leaves the default behind as a stored value: both providers end up with stored
    // true and 11 in the field where the 3 was.
    value->ResetData();
    for (TestProvider* provider : manager.GetProviders<TestProvider>()) {
        EXPECT_TRUE(provider->Player("TestDefaultsKey")->stored);
        EXPECT_EQ(provider->Player("TestDefaultsKey")->value, 11);
    }
}

TEST_F(PlayerServicesTest, EmptyKeysGiveNoValueAndRemovingDropsOnlyThatKey) {
    auto& manager = Start({Type<Provider<0, 1>>()});
    auto* provider = manager.GetProviders<TestProvider>()[0];
    EXPECT_EQ(manager.GetValue(""), nullptr);
    EXPECT_EQ(manager.GetDeviceSpecificValue(""), nullptr);
    EXPECT_EQ(manager.GetStringValue(""), nullptr);
    EXPECT_FALSE(manager.HasPlayerValueForKey(""));
    EXPECT_FALSE(provider->HasPlayerValueForKey(""));
    EXPECT_EQ(PlayerValueHelper::GetValue(manager.GetValue("").get(), 4), 4);

    manager.GetDeviceSpecificValue("A");
    manager.GetDeviceSpecificValue("B");
    manager.RemoveDeviceValue("A");
    EXPECT_FALSE(manager.HasDeviceValueForKey("A"));
    EXPECT_TRUE(manager.HasDeviceValueForKey("B"));
    // Device("A") must still find the old object in the provider's map. Had the entry been erased,
    // this call would create a new value with removed false, so the manager has to notify the
    // value and leave the provider's entry in place.
    EXPECT_TRUE(provider->Device("A")->removed);
    EXPECT_FALSE(provider->Device("B")->removed);
}

TEST_F(PlayerServicesTest, AddingStopsAtTheEndsOfTheIntRange) {
    auto& manager = Start({Type<Provider<0, 1>>()});
    auto value = manager.GetValue("Coins");
    constexpr int top = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::min();
    // From top - 1 only 1 of the 5 fits, so the sum must stop at top; added in plain int it would
    // overflow, which is undefined in C++. The second case mirrors this at the bottom, and 3 + 4
    // shows that sums in range stay exact.
    const std::tuple<int, int, int> cases[] = {{top - 1, 5, top}, {bottom + 1, -5, bottom}, {3, 4, 7}};
    for (auto [start, add, expected] : cases) {
        value->Value(start);
        PlayerValueHelper::AddValue(value.get(), add);
        EXPECT_EQ(value->Value(), expected) << start << " + " << add;
    }
    value->Value(top);
    // With limits of 0 and 100 the result is brought into that range, although the start value was
    // far above it.
    PlayerValueHelper::AddValue(value.get(), 1, 0, 100);
    EXPECT_EQ(value->Value(), 100);
}

TEST_F(PlayerServicesTest, ChangeEventIsRaisedForPlayerValuesOnly) {
    auto& manager = Start({Type<Provider<0, 1>>()});
    int raised = 0;
    // The event is static and the handler captures a local by reference, so it has to be
    // unsubscribed before the test returns.
    auto token = Manager::OnAnySmallPlayerValueChanged().Subscribe([&](ISmallPlayerValue*) { ++raised; });
    Manager::SmallDataValueChanged(dynamic_cast<ISmallDataValue*>(manager.GetDeviceSpecificValue("D").get()));
    EXPECT_EQ(raised, 0);
    Manager::SmallDataValueChanged(dynamic_cast<ISmallDataValue*>(manager.GetValue("P").get()));
    Manager::SmallDataValueChanged(dynamic_cast<ISmallDataValue*>(manager.GetStringValue("S").get()));
    EXPECT_EQ(raised, 2);
    Manager::OnAnySmallPlayerValueChanged().Unsubscribe(token);
}

TEST_F(PlayerServicesTest, ColourPacksTruncatedHslIntoItsInt) {
    auto& manager = Start({Type<Provider<0, 1>>()});
    auto colour = manager.GetColorValueWrapper("TestColour");
    colour->Hue(0.5f);
    colour->Saturation(1.0f);
    colour->Lightness(0.5f);
    // As unsigned, the number is shifted right with zeros coming in, even when the hue sets the
    // sign bit. Hue takes the upper 16 bits, saturation and lightness 8 each: 0.5 * 65535 =
    // 32767.5 is cut to 32767, and 0.5 * 255 = 127.5 to 127.
    const auto packed = static_cast<unsigned>(manager.GetValue("TestColour")->Value());
    EXPECT_EQ(packed >> 16, 32767u);
    EXPECT_EQ((packed >> 8) & 0xFFu, 255u);
    EXPECT_EQ(packed & 0xFFu, 127u);
    EXPECT_EQ(manager.GetColorValueWrapper(manager.GetValue("TestColour").get()), colour);

    // The second note colour's default: hue 2/3 at full saturation, half lightness.
    IntValueDefaults::AddDefaults({{"TestNoteHueB", -1431634049}});
    // The default is 0xAAAAFF7F read as a signed int: hue 43690 of 65535, saturation 255,
    // lightness 127. Writing the hue 2/3 again must give 43690 and so the same int.
    auto note = manager.GetColorValueWrapper("TestNoteHueB");
    EXPECT_EQ(manager.GetValue("TestNoteHueB")->Value(), -1431634049);
    EXPECT_NEAR(note->Hue(), 2.0f / 3.0f, 1e-4f);
    note->Hue(0.1f);
    note->ResetDefault();
    EXPECT_EQ(manager.GetValue("TestNoteHueB")->Value(), -1431634049);
    note->Hue(2.0f / 3.0f);
    EXPECT_EQ(manager.GetValue("TestNoteHueB")->Value(), -1431634049);
}

// Central European rules, given inline so the test needs no zone files.
class LocalZone {
public:
    explicit LocalZone(const char* zone) : setting(std::in_place, "TZ", zone) { tzset(); }
    ~LocalZone() {
        // The override has to end before tzset runs. Left to the member's own destruction it would
        // end after this body, and tzset would pick up the test zone once more.
        setting.reset();
        tzset();
    }

private:
    std::optional<engine::testing::ScopedEnv> setting;
};

TEST_F(PlayerServicesTest, DatesKeepTheirLocalWallTimeAcrossDaylightSavingChanges) {
    // One hour ahead of UTC in winter and two in summer, changing on the last Sundays of March and
    // October. The object must outlive the conversions below.
    LocalZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
    auto& manager = Start({Type<Provider<0, 1>>()});
    struct Case {
        DateTime local;
        DateTime utc;
    };
    // The last two pairs are two hours apart on the clock but one hour apart in UTC, since the
    // hour from 02:00 to 03:00 is skipped that night.
    const Case cases[] = {
        {DateTime::FromParts(2024, 7, 1, 12, 0, 0, DateTimeKind::Local), DateTime::FromParts(2024, 7, 1, 10, 0, 0)},
        {DateTime::FromParts(2024, 12, 1, 12, 0, 0, DateTimeKind::Local), DateTime::FromParts(2024, 12, 1, 11, 0, 0)},
        // Either side of the spring change.
        {DateTime::FromParts(2024, 3, 31, 1, 30, 0, DateTimeKind::Local), DateTime::FromParts(2024, 3, 31, 0, 30, 0)},
        {DateTime::FromParts(2024, 3, 31, 3, 30, 0, DateTimeKind::Local), DateTime::FromParts(2024, 3, 31, 1, 30, 0)},
    };
    for (const auto& c : cases) {
        const std::int64_t binary = c.local.ToBinary();
        // The top bit marks a local time and makes the number negative; the low 62 bits hold the
        // UTC ticks, which the mask picks out.
        EXPECT_LT(binary, 0);
        EXPECT_EQ(binary & 0x3FFFFFFFFFFFFFFFLL, c.utc.ticks);

        auto date = manager.GetDateValue("TestDate");
        date->Value(c.local);
        EXPECT_EQ(manager.GetStringValue("TestDate")->Value(), std::to_string(binary));
        // A fresh read parses the stored text again.
        static_cast<Manager::TimeDateValueFromStringWrapper&>(*date).Key("TestDate");
        EXPECT_EQ(date->Value().ticks, c.local.ticks);
        EXPECT_EQ(date->Value().kind, DateTimeKind::Local);
    }
}

TEST_F(PlayerServicesTest, DateWithoutAValidTextIsTheZeroDate) {
    auto& manager = Start({Type<Provider<0, 1>>()});
    const DateTime now = DateTime::FromParts(2026, 12, 26, 11, 0, 0, DateTimeKind::Local);
    struct FixedClock : ITamperResistantClock {
        DateTime TamperResistantLocalNow() override { return now; }
        DateTime now;
    };
    auto clock = std::make_shared<FixedClock>();
    clock->now = now;
    engine::ProcessInstance<ITamperResistantClock>::Install(clock);
    Step();
    // "12abc" starts with digits, so a parser that stops at the first letter would accept it as
    // 12; the whole text has to be a number.
    for (const char* text : {"", "12abc", "not a date"}) {
        manager.GetStringValue("TestBadDate")->Value(text);
        auto date = manager.GetDateValue("TestBadDate");
        static_cast<Manager::TimeDateValueFromStringWrapper&>(*date).Key("TestBadDate");
        EXPECT_FALSE(date->HasBeenSet()) << text;
        EXPECT_EQ(date->Value().ticks, 0);
        EXPECT_EQ(date->TimeSince().count(), now.ticks);
        // The text is left as it was.
        EXPECT_EQ(manager.GetStringValue("TestBadDate")->Value(), text);
    }
    // The clock was installed for the whole process. A failed EXPECT doesn't end the test, so this
    // line is still reached then.
    engine::ProcessInstance<ITamperResistantClock>::Clear();
}

} // namespace
} // namespace vurn::testing
