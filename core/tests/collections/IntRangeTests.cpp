// Tests of integer and float ranges and their helpers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "core/collections/FloatRange.h"
#include "core/collections/IntRange.h"
#include "engine/math/Rect.h"

namespace vurn {
namespace {

// Takes the enumerator by value and walks the copy, so the caller's own position does not move.
// MoveNext comes before the first Current because an enumerator starts one step ahead of its first
// value.
template <typename TEnumerator>
std::vector<int> Walk(TEnumerator e) {
    std::vector<int> values;
    while (e.MoveNext()) values.push_back(e.Current());
    return values;
}

using V = std::vector<int>;

TEST(IntRangeTest, LengthCenterAndText) {
    EXPECT_EQ(IntRange(3, 3).length(), 0);
    // An inverted range has a negative length, so emptiness must be tested with <= 0 and not == 0.
    EXPECT_EQ(IntRange(5, 2).length(), -3);
    // The division truncates toward zero: -3 / 2 gives -1, where rounding down would give -2.
    EXPECT_EQ(IntRange(-3, 0).center(), -1);
    EXPECT_EQ(IntRange(1, 4).center(), 2);
    EXPECT_EQ(IntRange(7), IntRange(7, 7));
    EXPECT_EQ(IntRange::FromStartAndCount(4, 3), IntRange(4, 7));
    EXPECT_EQ(IntRange(-2, 15).ToString(), "[-2, 15]");
    // Extreme ends wrap instead of overflowing.
    EXPECT_EQ(IntRange(INT_MIN, INT_MAX).length(), -1);
}

TEST(IntRangeTest, SanitizeAndClamp) {
    IntRange inverted(5, 2);
    // The result tells whether the range was already in order: false here because the ends had to
    // be swapped, true on the second call. Sanitized returns the ordered range instead.
    EXPECT_FALSE(inverted.Sanitize());
    EXPECT_EQ(inverted, IntRange(2, 5));
    EXPECT_TRUE(inverted.Sanitize());
    EXPECT_EQ(IntRange(5, 2).Sanitized(), IntRange(2, 5));
    // Each end is clamped by itself: min becomes max(0, 5) = 5 and max becomes min(3, 9) = 3.
    // Ranges that do not meet thus come out inverted, with a negative length, and are not
    // reordered.
    EXPECT_EQ(IntRange(0, 3).Clamp(IntRange(5, 9)), IntRange(5, 3));
    EXPECT_EQ(IntRange(0, 10).ClampMax(4), IntRange(0, 4));
    EXPECT_EQ(IntRange(0, 10).ClampMin(4), IntRange(4, 10));
}

TEST(IntRangeTest, EqualityAndHash) {
    EXPECT_TRUE(IntRange::EqualOrBothZeroLength(IntRange(4, 4), IntRange(9, 9)));
    // Only a length of exactly zero counts: [9, 8) has length -1 and so differs from the empty [4,
    // 4).
    EXPECT_FALSE(IntRange::EqualOrBothZeroLength(IntRange(4, 4), IntRange(9, 8)));
    EXPECT_TRUE(IntRange(1, 2) != IntRange(1, 3));
    EXPECT_EQ(IntRange(6, 3).GetHashCode(), 6 ^ 3);
    EXPECT_EQ(IntRange(1, 2) + 3, IntRange(4, 5));
    EXPECT_EQ(IntRange(1, 2) - 3, IntRange(-2, -1));
    // Adding two ranges adds their ends pairwise, 1 + 10 and 2 + 20; it does not join them.
    EXPECT_EQ(IntRange(1, 2) + IntRange(10, 20), IntRange(11, 22));
}

// The result is one range without holes, so the gap counts as added: [2, 5) with [8, 10) reports
// [5, 10), not [8, 10). An empty other changes nothing. An empty self is replaced rather than
// extended: [0, 0) with [3, 6) gives [3, 6), not [0, 6), and reports all of it in second.
TEST(IntRangeTest, GrowToIncludeReportsAddedIndices) {
    struct Case {
        IntRange self, other, grown, first, second;
    };
    const Case cases[] = {
        {{2, 5}, {8, 10}, {2, 10}, {2, 2}, {5, 10}},
        {{2, 5}, {0, 1}, {0, 5}, {0, 2}, {5, 5}},
        {{2, 5}, {7, 7}, {2, 5}, {2, 2}, {5, 5}},
        {{0, 0}, {3, 6}, {3, 6}, {3, 3}, {3, 6}},
    };
    for (const Case& c : cases) {
        // Prefilled with unrelated ranges, so a half that GrowToInclude failed to write would show
        // up.
        IntRange::RangePair pair{IntRange(99, 100), IntRange(99, 100)};
        EXPECT_EQ(c.self.GrowToInclude(c.other, pair), c.grown) << c.self.ToString() << c.other.ToString();
        EXPECT_EQ(pair.first, c.first) << c.self.ToString() << c.other.ToString();
        EXPECT_EQ(pair.second, c.second) << c.self.ToString() << c.other.ToString();
        EXPECT_EQ(c.self.GrowToInclude(c.other), c.grown);
    }
    // With an empty other the range comes back as it was, even inverted.
    EXPECT_EQ(IntRange(4, 1).GrowToInclude(IntRange(9, 9)), IntRange(4, 1));
}

// Ends are exclusive, so [0, 3) and [3, 6) only touch. An empty or inverted range holds no index
// and intersects nothing, even when its ends lie inside the other range.
TEST(IntRangeTest, IntersectsWith) {
    EXPECT_FALSE(IntRange(0, 3).IntersectsWith(IntRange(3, 6)));
    EXPECT_TRUE(IntRange(0, 4).IntersectsWith(IntRange(3, 6)));
    EXPECT_FALSE(IntRange(3, 3).IntersectsWith(IntRange(0, 10)));
    EXPECT_FALSE(IntRange(0, 10).IntersectsWith(IntRange(5, 2)));
}

TEST(IntRangeTest, EnumeratorWalks) {
    EXPECT_EQ(Walk(IntRange(2, 5).GetEnumerator()), (V{2, 3, 4}));
    // A negative step starts at the last index, max - 1, and runs down to min inclusive.
    EXPECT_EQ(Walk(IntRange(2, 5).GetEnumerator(-1)), (V{4, 3, 2}));
    EXPECT_EQ(Walk(IntRange(0, 5).GetEnumerator(2)), (V{0, 2, 4}));
    EXPECT_EQ(Walk(IntRange(0, 5).GetEnumerator(-2)), (V{4, 2, 0}));
    // An inverted range must yield nothing in either direction; a backward walk must not take [5,
    // 2) as a descending range.
    for (IntRange empty : {IntRange(3, 3), IntRange(5, 2)}) {
        EXPECT_TRUE(Walk(empty.GetEnumerator()).empty());
        EXPECT_TRUE(Walk(empty.GetEnumerator(-1)).empty());
    }
    V viaFor;
    for (int i : IntRange(1, 4)) viaFor.push_back(i);
    EXPECT_EQ(viaFor, (V{1, 2, 3}));
    EXPECT_EQ(Walk(IntRangeHelpers::GetEnumeratorUntil(3)), (V{0, 1, 2}));
}

TEST(IntRangeTest, EnumeratorPositionAndEnd) {
    IntRange::Enumerator e = IntRange(0, 3).GetEnumerator();
    // Before the first MoveNext, Current is one step ahead of the range, 0 - 1 = -1, and after the
    // last it stands on the exclusive end, 3. Neither is an index of the range, so Current is
    // meaningful only after MoveNext returned true.
    EXPECT_EQ(e.Current(), -1);
    EXPECT_TRUE(e.NotReachEnd());
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(e.MoveNext());
    EXPECT_EQ(e.Current(), 2);
    EXPECT_FALSE(e.MoveNext());
    EXPECT_EQ(e.Current(), 3);
    EXPECT_TRUE(e.HasReachEnd());

    IntRange::Enumerator partly = IntRange(0, 4).GetEnumerator();
    partly.MoveNext();
    partly.MoveNext();
    // Reversed starts over on the whole range: the two steps already taken do not shorten it to
    // the indices visited so far.
    EXPECT_EQ(Walk(partly.Reversed()), (V{3, 2, 1, 0}));

    IntRange::Enumerator none;
    EXPECT_TRUE(none.IsDefault());
    EXPECT_FALSE(none.MoveNext());
    EXPECT_FALSE(none.MoveNext());
    EXPECT_TRUE(none.HasReachEnd());
}

TEST(IntRangeTest, RangePairWalksBothRanges) {
    using Pair = IntRange::RangePair;
    // An empty first range must not end the walk before the second is reached.
    EXPECT_EQ(Walk(Pair{IntRange(5, 5), IntRange(7, 9)}.GetEnumerator()), (V{7, 8}));
    const Pair pair{IntRange(0, 2), IntRange(4, 5)};
    EXPECT_EQ(Walk(pair.GetEnumerator()), (V{0, 1, 4}));
    // A backward walk reverses the order of the ranges as well as the indices: the second range
    // comes first, giving 4, then 1 and 0.
    EXPECT_EQ(Walk(Pair::RangePairEnumerator(pair, -1)), (V{4, 1, 0}));
    EXPECT_TRUE(Walk(Pair{IntRange(3, 3), IntRange(6, 2)}.GetEnumerator()).empty());
    V viaFor;
    for (int i : pair) viaFor.push_back(i);
    EXPECT_EQ(viaFor, (V{0, 1, 4}));

    Pair::RangePairEnumerator e(pair, 1);
    // Jumps straight to the second range, so 0 and 1 are never visited. A pair has range indices 0
    // and 1; asking for 2 gives a default enumerator, which yields nothing.
    e.SetCurrentRange(1);
    EXPECT_EQ(Walk(e), (V{4}));
    EXPECT_TRUE(e.GetEnumeratorForRangeIndex(2).IsDefault());
}

TEST(IntRangeHelpersTest, IndexTests) {
    const std::vector<int> three{1, 2, 3};
    const std::vector<int>* missing = nullptr;
    EXPECT_EQ(IntRangeHelpers::GetIndexRange(three), IntRange(0, 3));
    EXPECT_EQ(IntRangeHelpers::GetIndexRange(missing), IntRange(0, 0));
    EXPECT_TRUE(IntRangeHelpers::IsIndexInRange(2, three));
    EXPECT_FALSE(IntRangeHelpers::IsIndexInRange(3, three));
    EXPECT_FALSE(IntRangeHelpers::IsIndexInRange(-1, three));
    EXPECT_FALSE(IntRangeHelpers::IsIndexInRange(0, missing));
    EXPECT_TRUE(IntRangeHelpers::IsIndexInRange(4, IntRange(4, 5)));
    EXPECT_FALSE(IntRangeHelpers::IsIndexInRange(5, IntRange(4, 5)));

    EXPECT_EQ(IntRangeHelpers::ClampIndex(7, IntRange(0, 5)), 4);
    // An index at or past max becomes max - 1 and one below min becomes min. On the empty [0, 0)
    // this gives -1 for 5 and 0 for -2, neither of which is a usable index, so callers must rule
    // out empty ranges themselves.
    EXPECT_EQ(IntRangeHelpers::ClampIndex(5, IntRange(0, 0)), -1);
    EXPECT_EQ(IntRangeHelpers::ClampIndex(-2, IntRange(0, 0)), 0);
    EXPECT_EQ(IntRangeHelpers::ClampIndex(3, IntRange(0, 5)), 3);
}

TEST(FloatRangeTest, CenterAndSize) {
    FloatRange r(2.0f, 6.0f);
    EXPECT_FLOAT_EQ(r.center(), 4.0f);
    EXPECT_FLOAT_EQ(r.size(), 4.0f);
    // Setting the center keeps the size and setting the size keeps the center: [2, 6] moves to [8,
    // 12], then shrinks around 10 to [9, 11].
    r.center(10.0f);
    EXPECT_EQ(r, FloatRange(8.0f, 12.0f));
    r.size(2.0f);
    EXPECT_EQ(r, FloatRange(9.0f, 11.0f));
    EXPECT_EQ(FloatRange(0.0f, 2.0f).WithSize(4.0f), FloatRange(-1.0f, 3.0f));
    EXPECT_EQ(FloatRange::FromCenterAndSize(1.0f, 2.0f), FloatRange(0.0f, 2.0f));
    EXPECT_EQ(FloatRange::ZeroToOne, FloatRange(0.0f, 1.0f));
}

TEST(FloatRangeTest, RoundingToIntRanges) {
    // Halves round to the even neighbour: 0.5 to 0, 2.5 to 2, 1.5 to 2 and -2.5 to -2. A range of
    // length 1 can therefore become empty, as [-2.5, -1.5] does. FloorCeilToInt widens outward
    // instead, so it covers the whole float range.
    EXPECT_EQ(FloatRange(0.5f, 2.5f).RoundToInt(), IntRange(0, 2));
    EXPECT_EQ(FloatRange(1.5f, 3.5f).RoundToInt(), IntRange(2, 4));
    EXPECT_EQ(FloatRange(-2.5f, -1.5f).RoundToInt(), IntRange(-2, -2));
    EXPECT_EQ(FloatRange(0.4f, 2.6f).RoundToInt(), IntRange(0, 3));
    EXPECT_EQ(FloatRange(-0.5f, 1.2f).FloorCeilToInt(), IntRange(-1, 2));
    // Ends that fit no integer saturate instead of being undefined.
    EXPECT_EQ(FloatRange(std::nanf(""), 1e20f).RoundToInt(), IntRange(0, INT_MAX));
}

TEST(FloatRangeTest, Tests) {
    // ValueIsInRange leaves out the upper end while Between includes it, so the two disagree at
    // exactly 1.
    EXPECT_FALSE(FloatRange(0.0f, 1.0f).ValueIsInRange(1.0f));
    EXPECT_TRUE(FloatRange(0.0f, 1.0f).ValueIsInRange(0.0f));
    EXPECT_TRUE(FloatRangeHelpers::Between(1.0f, FloatRange(0.0f, 1.0f)));
    EXPECT_TRUE(FloatRangeHelpers::AlmostBetween(1.05f, FloatRange(0.0f, 1.0f), 0.1f));
    EXPECT_FALSE(FloatRangeHelpers::ValueAlmostWithinRange(FloatRange(0.0f, 1.0f), 1.2f, 0.1f));
    EXPECT_TRUE(FloatRange(0.0f, 10.0f).OtherRangeIsInRange(FloatRange(0.0f, 10.0f)));
    EXPECT_FALSE(FloatRange(0.0f, 10.0f).OtherRangeIsInRange(FloatRange(-1.0f, 5.0f)));
    EXPECT_EQ(FloatRange(0.0f, 3.0f).Clamp(FloatRange(1.0f, 2.0f)), FloatRange(1.0f, 2.0f));
    // The factor is clamped: 1.5 gives the target range itself, not [15, 25].
    EXPECT_EQ(FloatRange::Lerp(FloatRange(0.0f, 10.0f), FloatRange(10.0f, 20.0f), 1.5f), FloatRange(10.0f, 20.0f));
    EXPECT_EQ(FloatRange::Lerp(FloatRange(0.0f, 10.0f), FloatRange(10.0f, 20.0f), 0.5f), FloatRange(5.0f, 15.0f));
    EXPECT_EQ(FloatRange(1.0f, 2.0f) * 2.0f + 1.0f, FloatRange(3.0f, 5.0f));
    const engine::Rect rect(1.0f, 2.0f, 3.0f, 4.0f);
    // Rect takes x, y, width and height, so X spans 1 to 1 + 3 and Y spans 2 to 2 + 4.
    EXPECT_EQ(FloatRangeHelpers::GetRangeX(rect), FloatRange(1.0f, 4.0f));
    EXPECT_EQ(FloatRangeHelpers::GetRangeY(rect), FloatRange(2.0f, 6.0f));
}

TEST(FloatRangeTest, IsAboutIsInclusiveInFloats) {
    const FloatRange base(1.0f, 1.0f);
    EXPECT_TRUE(base.IsAbout(FloatRange(1.0005f, 1.0f)));
    EXPECT_FALSE(base.IsAbout(FloatRange(1.0f, 1.002f)));
    // In float, 1 + 0.001 rounds to a value about 0.00100005 above 1, which must already count as
    // too far. Changing the precision or order of the subtraction can flip this result.
    EXPECT_FALSE(base.IsAbout(FloatRange(1.0f, 1.0f + 0.001f)));
    // A comparison with NaN is false, so a NaN end must never pass as close.
    EXPECT_FALSE(base.IsAbout(FloatRange(std::nanf(""), 1.0f)));
}

TEST(FloatRangeTest, EqualityAndHash) {
    const float nan = std::nanf("");
    EXPECT_FALSE(FloatRange(nan, 0.0f) == FloatRange(nan, 0.0f));
    EXPECT_TRUE(FloatRange(nan, 0.0f) != FloatRange(nan, 0.0f));
    // 0.0f and -0.0f compare equal but differ in their sign bit. Equal ranges need equal hashes,
    // so the sign of a zero must not enter the hash; the bits of 1.0f, by contrast, come through
    // unchanged.
    EXPECT_EQ(FloatRange(0.0f, -0.0f).GetHashCode(), 0);
    EXPECT_EQ(FloatRange(-0.0f, 0.0f).GetHashCode(), 0);
    EXPECT_EQ(FloatRange(1.0f, 0.0f).GetHashCode(), 0x3f800000);
}

}  // namespace
}  // namespace vurn
