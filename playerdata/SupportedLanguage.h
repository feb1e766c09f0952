#pragma once
// The languages the game can run in.

#include "engine/EnumNames.h"

namespace vurn {

// The languages the game can run in. A value is also the language's position
// in every translation table and in the language settings.
enum class SupportedLanguage {
    Unknown = -1,
    English = 0,
    French = 1,
    Italian = 2,
    German = 3,
    Spanish = 4,
    ChineseSimplified = 5,
    ChineseTraditional = 6,
    Japanese = 7,
    Korean = 8,
    Indonesian = 9,
    PortugueseBrazil = 10,
    Turkish = 11,
    Russian = 12,
    Polish = 13,
    Dutch = 14,
    Arabic = 15,
    Thai = 16,
    Count = 17,
};

} // namespace vurn

template <>
struct engine::EnumNames<vurn::SupportedLanguage> {
    using L = vurn::SupportedLanguage;
    static constexpr EnumEntry<L> table[] = {
        {L::Unknown, "Unknown"},
        {L::English, "English"},
        {L::French, "French"},
        {L::Italian, "Italian"},
        {L::German, "German"},
        {L::Spanish, "Spanish"},
        {L::ChineseSimplified, "ChineseSimplified"},
        {L::ChineseTraditional, "ChineseTraditional"},
        {L::Japanese, "Japanese"},
        {L::Korean, "Korean"},
        {L::Indonesian, "Indonesian"},
        {L::PortugueseBrazil, "PortugueseBrazil"},
        {L::Turkish, "Turkish"},
        {L::Russian, "Russian"},
        {L::Polish, "Polish"},
        {L::Dutch, "Dutch"},
        {L::Arabic, "Arabic"},
        {L::Thai, "Thai"},
        {L::Count, "Count"},
    };
};
