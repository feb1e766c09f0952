// TrackData: the rank for a score and the streak text of a result.
#include "chart/TrackData.h"
#include "chart/TranslationReference.h"
#include "core/text/StringUtils.h"

namespace vurn {

namespace {
// The key itself where no translation is to be had, so a result never shows an empty text.
std::string Translated(TranslationReference& reference) {
    const std::string& text = reference.Translation();
    return text.empty() ? reference.Key() : text;
}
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
    static TranslationReference perfectFullCombo("PerfectFullComboPFC");
    static TranslationReference fullCombo("FullComboFC");
    if (score >= 1 && score >= maxScore) return Translated(perfectFullCombo);
    if (streak >= 1 && streak >= maxStreak) return Translated(fullCombo);
    return StringUtils::GetTextForNumberBelow1000(streak);
}

}  // namespace vurn
