// HardwareSettings: looking up the device's settings once through the installed accessor, and the device table.
#include "playerdata/graphics/HardwareSettings.h"

#include <cctype>

#include "engine/ProcessInstance.h"

namespace vurn {

namespace {

std::string_view TrimSetting(std::string_view text) {
    const auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
    while (!text.empty() && space(text.front())) text.remove_prefix(1);
    while (!text.empty() && space(text.back())) text.remove_suffix(1);
    return text;
}

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

// The part of `text` before `separator` (all of it when there is none); `text` keeps what follows.
std::string_view TakeUntil(std::string_view& text, char separator) {
    const std::size_t at = text.find(separator);
    const std::string_view head = text.substr(0, at);
    text = at == std::string_view::npos ? std::string_view() : text.substr(at + 1);
    return head;
}

// The next line, split at CR, LF or CR LF; `text` keeps what follows.
std::string_view TakeLine(std::string_view& text) {
    const std::size_t at = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, at);
    if (at == std::string_view::npos) {
        text = {};
    } else {
        const std::size_t next = text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? at + 2 : at + 1;
        text = text.substr(next);
    }
    return line;
}

bool AnyIdentifierMatches(std::string_view column, std::string_view id) {
    while (true) {
        const bool last = column.find('/') == std::string_view::npos;
        if (EqualsIgnoringCase(TrimSetting(TakeUntil(column, '/')), id)) return true;
        if (last) return false;
    }
}

} // namespace

void HardwareSettings::Init(const std::shared_ptr<IHardwareSettingsAccessor>& accessor,
                            HardwareSettingsAsset* settingsAsset) {
    if (!accessor) return;
    engine::ProcessInstance<IHardwareSettingsAccessor>::Install(accessor);
    accessor->Init(settingsAsset);
}

HardwareSettings HardwareSettings::Settings() {
    IHardwareSettingsAccessor* accessor = engine::ProcessInstance<IHardwareSettingsAccessor>::Get();
    if (!accessor) return {};
    if (!accessor->m_record.isValid) accessor->m_record = accessor->TryGetSettings();
    return accessor->m_record;
}

HardwareSettings HardwareSettingsAccessorFromTSVSheet::TryGetSettings() {
    const std::string id = GetHardwareIdentifier();
    if (id.empty()) return {};
    return FindSettingsMappings(GetTSVSheet(settingsAsset), id);
}

void HardwareSettingsAccessorFromTSVSheet::ParseHardwareSettings(std::string_view cell, int parameterIndex,
                                                                HardwareSettings& outSettings) {
    // An empty cell leaves the level 0.
    if (parameterIndex == 1 && !cell.empty()) outSettings.defaultQuality = cell.front() - '0';
}

HardwareSettings HardwareSettingsAccessorFromTSVSheet::FindSettingsMappings(std::string_view tsvSheetText,
                                                                           std::string_view hardwareIdentifier) {
    HardwareSettings record;
    record.hardwareIdentifier = std::string(hardwareIdentifier);
    if (hardwareIdentifier.empty()) return record;
    record.isValid = true;
    const std::string_view id = TrimSetting(hardwareIdentifier);
    while (!tsvSheetText.empty()) {
        std::string_view line = TakeLine(tsvSheetText);
        if (!AnyIdentifierMatches(TakeUntil(line, '\t'), id)) continue;
        bool more = !line.empty();
        for (int column = 1; more; ++column) {
            more = line.find('\t') != std::string_view::npos;
            ParseHardwareSettings(TakeUntil(line, '\t'), column, record);
        }
        record.settingsVerified = true;
        break;
    }
    return record;
}

} // namespace vurn
