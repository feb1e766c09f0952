// ServerSettings: the settings file and its checks.
#include "server/ServerSettings.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/Log.h"
#include "engine/ProcessInstance.h"

#include "engine/application/Application.h"
#include "engine/platform/FileSystem.h"

namespace vurn {

// Reads the game server's settings from a JSON file and makes them available to the whole process.
// Load checks the file and reports the first problem as an error result. InstallForGame chooses
// the path, turns such an error into a log line and a null result, and otherwise installs the
// settings.
std::string ServerSettings::DefaultPath() { return engine::Application::persistentDataPath() + "/" + FileName; }

engine::Result<std::shared_ptr<ServerSettings>> ServerSettings::Load(const std::string& path) {
    using R = engine::Result<std::shared_ptr<ServerSettings>>;
    if (!engine::FileSystem::FileExists(path))
        return R::Failure(engine::ErrorCode::NotFound, "The server settings file " + path + " is missing");
    auto text = engine::FileSystem::ReadAllText(path);
    if (!text) return R::Failure(text.status);
    // Parsing runs with exceptions off, so malformed text yields a discarded value. That is not an
    // object either, and the one check below covers both cases.
    const nlohmann::json json = nlohmann::json::parse(text.value, nullptr, false);
    if (!json.is_object())
        return R::Failure(engine::ErrorCode::BadData, "The server settings file " + path + " is not a JSON object");
    auto settings = std::make_shared<ServerSettings>();
    // Ties each JSON name to the member it fills, so all fields go through the same checks. Names
    // not listed here are ignored.
    struct Field {
        const char* name;
        std::string* value;
        bool required;
    };
    const Field fields[] = {{"httpsHost", &settings->httpsHost, true},
                            {"caFile", &settings->caFile, false},
                            {"serverPublicKey", &settings->serverPublicKey, true},
                            {"clientPrivateKey", &settings->clientPrivateKey, true},
                            {"pingAddress", &settings->pingAddress, false}};
    for (const Field& field : fields) {
        const auto found = json.find(field.name);
        // A JSON null also counts as the wrong type; to omit an optional field, leave it out or
        // give an empty text.
        if (found != json.end() && !found->is_string())
            return R::Failure(engine::ErrorCode::WrongType,
                              std::string("The server setting \"") + field.name + "\" is not a text");
        if (found != json.end()) *field.value = found->get<std::string>();
        // Tested after the copy, so a required field that is present but empty fails just like an
        // absent one.
        if (field.required && field.value->empty())
            return R::Failure(engine::ErrorCode::NotFound, std::string("The server setting \"") + field.name +
                                                               "\" is missing from " + path);
    }
    return R::Success(std::move(settings));
}

std::shared_ptr<ServerSettings> ServerSettings::InstallForGame(const std::string& path) {
    std::string chosen = path;
    // The variable is read only when no path was given. If it is unset or empty, the path stays
    // empty and the game goes offline below.
    if (chosen.empty())
        if (const char* fromEnvironment = std::getenv(PathVariable)) chosen = fromEnvironment;
    if (chosen.empty()) {
        engine::Log::Info(std::string("Vurn: no game server settings (--server-settings or ") + PathVariable +
                          "): the game stays offline");
        return nullptr;
    }
    auto loaded = Load(chosen);
    // A failed load returns null but leaves settings from an earlier successful call installed.
    if (!loaded) {
        engine::Log::Warning("Vurn: " + loaded.status.message + ": the game stays offline");
        return nullptr;
    }
    // The slot holds a weak pointer: the game's settings live for the run.
    static std::shared_ptr<ServerSettings> held;
    // Without this owner the settings would be destroyed once the caller dropped the returned
    // pointer. A later successful call replaces them.
    held = loaded.value;
    engine::ProcessInstance<ServerSettings>::Install(held);
    // Only the host is logged, not the keys.
    engine::Log::Info("Vurn: game server " + loaded.value->httpsHost);
    return loaded.value;
}

} // namespace vurn
