// Tests of composite format texts: placeholders, number formats, and formats that do not fit.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/testing/LogCapture.h"
#include "text/CompositeFormat.h"

namespace vurn {
namespace {

using engine::LogLevel;

// A row serves two kinds of table. In the first test expected is the whole output, in the second
// it is a fragment that the error message must contain. The pointers own nothing, which is fine
// for the literals used here.
struct Case {
    const char* format;
    std::vector<FormatArgument> arguments;
    const char* expected;
};

TEST(CompositeFormatTest, PlaceholdersAndNumbersFollowTheInvariantFormat) {
    // An argument only views its text, so the text outlives the table.
    const std::string x = "x";
    // The pattern "00" sets a least number of digits: -7 becomes "-07" with the sign outside the
    // padding, while 123 keeps its three digits. Surplus arguments are accepted, as in "no
    // placeholders". Without a pattern, a double turns to an exponent between 123456789012345 and
    // 1e15, a float between 1234567 and 1e7, and small values between 0.0001 and 0.00001. A value
    // that rounds to zero loses its sign, so -0.4 gives "00".
    const Case cases[] = {
        {"{0:00}", {7}, "07"},
        {"{0:00}", {123}, "123"},
        {"{0:00}", {-7}, "-07"},
        {"{0:D}%", {42}, "42%"},
        {"{0:D3}", {-5}, "-005"},
        {"{0:#}", {0}, ""},
        {"{0:0#}", {5}, "05"},
        {"{1} of {0}", {3, 10}, "10 of 3"},
        {"{0}, {0}", {"a"}, "a, a"},
        {"{0} + {1}", {x, std::string_view("y")}, "x + y"},
        {"{{0}} is {0}", {5}, "{0} is 5"},
        {"}}{{", {}, "}{"},
        {"no placeholders", {1}, "no placeholders"},
        {"", {1}, ""},
        {"{0}", {std::numeric_limits<std::int64_t>::min()}, "-9223372036854775808"},
        {"{0}", {std::numeric_limits<std::uint64_t>::max()}, "18446744073709551615"},
        {"{0}", {true}, "True"},
        {"{0:00}", {"text ignores formats"}, "text ignores formats"},
        {"{0}", {static_cast<const char*>(nullptr)}, ""},
        {"{0}", {1.5}, "1.5"},
        {"{0}", {-0.25}, "-0.25"},
        {"{0}", {100.0}, "100"},
        {"{0}", {0.0001}, "0.0001"},
        {"{0}", {0.00001}, "1E-05"},
        {"{0}", {123456789012345.0}, "123456789012345"},
        {"{0}", {1e15}, "1E+15"},
        {"{0}", {1.25e-300}, "1.25E-300"},
        {"{0}", {0.1f}, "0.1"},
        {"{0}", {1234567.0f}, "1234567"},
        {"{0}", {1e7f}, "1E+07"},
        {"{0}", {std::numeric_limits<double>::quiet_NaN()}, "NaN"},
        {"{0}", {-std::numeric_limits<double>::infinity()}, "-Infinity"},
        {"{0:00}", {2.5}, "03"},
        {"{0:00}", {-2.5}, "-03"},
        {"{0:00}", {-0.4}, "00"},
        {"{0:0.##}", {1.5f}, "1.5"},
        {"{0:0.##}", {2.0f}, "2"},
        {"{0:0.##}", {0.125}, "0.12"},
        {"{0:0.##}", {-0.001}, "0"},
        {"{0:0.##}", {3}, "3"},
        {"{0:0.00}", {2.0}, "2.00"},
        {"{0:#.##}", {0.5}, ".5"},
        {"{0:00.0#}", {7.25}, "07.25"},
    };
    for (const Case& c : cases) {
        // Starting with text in the string shows that TryFormat replaces the output instead of
        // appending to it. The rows that expect an empty text would pass without this even if
        // nothing were written.
        std::string out = "left over";
        const engine::Status status = CompositeFormat::TryFormat(c.format, c.arguments, out);
        EXPECT_TRUE(status.Ok()) << c.format << ": " << status.message;
        EXPECT_EQ(out, c.expected) << c.format;
    }
}

TEST(CompositeFormatTest, AFormatThatDoesNotFitIsShownUnformattedWithOneLogLine) {
    // After the index only a colon or the closing brace may follow, so "{0,5}" counts as not
    // closed, and so does "{0:{1}}", since a format cannot hold a brace of its own. The letter D
    // fits integers but not 1.5, and D123 is refused although D3 works in the table above.
    const Case cases[] = {
        {"{1} left", {5}, "beyond"},
        {"{0}", {}, "beyond"},
        {"a } b", {}, "closes no placeholder"},
        {"{x}", {1}, "no argument index"},
        {"{}", {1}, "no argument index"},
        {"{ 0}", {1}, "no argument index"},
        {"{0", {1}, "not closed"},
        {"{0:00", {1}, "not closed"},
        {"{0:{1}}", {1, 2}, "not closed"},
        {"{0,5}", {1}, "not closed"},
        {"{99999999999999}", {1}, "too large"},
        {"{0:F2}", {1}, "not one for an integer"},
        {"{0:D}", {1.5}, "not one for a real number"},
        {"{0:D123}", {1}, "not one for an integer"},
    };
    for (const Case& c : cases) {
        std::string out;
        const engine::Status status = CompositeFormat::TryFormat(c.format, c.arguments, out);
        EXPECT_FALSE(status.Ok()) << c.format;
        // Matching a fragment leaves the rest of the wording free, but each row still has to fail
        // for its own reason.
        EXPECT_NE(status.message.find(c.expected), std::string::npos) << c.format << ": " << status.message;

        // The capture begins after TryFormat, so the warning counted below belongs to Format.
        engine::testing::LogCapture log;
        CompositeFormat::Format(c.format, c.arguments, out);
        EXPECT_EQ(out, c.format);
        EXPECT_EQ(log.CountLevel(LogLevel::Warning), 1) << c.format;
        // Together with the count above, this shows that the single warning is the one that quotes
        // the format.
        EXPECT_EQ(log.CountContaining(LogLevel::Warning, c.format), 1) << c.format;
    }
}

} // namespace
} // namespace vurn
