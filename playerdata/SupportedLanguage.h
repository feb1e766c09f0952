#pragma once
// The languages the game can run in.

namespace vurn {

// The languages the game can run in.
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
