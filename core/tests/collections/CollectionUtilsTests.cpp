// Tests of the collection helpers: bounds-tested access and resizing.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/collections/CollectionUtils.h"

namespace vurn {
namespace {

using S = std::vector<std::string>;
using CU = CollectionUtils;

// Checks the collection helpers on small lists and maps, mostly through the same three-element
// list. Reads outside a list are expected to give a default, and most writes outside it to do
// nothing or report false, with GetOrCreateElement growing the list instead. Many helpers take
// either a reference or a pointer, and a null pointer is expected to read like an empty
// collection. The access tests leave their collections' sizes alone, while the resize tests also
// check what happens to the elements already there.
const S abc{"a", "b", "c"};
// Typed as a list pointer so that the templates can deduce the element type even though it is
// null.
const S* const missing = nullptr;

TEST(CollectionAccessTest, ElementReadsTable) {
    struct Case {
        int index;
        const char *plain, *clamped, *wrapped;
    };
    // The columns differ only outside 0 to 2. Index -5 clamps to 0 but wraps to -5 + 6 = 1, which
    // is "b"; index 7 clamps to 2 and wraps to 7 - 6 = 1.
    const Case cases[] = {
        {-5, "", "a", "b"}, {-3, "", "a", "a"}, {-1, "", "a", "c"}, {0, "a", "a", "a"}, {1, "b", "b", "b"},
        {2, "c", "c", "c"}, {3, "", "c", "a"},  {7, "", "c", "b"},  {99, "", "c", "a"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CU::GetElementOrDefault(abc, c.index), c.plain) << c.index;
        EXPECT_EQ(CU::GetClampedElementOrDefault(abc, c.index), c.clamped) << c.index;
        EXPECT_EQ(CU::GetWrappedElementOrDefault(abc, c.index), c.wrapped) << c.index;
        EXPECT_EQ(CU::GetElementOrDefault(missing, c.index), "");
        // With no elements there is no last index to clamp to and no length to wrap by, so the
        // default must come first.
        EXPECT_EQ(CU::GetClampedElementOrDefault(S{}, c.index), "");
        EXPECT_EQ(CU::GetWrappedElementOrDefault(missing, c.index), "");
    }
    EXPECT_EQ(CU::GetElementOrValue(S{}, 0, "z"), "z");
    EXPECT_EQ(CU::GetElementOrValue(missing, 0, "z"), "z");
    EXPECT_EQ(CU::GetFirstElementOrDefault(abc), "a");
    EXPECT_EQ(CU::GetLastElementOrDefault(abc), "c");
    EXPECT_EQ(CU::GetLastElementOrDefault(S{}), "");
    EXPECT_EQ(CU::GetFirstElementOrDefault(missing), "");
}

TEST(CollectionAccessTest, ElementRefAndTryGet) {
    std::vector<int> values{1, 2};
    CU::GetElementRef(values, 1) = 20;
    EXPECT_EQ(values[1], 20);
    // A miss still gives a writable reference, but to something outside the list. The 5 written
    // there must neither reach the list nor show up in the next miss, which reads 0 again.
    int& outside = CU::GetElementRef(values, 2);
    outside = 5;
    EXPECT_EQ(CU::GetElementRef(values, -1), 0);
    EXPECT_EQ(CU::GetElementRef(static_cast<std::vector<int>*>(nullptr), 0), 0);
    EXPECT_EQ(values, (std::vector<int>{1, 20}));

    // Starts at 9 to show that a failed read overwrites the result with the default instead of
    // leaving it alone.
    int result = 9;
    EXPECT_FALSE(CU::TryGetElement(std::vector<int>{}, 0, result));
    EXPECT_EQ(result, 0);
    EXPECT_TRUE(CU::TryGetElement(&values, 1, result));
    EXPECT_EQ(result, 20);
}

TEST(CollectionAccessTest, Queries) {
    EXPECT_EQ(CU::GetLengthOrZero(missing), 0);
    EXPECT_EQ(CU::GetLengthOrZero(abc), 3);
    EXPECT_TRUE(CU::IsNullOrEmpty(missing));
    EXPECT_TRUE(CU::IsNullOrEmpty(std::map<int, int>{}));
    EXPECT_FALSE(CU::IsNullOrEmpty(std::map<int, int>{{1, 1}}));

    const std::vector<std::shared_ptr<int>> refs{std::make_shared<int>(1), nullptr};
    // A null element is a value that can be searched for, unlike a null list, which gives -1.
    EXPECT_EQ(CU::IndexOf(refs, nullptr), 1);
    EXPECT_EQ(CU::IndexOf(missing, "a"), -1);
    EXPECT_EQ(CU::IndexOf(abc, "c"), 2);
    EXPECT_TRUE(CU::Contains(abc, "b"));
    EXPECT_FALSE(CU::Contains(missing, "b"));

    const std::unordered_map<std::string, int> map{{"k", 3}};
    EXPECT_EQ(CU::GetValueOrDefault(map, "k"), 3);
    EXPECT_EQ(CU::GetValueOrDefault(map, "x"), 0);
    EXPECT_EQ(CU::GetValueOrDefault(map, "x", 7), 7);
    // The cast gives the template its key and value types, which a bare nullptr could not.
    EXPECT_EQ(CU::GetValueOrDefault(static_cast<const std::map<int, int>*>(nullptr), 1, 4), 4);
}

TEST(CollectionAccessTest, PrintList) {
    EXPECT_EQ(CU::PrintList(abc), "[a, b, c]");
    EXPECT_EQ(CU::PrintList(S{}), "[]");
    // The formatter doubles each number, then the opening, closing and separating texts replace
    // the usual brackets and comma.
    EXPECT_EQ(CU::PrintList(std::vector<int>{1, 2}, [](const int& v) { return std::to_string(v * 2); }, "<", ">", "|"),
              "<2|4>");
    EXPECT_EQ(CU::PrintList(std::vector<IntRange>{IntRange(1, 2)}), "[[1, 2]]");
}

TEST(CollectionResizeTest, Sizing) {
    S array;
    CU::Resize(array, 3);
    EXPECT_EQ(array, (S{"", "", ""}));
    S list = abc;
    CU::Resize(list, 5, std::string("x"));
    EXPECT_EQ(list, (S{"a", "b", "c", "x", "x"}));
    CU::Resize(list, 1);
    EXPECT_EQ(list, (S{"a"}));
    // A negative size counts as 0 and empties the list.
    CU::Resize(list, -2);
    EXPECT_TRUE(list.empty());

    S held = abc;
    // The same list comes back, not a copy. A smaller size leaves its three elements in place;
    // only the 5 below adds to it.
    EXPECT_EQ(&CU::ResizeToMax(held, 2), &held);
    EXPECT_EQ(held, abc);
    CU::ResizeToMax(held, 5);
    EXPECT_EQ(held, (S{"a", "b", "c", "", ""}));

    S grow{"a"};
    CU::MinimumResize(grow, 3, std::string("y"));
    // The list already holds three, so a minimum of 1 changes nothing.
    CU::MinimumResize(grow, 1);
    EXPECT_EQ(grow, (S{"a", "y", "y"}));

    S two{"a", "b"};
    CU::RemoveFromEnd(two);
    EXPECT_EQ(two, (S{"a"}));
    // Asking for more elements than remain empties the list.
    CU::RemoveFromEnd(two, 5);
    EXPECT_TRUE(two.empty());

    // The fill element may live in the list itself, whose storage the growth replaces.
    const std::string longText(40, 'q');
    S own{longText};
    // Asks the list to drop spare capacity, so that growing to three has to move the storage while
    // own[0] is still needed as the fill.
    own.shrink_to_fit();
    CU::MinimumResize(own, 3, own[0]);
    EXPECT_EQ(own, (S{longText, longText, longText}));
}

TEST(CollectionResizeTest, Setting) {
    S list = abc;
    // Index 3 is one past the end: setting does not append.
    EXPECT_FALSE(CU::SetElement(list, 3, std::string("x")));
    EXPECT_FALSE(CU::SetElement(list, -1, std::string("x")));
    EXPECT_FALSE(CU::SetElement(static_cast<S*>(nullptr), 0, std::string("x")));
    EXPECT_TRUE(CU::SetElement(list, 1, std::string("x")));
    EXPECT_TRUE(CU::SetLastElement(list, std::string("z")));
    EXPECT_EQ(list, (S{"a", "x", "z"}));
    S empty;
    EXPECT_FALSE(CU::SetLastElement(empty, std::string("z")));
    CU::SwapElements(list, 0, 2);
    CU::SwapElements(list, 0, 3);  // outside the list: nothing
    EXPECT_EQ(list, (S{"z", "x", "a"}));
    CU::SetAll(list, std::string("q"));
    EXPECT_EQ(list, (S{"q", "q", "q"}));
    // Clearing resets the elements to their default and keeps the length, unlike the vector's own
    // clear.
    CU::Clear(list);
    EXPECT_EQ(list, (S{"", "", ""}));
}

TEST(CollectionResizeTest, InsertAndRemoveAt) {
    const S ab{"a", "b"};
    // An index equal to the size is valid here and appends; 3 and -1 lie outside and give the list
    // back unchanged.
    EXPECT_EQ(CU::Insert(ab, 2, std::string("x")), (S{"a", "b", "x"}));
    EXPECT_EQ(CU::Insert(ab, 0, std::string("x")), (S{"x", "a", "b"}));
    EXPECT_EQ(CU::Insert(ab, 3, std::string("x")), ab);
    EXPECT_EQ(CU::Insert(ab, -1, std::string("x")), ab);

    EXPECT_EQ(CU::RemoveAt(abc, 1), (S{"a", "c"}));
    for (int bad : {3, -1}) EXPECT_EQ(CU::RemoveAt(abc, bad), abc);
    EXPECT_TRUE(CU::RemoveAt(S{}, 0).empty());
    S held = abc;
    // Given a pointer, RemoveAt edits the list itself; given a reference, as above, the result is
    // in the returned list.
    CU::RemoveAt(&held, 3);
    EXPECT_EQ(held, abc);
    CU::RemoveAt(&held, 0);
    EXPECT_EQ(held, (S{"b", "c"}));
    CU::RemoveAt(static_cast<S*>(nullptr), 0);

    S appended{"a"};
    CU::Append(appended, std::string("b"));
    CU::AddParams(appended, "c", "d");
    EXPECT_EQ(appended, (S{"a", "b", "c", "d"}));
}

struct Widget {
    int uses = 0;
};

TEST(CollectionResizeTest, AddUniqueAndGetOrCreate) {
    S list{"a", "x"};
    EXPECT_FALSE(CU::AddUnique(list, std::string("x")));
    EXPECT_TRUE(CU::AddUnique(list, std::string("y")));
    EXPECT_EQ(list, (S{"a", "x", "y"}));

    std::vector<std::shared_ptr<Widget>> widgets{std::make_shared<Widget>()};
    const auto first = widgets[0];
    EXPECT_EQ(CU::GetOrCreateElement(widgets, 0), first);
    // The list has one element, so asking for index 3 grows it to four. Slots 1 and 2 stay null,
    // and only the requested one gets an object.
    const auto made = CU::GetOrCreateElement(widgets, 3);
    ASSERT_EQ(widgets.size(), 4u);
    EXPECT_EQ(widgets[1], nullptr);
    EXPECT_EQ(widgets[2], nullptr);
    EXPECT_EQ(widgets[3], made);
    EXPECT_NE(made, nullptr);
    // A negative index gives null and must not grow the list.
    EXPECT_EQ(CU::GetOrCreateElement(widgets, -1), nullptr);
    EXPECT_EQ(widgets.size(), 4u);

    std::map<std::string, std::shared_ptr<Widget>> byName;
    std::shared_ptr<Widget> out;
    // True means that the entry was made by this call; the second call returns false and hands out
    // the same object.
    EXPECT_TRUE(CU::GetOrCreateForKey(byName, "w", out));
    ASSERT_NE(out, nullptr);
    std::shared_ptr<Widget> again;
    EXPECT_FALSE(CU::GetOrCreateForKey(byName, "w", again));
    EXPECT_EQ(again, out);
    byName["none"] = nullptr;
    EXPECT_EQ(CU::GetOrCreateForKey(byName, "none"), nullptr);  // a stored missing value is kept
    std::map<int, int> counts;
    // The result refers to the value inside the map: the missing key starts at 0 and the addition
    // is stored as 2.
    CU::GetOrCreateForKey(counts, 4) += 2;
    EXPECT_EQ(counts.at(4), 2);
}

}  // namespace
}  // namespace vurn
