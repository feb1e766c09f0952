// NetEnc: RSA-OAEP key wrapping and the counter-mode body of the game server's messages.
#include "server/crypto/NetEnc.h"

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>

#include "engine/ProcessInstance.h"
#include "server/ServerSettings.h"
#include "server/crypto/Aes128CounterMode.h"

namespace vurn {

namespace {

using Bytes = NetEnc::Bytes;

struct PkeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct PkeyContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
using Pkey = std::unique_ptr<EVP_PKEY, PkeyFree>;
using PkeyContext = std::unique_ptr<EVP_PKEY_CTX, PkeyContextFree>;

// A key object with the text it was made from.
struct LoadedKey {
    std::string text;
    Pkey key;
};

LoadedKey& PublicKey() {
    static LoadedKey key;
    return key;
}
LoadedKey& PrivateKey() {
    static LoadedKey key;
    return key;
}

bool Base64Decode(const std::string& text, Bytes& out) {
    std::string clean;
    for (char c : text)
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') clean += c;
    if (clean.empty() || clean.size() % 4 != 0) return false;
    out.assign(clean.size() / 4 * 3, 0);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (n < 0) return false;
    std::size_t padding = 0;
    if (clean.back() == '=') ++padding;
    if (clean.size() > 1 && clean[clean.size() - 2] == '=') ++padding;
    out.resize(static_cast<std::size_t>(n) - padding);
    return true;
}

engine::Status KeyError(const char* setting, const char* what) {
    return engine::Status::Failure(engine::ErrorCode::BadData,
                                   std::string("The server setting \"") + setting + "\" " + what);
}

engine::Status Load(LoadedKey& slot, const std::string& text, const char* setting, bool isPrivate) {
    if (slot.key && slot.text == text) return {};
    slot.key.reset();
    if (text.empty()) return KeyError(setting, "is missing");
    Bytes der;
    if (!Base64Decode(text, der)) return KeyError(setting, "is not base64");
    const unsigned char* at = der.data();
    EVP_PKEY* key = isPrivate ? d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &at, static_cast<long>(der.size()))
                              : d2i_PUBKEY(nullptr, &at, static_cast<long>(der.size()));
    if (!key || at != der.data() + der.size()) {
        EVP_PKEY_free(key);
        return KeyError(setting, isPrivate ? "is not a PKCS #1 RSA private key" : "is not an RSA public key");
    }
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        return KeyError(setting, "is not an RSA key");
    }
    slot.key.reset(key);
    slot.text = text;
    return {};
}

bool SetOaep(EVP_PKEY_CTX* context) {
    return EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_OAEP_PADDING) > 0 &&
           EVP_PKEY_CTX_set_rsa_oaep_md(context, EVP_sha1()) > 0 && EVP_PKEY_CTX_set_rsa_mgf1_md(context, EVP_sha1()) > 0;
}

// The body through a fresh counter-mode transform from the initial block.
engine::Result<Bytes> CounterMode(const Bytes& key, std::span<const std::uint8_t> body) {
    const Bytes counter = Aes128CounterMode::InitialCounter();
    auto mode = Aes128CounterMode::Create(&counter);
    if (!mode) return engine::Result<Bytes>::Failure(mode.status);
    auto transform = mode.value->CreateEncryptor(&key, nullptr);
    if (!transform) return engine::Result<Bytes>::Failure(transform.status);
    Bytes out = transform.value->TransformFinalBlock(body, 0, static_cast<int>(body.size()));
    if (out.size() != body.size())
        return engine::Result<Bytes>::Failure(engine::ErrorCode::Failed, "The counter-mode cipher failed");
    return engine::Result<Bytes>::Success(std::move(out));
}

} // namespace

engine::Status NetEnc::init() {
    const ServerSettings* settings = engine::ProcessInstance<ServerSettings>::Get();
    if (!settings) return engine::Status::Failure(engine::ErrorCode::NotFound, "No server settings are loaded");
    if (engine::Status status = Load(PublicKey(), settings->serverPublicKey, "serverPublicKey", false); !status)
        return status;
    return Load(PrivateKey(), settings->clientPrivateKey, "clientPrivateKey", true);
}

int NetEnc::RequestBlockSize() { return PublicKey().key ? EVP_PKEY_get_size(PublicKey().key.get()) : 0; }

engine::Result<Bytes> NetEnc::encContent(std::span<const std::uint8_t> bytes) {
    using R = engine::Result<Bytes>;
    if (engine::Status status = init(); !status) return R::Failure(status);
    auto key = Aes128CounterMode::GenerateKey();
    if (!key) return R::Failure(key.status);

    PkeyContext context(EVP_PKEY_CTX_new(PublicKey().key.get(), nullptr));
    std::size_t blockSize = 0;
    if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0 || !SetOaep(context.get()) ||
        EVP_PKEY_encrypt(context.get(), nullptr, &blockSize, key.value.data(), key.value.size()) <= 0)
        return R::Failure(engine::ErrorCode::Failed, "The AES key could not be wrapped with the server's key");
    Bytes out(blockSize);
    if (EVP_PKEY_encrypt(context.get(), out.data(), &blockSize, key.value.data(), key.value.size()) <= 0)
        return R::Failure(engine::ErrorCode::Failed, "The AES key could not be wrapped with the server's key");
    out.resize(blockSize);

    auto body = CounterMode(key.value, bytes);
    if (!body) return R::Failure(body.status);
    out.insert(out.end(), body.value.begin(), body.value.end());
    return R::Success(std::move(out));
}

engine::Result<Bytes> NetEnc::decContent(std::span<const std::uint8_t> content) {
    using R = engine::Result<Bytes>;
    if (engine::Status status = init(); !status) return R::Failure(status);
    const auto blockSize = static_cast<std::size_t>(EVP_PKEY_get_size(PrivateKey().key.get()));
    if (content.size() < blockSize)
        return R::Failure(engine::ErrorCode::BadData, "The reply is shorter than its key block (" +
                                                          std::to_string(content.size()) + " of " +
                                                          std::to_string(blockSize) + " bytes)");
    PkeyContext context(EVP_PKEY_CTX_new(PrivateKey().key.get(), nullptr));
    Bytes key(blockSize);
    std::size_t keySize = key.size();
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0 || !SetOaep(context.get()) ||
        EVP_PKEY_decrypt(context.get(), key.data(), &keySize, content.data(), blockSize) <= 0)
        return R::Failure(engine::ErrorCode::BadData, "The reply's key block does not open with the client's key");
    key.resize(keySize);
    if (key.size() != 16)
        return R::Failure(engine::ErrorCode::BadData, "The reply's key block holds no AES-128 key");
    return CounterMode(key, content.subspan(blockSize));
}

engine::Result<Bytes> NetEnc::encString(std::string_view content) {
    return encContent(std::span(reinterpret_cast<const std::uint8_t*>(content.data()), content.size()));
}

engine::Result<std::string> NetEnc::decString(std::span<const std::uint8_t> content) {
    auto bytes = decContent(content);
    if (!bytes) return engine::Result<std::string>::Failure(bytes.status);
    return engine::Result<std::string>::Success(std::string(bytes.value.begin(), bytes.value.end()));
}

} // namespace vurn
