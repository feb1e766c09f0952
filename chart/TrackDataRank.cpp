// TrackData: the rank for a score.
#include "chart/TrackData.h"
#include "core/text/StringUtils.h"

namespace vurn {

namespace {
// Texts are their translation keys until translations exist.
constexpr std::string_view PerfectFullComboPFC = "PerfectFullComboPFC";
constexpr std::string_view FullComboFC = "FullComboFC";
}  // namespace

const std::vector<TrackData::RankConversion> TrackData::rankConversion = {
    {0.0f, "-"},  {0.0001f, "D"}, {0.65f, "C"}, {0.7f, "C+"}, {0.75f, "B"}, {0.85f, "A"},
    {0.9f, "A+"}, {0.95f, "S"},   {1.0f, "S+"}, {1.1f, "S"},  {1.2f, "S"},
};

std::string TrackData::GetRankFromNormalizedScore(float normalizedScore) {
    std::string_view rank = rankConversion.front().rank;
    for (const RankConversion& entry : rankConversion)
        if (entry.lowestNormalizedScore <= normalizedScore) rank = entry.rank;
    return std::string(rank);
}

std::string TrackData::GetRankFromScore(float score, float maxScore) {
    return GetRankFromNormalizedScore(score / maxScore);
}

std::string TrackData::GetStreakString(int score, int streak, int maxScore, int maxStreak) {
    if (score >= 1 && score >= maxScore) return std::string(PerfectFullComboPFC);
    if (streak >= 1 && streak >= maxStreak) return std::string(FullComboFC);
    return StringUtils::GetTextForNumberBelow1000(streak);
}

}  // namespace vurn
