#pragma once
// Where the game server is and the keys its messages are encrypted with: one
// settings file, kept out of the sources.
#include <memory>
#include <string>

#include "engine/Status.h"

namespace vurn {

// Installed through engine::ProcessInstance<ServerSettings> by whoever loads
// it; readers find none while it is not.
class ServerSettings {
public:
    static constexpr const char* FileName = "ServerSettings.json";

    // The HTTPS host the requests go to, "https://host[:port]".
    std::string httpsHost;
    // A CA file trusted beside the system's store; empty for none.
    std::string caFile;
    // The base64 DER X.509 SubjectPublicKeyInfo of the server's RSA key.
    std::string serverPublicKey;
    // The base64 DER PKCS #1 RSAPrivateKey of the client's key.
    std::string clientPrivateKey;
    // The IPv4 address the network probe sends its echo to; empty: the facade's default.
    std::string pingAddress;

    // The file in the persistent-data folder.
    static std::string DefaultPath();
    // A JSON object with the fields above; a missing file, a field that is not
    // text, or a missing host or key is an error naming it.
    static engine::Result<std::shared_ptr<ServerSettings>> Load(const std::string& path);
    // The game's settings: `path`, else $VURN_SERVER_SETTINGS; installed when
    // they load. Without them (one log line says why) the client stays offline.
    static std::shared_ptr<ServerSettings> InstallForGame(const std::string& path);
    static constexpr const char* PathVariable = "VURN_SERVER_SETTINGS";
};

} // namespace vurn
