// Tests of the seam registry: each seam listed once and only the empty ones logged.
#include <gtest/gtest.h>

#include <memory>

#include "engine/SeamRegistry.h"
#include "engine/testing/LogCapture.h"

namespace {

struct IFirstSeam {
    virtual ~IFirstSeam() = default;
};
struct ISecondSeam {
    virtual ~ISecondSeam() = default;
};
struct SecondSeam : ISecondSeam {};

inline const bool kFirst = engine::RegisterSeam<IFirstSeam>("IFirstSeam", "a.h", "a layer", "nothing happens");
inline const bool kSecond = engine::RegisterSeam<ISecondSeam>("ISecondSeam", "b.h", "b layer", "b is skipped");

bool Lists(const std::vector<engine::SeamInfo>& seams, std::string_view name) {
    for (const auto& seam : seams)
        if (seam.name == name) return true;
    return false;
}

TEST(SeamRegistry, ListsEachSeamOnceAndLogsOnlyTheEmptyOnes) {
    EXPECT_TRUE(kFirst && kSecond);
    // A header seen again registers nothing new.
    engine::RegisterSeam<IFirstSeam>("IFirstSeam", "other.h", "", "");
    int firsts = 0;
    for (const auto& seam : engine::SeamRegistry::All())
        if (seam.name == "IFirstSeam") {
            ++firsts;
            EXPECT_EQ(seam.file, "a.h");
        }
    EXPECT_EQ(firsts, 1);

    auto second = std::make_shared<SecondSeam>();
    engine::ProcessInstance<ISecondSeam>::Install(second);
    EXPECT_TRUE(Lists(engine::SeamRegistry::Empty(), "IFirstSeam"));
    EXPECT_FALSE(Lists(engine::SeamRegistry::Empty(), "ISecondSeam"));
    {
        engine::testing::LogCapture log;
        engine::SeamRegistry::LogEmpty();
        EXPECT_EQ(log.Count(engine::LogLevel::Info, "seam IFirstSeam is empty: nothing happens"), 1);
        EXPECT_EQ(log.CountContaining(engine::LogLevel::Info, "ISecondSeam"), 0);
    }
    // Once its owner lets it go the seam is empty again.
    second.reset();
    EXPECT_TRUE(Lists(engine::SeamRegistry::Empty(), "ISecondSeam"));
}

} // namespace
