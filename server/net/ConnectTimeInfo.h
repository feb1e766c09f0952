#pragma once
// A request's timing record as a report: its start time and each timing
// event's cleaned name with its duration in milliseconds.
#include <map>
#include <span>
#include <string>
#include <vector>

#include "engine/Status.h"

namespace vurn {

class ConnectTimeInfo {
public:
    // One event of the HTTPS client's timing record.
    struct TimingEvent {
        std::string name;
        double durationMilliseconds = 0;
    };
    struct ConnectTimeInfoItem {
        std::string name;
        double duration = 0;  // milliseconds
    };

    std::string StartTime;
    std::vector<ConnectTimeInfoItem> ConnectTime;

    ConnectTimeInfo(std::string startTime, std::span<const TimingEvent> events);

    // "(" and ")" removed, blanks to "_", lower case: "Setup (B)" gives "setup_b".
    static std::string CleanName(const std::string& name);
    // "Req_" + name to the duration's shortest text ("12.5"); a name met twice is an error.
    static engine::Result<std::map<std::string, std::string>> GetResultDictionary(
        const std::string& startTime, std::span<const TimingEvent> events);
    // The item list as JSON without indentation: [{"name":…,"duration":…},…].
    static std::string GetJson(const std::string& startTime, std::span<const TimingEvent> events);
};

} // namespace vurn
