// AdsRequestHelper: the remote advert switches, fetched once a run and remembered for the next.
#include <charconv>

#include "ads_analytics/ads/AdsRequestHelper.h"
#include "engine/net/HttpsClient.h"
#include "engine/prefs/PlayerPrefs.h"

namespace vurn {

// Reads the whole number before the first comma: " 1,abc" gives 1. Blank text, ",5", "1x" and "1
// ,2" give no value, since only the outer whitespace is trimmed.
std::optional<int> AdsRequestHelper::ParseSwitch(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return std::nullopt;
    const std::size_t last = text.find_last_not_of(" \t\r\n");
    const std::string trimmed = text.substr(first, last - first + 1);
    const std::string part = trimmed.substr(0, trimmed.find(','));
    if (part.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    // Both tests are needed: the error code catches missing digits and numbers too large for int,
    // the end pointer catches trailing characters.
    if (error != std::errc() || end != part.data() + part.size()) return std::nullopt;
    return value;
}

void AdsRequestHelper::InitLog() {
    // The value stored by an earlier run applies at once, or 0 if there is none, so the switch is
    // usable before the fetch answers. Without a helper instance it simply stays.
    State().logEnabled = engine::PlayerPrefs::GetInt(debugPrefsKey, 0);
    if (AdsRequestHelper* helper = inst()) helper->RequestLogConfig();
}

void AdsRequestHelper::InitRigConfig() {
    State().requestInGame = engine::PlayerPrefs::GetInt(rigPrefsKey, 0);
    if (AdsRequestHelper* helper = inst()) helper->RequestRigConfig();
}

void AdsRequestHelper::RequestLogConfig() {
    FetchSwitch(debugPrefsUrl(), debugPrefsKey, [](int value) { State().logEnabled = value; });
}

void AdsRequestHelper::RequestRigConfig() {
    FetchSwitch(rigPrefsUrl(), rigPrefsKey, [](int value) { State().requestInGame = value; });
}

void AdsRequestHelper::FetchSwitch(const std::string& url, const char* prefsKey, std::function<void(int)> apply) {
    // Created at the first fetch and then shared by both switches.
    if (!m_switchClient) m_switchClient = std::make_unique<engine::HttpsClient>();
    engine::HttpsClient::Request request;
    request.url = url;
    request.method = engine::HttpsClient::Method::Get;
    request.timeoutSeconds = 15;
    request.caFile = caFileForTests;
    // Copied into a string that the callback owns, because the answer may come after this method
    // has returned.
    const std::string key = prefsKey;
    // A failed or malformed fetch keeps the stored value.
    m_switchClient->Send(std::move(request), [key, apply](const engine::HttpsClient::Response& response) {
        if (response.state != engine::HttpsClient::State::Finished || !response.hasResponse ||
            response.statusCode < 200 || response.statusCode >= 300)
            return;
        const std::optional<int> value = ParseSwitch(response.BodyText());
        if (!value) return;
        // Stored for the next run and applied to the current one, so a changed switch takes effect
        // without a restart.
        engine::PlayerPrefs::SetInt(key, *value);
        apply(*value);
    });
}

} // namespace vurn
