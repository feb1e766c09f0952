// NetEnc: RSA-OAEP key wrapping and the counter-mode body of the game server's messages.
#include "server/crypto/NetEnc.h"

#include <memory>

#include "engine/ProcessInstance.h"
#include "engine/crypto/Crypto.h"
#include "server/ServerSettings.h"
#include "server/crypto/Aes128CounterMode.h"

namespace vurn {

namespace {

using Bytes = NetEnc::Bytes;

// A key object with the text it was made from.
struct LoadedKey {
    // Compared with the current setting by Load, to notice a changed key text.
    std::string text;
    // Null until a load has succeeded.
    std::shared_ptr<const engine::crypto::RsaKey> key;
};

// The slot lives for the whole run and is returned by reference, so Load fills the same object
// that the encryption later reads.
LoadedKey& PublicKey() {
    static LoadedKey key;
    return key;
}
LoadedKey& PrivateKey() {
    static LoadedKey key;
    return key;
}

engine::Status KeyError(const char* setting, const char* what) {
    return engine::Status::Failure(engine::ErrorCode::BadData,
                                   std::string("The server setting \"") + setting + "\" " + what);
}

engine::Status Load(LoadedKey& slot, const std::string& text, const char* setting, bool isPrivate) {
    // The usual path after the first message: an unchanged text skips the decoding and parsing.
    if (slot.key && slot.text == text) return {};
    // Dropped before the new text is examined, so after a failed load no key of the former setting
    // stays in use and RequestBlockSize gives 0 for the server's key.
    slot.key.reset();
    if (text.empty()) return KeyError(setting, "is missing");
    auto der = engine::crypto::Base64Decode(text);
    if (!der) return KeyError(setting, "is not base64");
    auto key = isPrivate ? engine::crypto::RsaKey::FromPrivateDer(der.value)
                         : engine::crypto::RsaKey::FromPublicDer(der.value);
    if (!key) {
        // The parser reports a key of another kind separately, so the message can say that instead
        // of blaming the format.
        if (key.status.error == engine::ErrorCode::WrongType) return KeyError(setting, "is not an RSA key");
        return KeyError(setting, isPrivate ? "is not a PKCS #1 RSA private key" : "is not an RSA public key");
    }
    // Key and text are set only after every check has passed; a text that failed is therefore
    // tried again at the next call.
    slot.key = std::move(key.value);
    slot.text = text;
    return {};
}

// The body through a fresh counter-mode transform from the initial block.
engine::Result<Bytes> CounterMode(const Bytes& key, std::span<const std::uint8_t> body) {
    // Both directions start from this same block, so no counter has to travel with the message.
    const Bytes counter = Aes128CounterMode::InitialCounter();
    auto mode = Aes128CounterMode::Create(&counter);
    if (!mode) return engine::Result<Bytes>::Failure(mode.status);
    auto transform = mode.value->CreateEncryptor(&key, nullptr);
    if (!transform) return engine::Result<Bytes>::Failure(transform.status);
    Bytes out = transform.value->TransformFinalBlock(body, 0, static_cast<int>(body.size()));
    // The transform reports failure as an empty result. An empty body also gives one, but there
    // the sizes agree and it counts as success.
    if (out.size() != body.size())
        return engine::Result<Bytes>::Failure(engine::ErrorCode::Failed, "The counter-mode cipher failed");
    return engine::Result<Bytes>::Success(std::move(out));
}

} // namespace

// Runs at the start of each encContent and decContent, which may then use both key objects without
// a null check.
engine::Status NetEnc::init() {
    const ServerSettings* settings = engine::ProcessInstance<ServerSettings>::Get();
    if (!settings) return engine::Status::Failure(engine::ErrorCode::NotFound, "No server settings are loaded");
    // Both keys must load whichever direction is wanted: a bad client key stops encrypting too.
    if (engine::Status status = Load(PublicKey(), settings->serverPublicKey, "serverPublicKey", false); !status)
        return status;
    return Load(PrivateKey(), settings->clientPrivateKey, "clientPrivateKey", true);
}

// A 2048-bit key gives 256; without a loaded key the result is 0.
int NetEnc::RequestBlockSize() { return PublicKey().key ? PublicKey().key->Size() : 0; }

engine::Result<Bytes> NetEnc::encContent(std::span<const std::uint8_t> bytes) {
    using R = engine::Result<Bytes>;
    if (engine::Status status = init(); !status) return R::Failure(status);
    // The counter starts at the same block for each message, so a reused key would repeat the key
    // stream; the new key prevents that.
    auto key = Aes128CounterMode::GenerateKey();
    if (!key) return R::Failure(key.status);

    auto wrapped = PublicKey().key->EncryptOaep(key.value);
    if (!wrapped) return R::Failure(engine::ErrorCode::Failed, "The AES key could not be wrapped with the server's key");
    // The wrapped key goes first because its length is fixed by the RSA key, so no length field is
    // needed: with a 2048-bit key a 100-byte message becomes 256 + 100 = 356 bytes.
    Bytes out = std::move(wrapped.value);

    auto body = CounterMode(key.value, bytes);
    if (!body) return R::Failure(body.status);
    out.insert(out.end(), body.value.begin(), body.value.end());
    return R::Success(std::move(out));
}

engine::Result<Bytes> NetEnc::decContent(std::span<const std::uint8_t> content) {
    using R = engine::Result<Bytes>;
    if (engine::Status status = init(); !status) return R::Failure(status);
    // A reply is wrapped for the client, so the block has the size of the client's key, which may
    // differ from RequestBlockSize.
    const auto blockSize = static_cast<std::size_t>(PrivateKey().key->Size());
    // Checked before the subspan calls, which must not reach past the end. A reply of exactly one
    // block passes and has an empty body.
    if (content.size() < blockSize)
        return R::Failure(engine::ErrorCode::BadData, "The reply is shorter than its key block (" +
                                                          std::to_string(content.size()) + " of " +
                                                          std::to_string(blockSize) + " bytes)");
    auto opened = PrivateKey().key->DecryptOaep(content.subspan(0, blockSize));
    if (!opened)
        return R::Failure(engine::ErrorCode::BadData, "The reply's key block does not open with the client's key");
    const Bytes& key = opened.value;
    // OAEP can carry contents of other lengths, so a block that opens correctly may still hold
    // something that is not a 16-byte key.
    if (key.size() != 16)
        return R::Failure(engine::ErrorCode::BadData, "The reply's key block holds no AES-128 key");
    return CounterMode(key, content.subspan(blockSize));
}

engine::Result<Bytes> NetEnc::encString(std::string_view content) {
    // Views the text's bytes without copying them; the length is passed along, so zero bytes
    // inside the text are encrypted like the rest.
    return encContent(std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
}

engine::Result<std::string> NetEnc::decString(std::span<const std::uint8_t> content) {
    auto bytes = decContent(content);
    if (!bytes) return engine::Result<std::string>::Failure(bytes.status);
    // The bytes are taken over unchanged, with no check that they form valid text.
    return engine::Result<std::string>::Success(std::string(bytes.value.begin(), bytes.value.end()));
}

} // namespace vurn
