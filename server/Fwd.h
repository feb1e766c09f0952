#pragma once
// Declarations of the server library's types, for headers that name them
// only through pointers, references, smart pointers or declarations.
// Each group is defined in the header named above it.

namespace vurn {

// server/ServerSettings.h
class ServerSettings;

// server/account/DeviceIDManager.h
class DeviceIDManager;

// server/account/PlatformSocialManager.h
class PlatformSocialManager;
struct SocialLocalUser;

// server/account/SecureStorage.h
class SecureStorage;

// server/crypto/Aes128CounterMode.h
class Aes128CounterMode;
class CounterModeCryptoTransform;

// server/crypto/NetEnc.h
class NetEnc;

// server/net/ConnectTimeInfo.h
class ConnectTimeInfo;

// server/net/EngineHttpsTransport.h
class EngineHttpsTransport;

// server/net/Http.h
class Http;

// server/net/HttpsTransport.h
struct HttpsCompletion;
struct HttpsRequest;
class IHttpsTransport;

} // namespace vurn
