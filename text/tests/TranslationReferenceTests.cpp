// Tests of translation references: resolving lazily, the caches of formatted
// texts, and the stored form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/TranslationReference.h"
#include "engine/content/Json.h"
#include "engine/testing/LogCapture.h"
#include "text/tests/TranslationTestSupport.h"

namespace vurn {
namespace {

using testing::MakeTable;
using L = SupportedLanguage;

// Starts the system with one table of three keys whose texts take one, two and no arguments. The
// tests expect the third column because a started system is in Simplified Chinese.
class TranslationReferenceTest : public testing::TranslationSystemTest {
protected:
    void SetUp() override {
        TranslationSystemTest::SetUp();
        Start({MakeTable(
            {{"Left", "{0} left", "剩 {0}"}, {"Pair", "{0}-{1}", "{0}至{1}"}, {"Plain", "Plain", "普通"}})});
    }

    // Lists the first argument of each cached entry from front to back, which runs from the least
    // to the most recently used. A reference without an integer cache gives an empty list, so the
    // helper cannot tell a missing cache from an empty one.
    static std::vector<int> CachedFirsts(const TranslationReference& reference) {
        std::vector<int> firsts;
        if (const auto* cache = reference.FormattedIntCache())
            for (const auto& entry : *cache) firsts.push_back(entry.parameters.first);
        return firsts;
    }
};

TEST_F(TranslationReferenceTest, TheCacheKeepsTheMostRecentlyUsedTexts) {
    TranslationReference left("Left", false);
    left.FormattedCacheCount(2);
    EXPECT_EQ(left.Formatted(1), "剩 1");
    EXPECT_EQ(left.Formatted(2), "剩 2");
    EXPECT_EQ(left.Formatted(1), "剩 1");
    // The cache is full with two entries. Asking for 1 again made 2 the oldest, so 3 pushes out 2
    // and the order becomes 1, 3.
    EXPECT_EQ(left.Formatted(3), "剩 3");
    EXPECT_EQ(CachedFirsts(left), (std::vector<int>{1, 3}));

    const std::string& first = left.Formatted(3);
    const std::string& second = left.Formatted(3);
    // Equal addresses show that the second call returned the stored text and did not format it
    // again.
    EXPECT_EQ(&first, &second);

    // Cutting the capacity keeps the least recently used entries.
    left.FormattedCacheCount(1);
    EXPECT_EQ(CachedFirsts(left), (std::vector<int>{1}));
}

TEST_F(TranslationReferenceTest, ArgumentCountsAndTypesAreDistinctEntries) {
    engine::testing::LogCapture log;  // one argument is too few for "Pair"
    TranslationReference pair("Pair", false);
    // A text that lacks an argument is shown with its placeholders, and this result is cached like
    // any other, as the size below shows.
    EXPECT_EQ(pair.Formatted(1), "{0}至{1}");
    EXPECT_EQ(pair.Formatted(1, 0), "1至0");
    ASSERT_NE(pair.FormattedIntCache(), nullptr);
    // The number of arguments is part of the entry: 1 alone and 1 with 0 are two entries, so an
    // absent second argument is not mistaken for a zero.
    EXPECT_EQ(pair.FormattedIntCache()->size(), 2u);
    EXPECT_EQ(pair.Formatted("a", "b"), "a至b");
    // A literal and a std::string go to the same cache of texts, which is separate from the one
    // for integers.
    EXPECT_EQ(pair.Formatted(std::string("a")), "{0}至{1}");
    ASSERT_NE(pair.FormattedStringCache(), nullptr);
    EXPECT_EQ(pair.FormattedStringCache()->size(), 2u);
}

TEST_F(TranslationReferenceTest, ALanguageChangeOrANewGenerationFormatsAgain) {
    TranslationReference left("Left", false);
    EXPECT_EQ(left.Formatted(5), "剩 5");
    TranslationSystem::CurrentLanguage(L::English);
    EXPECT_EQ(left.Formatted(5), "5 left");
    // The text of the earlier language is gone and not kept beside the new one, so the cache holds
    // texts of one language at a time.
    EXPECT_EQ(left.FormattedIntCache()->size(), 1u);

    // This writes straight into the English column, past the methods of the table that would move
    // the generation, so the next line raises it by hand.
    Table(0).languages[0].strings[0] = "{0} to go";
    TranslationSystem::RaiseGenerationId();
    EXPECT_EQ(left.Formatted(5), "5 to go");
    // Asking for a given language ignores the current one, here English, and gives the text with
    // its placeholder left in.
    EXPECT_EQ(left.GetTranslationForLanguage(L::ChineseSimplified), "剩 {0}");
}

TEST_F(TranslationReferenceTest, CapacityZeroDropsTheCachesAndFormatsEveryTime) {
    TranslationReference left("Left", false);
    (void)left.Formatted(1);
    (void)left.Formatted("x");
    // Both caches were filled just before, so this shows that zero removes existing caches as well
    // as preventing new ones.
    left.FormattedCacheCount(0);
    EXPECT_EQ(left.FormattedIntCache(), nullptr);
    EXPECT_EQ(left.FormattedStringCache(), nullptr);
    EXPECT_EQ(left.Formatted(4), "剩 4");
    EXPECT_EQ(left.Formatted(5), "剩 5");
    // Formatting after the change still works but must not bring a cache back.
    EXPECT_EQ(left.FormattedIntCache(), nullptr);
}

TEST_F(TranslationReferenceTest, MixedOrOtherArgumentsAreFormattedWithoutACache) {
    TranslationReference pair("Pair", false);
    EXPECT_EQ(pair.Formatted(7, "a"), "7至a");
    // The cache for integers takes exactly int. A long is formatted the same way but leaves no
    // entry.
    EXPECT_EQ(pair.Formatted(7L, 8L), "7至8");
    EXPECT_EQ(pair.Formatted(1.5, true), "1.5至True");
    // Caches are created on demand, so null here shows that none of the three calls above went
    // through one.
    EXPECT_EQ(pair.FormattedIntCache(), nullptr);
    EXPECT_EQ(pair.FormattedStringCache(), nullptr);
    // Through the list form, exact types still take the caches.
    const FormatArgument two[] = {1, 2};
    EXPECT_EQ(pair.Formatted(std::span<const FormatArgument>(two)), "1至2");
    EXPECT_EQ(pair.FormattedIntCache()->size(), 1u);
    // Without arguments the translation comes back as it is, with its placeholders.
    EXPECT_EQ(pair.Formatted(), "{0}至{1}");
}

TEST_F(TranslationReferenceTest, NoKeyOrNoTranslationsGiveTheEmptyText) {
    EXPECT_EQ(TranslationReference::Empty.Translation(), "");
    EXPECT_EQ(TranslationReference::Empty.Formatted(3), "");
    // Permission to create does not matter for an empty key: the lookup is invalid, and the next
    // line shows that nothing was queued.
    EXPECT_EQ(TranslationReference("", true).TranslationLookup(), TranslationLookup::Invalid);
    EXPECT_TRUE(system->KeysToCreate().empty());

    TranslationReference plain("Plain", false);
    EXPECT_EQ(plain.Translation(), "普通");
    // Taking away the provider after the reference has resolved shows that it does not go on
    // serving the text it found earlier.
    engine::ProcessInstance<ITranslationProvider>::Clear();
    EXPECT_EQ(plain.Translation(), "");
    EXPECT_EQ(plain.Formatted(2), "");
    TranslationSystem::InstallServices();
    // The same reference finds the text again once the services are back, so losing the provider
    // does not spoil it for good.
    EXPECT_EQ(plain.Translation(), "普通");
}

TEST_F(TranslationReferenceTest, OnlyTheKeyIsStoredAndAReadReferenceResolvesAfresh) {
    TranslationReference plain("Plain", true);
    plain.FormattedCacheCount(3);
    EXPECT_EQ(plain.Translation(), "普通");
    // Neither the permission to create nor the capacity is written, although both were changed
    // from what a freshly read reference has.
    EXPECT_EQ(engine::ToJson(plain), R"({"key":"Plain"})");

    // A copy in memory, unlike a stored one, carries the permission and the capacity along with
    // the key.
    TranslationReference copy = plain;
    EXPECT_EQ(copy, plain);
    EXPECT_TRUE(copy.AllowCreation());
    EXPECT_EQ(copy.FormattedCacheCount(), 3);

    TranslationReference read;
    ASSERT_TRUE(engine::FromJsonOverwrite(R"({"key":"Left"})", read).Ok());
    // The stored form says nothing about creation, so a reference read from an asset cannot add
    // its key to a table.
    EXPECT_FALSE(read.AllowCreation());
    EXPECT_EQ(read.Formatted(9), "剩 9");
}

} // namespace
} // namespace vurn
