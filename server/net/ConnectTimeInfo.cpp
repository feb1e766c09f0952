// ConnectTimeInfo: cleaned timing event names, the report map and its JSON.
#include "server/net/ConnectTimeInfo.h"

#include <cctype>
#include <charconv>
#include <nlohmann/json.hpp>

namespace vurn {

namespace {

// Turns a request's timing events into a map of text values or a JSON list. Both static entry
// points build a temporary ConnectTimeInfo, whose constructor cleans the event names, and then
// read its items in event order. The map refuses two names that clean to the same text, while the
// JSON list keeps both.
std::string NumberText(double value) {
    // The shortest text that reads back as the same double has at most 24 characters, so it fits.
    // to_chars writes no terminating null, so the length comes from result.ptr.
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

} // namespace

ConnectTimeInfo::ConnectTimeInfo(std::string startTime, std::span<const TimingEvent> events)
    : StartTime(std::move(startTime)) {
    ConnectTime.reserve(events.size());
    for (const TimingEvent& event : events) ConnectTime.push_back({CleanName(event.name), event.durationMilliseconds});
}

std::string ConnectTimeInfo::CleanName(const std::string& name) {
    std::string cleaned;
    for (char c : name) {
        if (c == '(' || c == ')') continue;
        // tolower is undefined for negative values other than EOF, so a char goes through unsigned
        // char first.
        cleaned += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return cleaned;
}

engine::Result<std::map<std::string, std::string>> ConnectTimeInfo::GetResultDictionary(
    const std::string& startTime, std::span<const TimingEvent> events) {
    using R = engine::Result<std::map<std::string, std::string>>;
    const ConnectTimeInfo info(startTime, events);
    std::map<std::string, std::string> result;
    // Different raw names can collide: "DNS (A)" and "dns a" both clean to "dns_a", and the second
    // one fails the whole map.
    for (const ConnectTimeInfoItem& item : info.ConnectTime)
        if (!result.emplace("Req_" + item.name, NumberText(item.duration)).second)
            return R::Failure(engine::ErrorCode::InvalidArgument,
                              "The timing event \"" + item.name + "\" occurs twice");
    return R::Success(std::move(result));
}

std::string ConnectTimeInfo::GetJson(const std::string& startTime, std::span<const TimingEvent> events) {
    const ConnectTimeInfo info(startTime, events);
    nlohmann::json items = nlohmann::json::array();
    for (const ConnectTimeInfoItem& item : info.ConnectTime)
        items.push_back(nlohmann::json{{"name", item.name}, {"duration", item.duration}});
    return items.dump();
}

} // namespace vurn
