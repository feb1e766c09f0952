// engine::crypto over OpenSSL's EVP interface.
#include "engine/crypto/Crypto.h"

#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <string>

namespace engine::crypto {

namespace {

// Wraps OpenSSL's hashing, random bytes, base64, single AES blocks and RSA-OAEP, turning its
// return codes into Status, Result or bool values. Both key readers parse DER and pass the raw key
// to Adopt, which either wraps it in an RsaKey or frees it. Encryption and decryption each make
// their own short-lived context and share SetOaep, so the two directions agree on the padding. The
// AES object instead keeps one context for its whole life.
struct ContextFree {
    void operator()(EVP_PKEY_CTX* context) const { EVP_PKEY_CTX_free(context); }
};
using PkeyContext = std::unique_ptr<EVP_PKEY_CTX, ContextFree>;

// The context must already be initialised for encryption or decryption. These calls report failure
// as zero or a negative number, hence the tests for more than 0. The other side must use the same
// digests, or decryption fails.
bool SetOaep(EVP_PKEY_CTX* context) {
    return EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_OAEP_PADDING) > 0 &&
           EVP_PKEY_CTX_set_rsa_oaep_md(context, EVP_sha1()) > 0 && EVP_PKEY_CTX_set_rsa_mgf1_md(context, EVP_sha1()) > 0;
}

} // namespace

Result<std::array<std::uint8_t, 32>> Sha256(std::string_view data) {
    std::array<std::uint8_t, 32> digest{};
    unsigned int length = 0;
    if (EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr) != 1 ||
        length != digest.size())
        return Result<std::array<std::uint8_t, 32>>::Failure(ErrorCode::Failed, "SHA-256 failed");
    return Result<std::array<std::uint8_t, 32>>::Success(digest);
}

Status RandomBytes(std::span<std::uint8_t> out) {
    // Failure can be 0 or -1, so only 1 counts as success; after a failure the buffer must not be
    // used as random data.
    if (RAND_bytes(out.data(), static_cast<int>(out.size())) != 1)
        return Status::Failure(ErrorCode::Failed, "The random generator gave no bytes");
    return {};
}

Result<Bytes> Base64Decode(std::string_view text) {
    // EVP_DecodeBlock tolerates white space only at the ends of its input, so line breaks inside
    // the text are taken out first.
    std::string clean;
    for (char c : text)
        if (c != '\n' && c != '\r' && c != ' ' && c != '\t') clean += c;
    // Text that is empty or all white space fails here, which also keeps back() below valid.
    if (clean.empty() || clean.size() % 4 != 0) return Result<Bytes>::Failure(ErrorCode::BadData, "not base64");
    Bytes out(clean.size() / 4 * 3, 0);
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                  static_cast<int>(clean.size()));
    if (n < 0) return Result<Bytes>::Failure(ErrorCode::BadData, "not base64");
    // EVP_DecodeBlock counts padding as zero bytes, so n is a multiple of 3 and the surplus is cut
    // off by hand. For "TQ==" n is 3 and padding 2, which leaves 1 byte.
    std::size_t padding = 0;
    if (clean.back() == '=') ++padding;
    if (clean.size() > 1 && clean[clean.size() - 2] == '=') ++padding;
    out.resize(static_cast<std::size_t>(n) - padding);
    return Result<Bytes>::Success(std::move(out));
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) return {};
    // Four characters for each started group of three bytes, plus room for the zero that
    // EVP_EncodeBlock writes at the end. Four bytes need 4 * 2 + 1 = 9; n is then 8, and the
    // resize drops the zero.
    std::string text(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

// ---- AES-128 ----

Result<std::unique_ptr<Aes128Block>> Aes128Block::Create(std::span<const std::uint8_t> key) {
    using R = Result<std::unique_ptr<Aes128Block>>;
    // OpenSSL reads 16 bytes from the pointer and is not told the span's length, so a short key
    // has to be stopped here.
    if (key.size() != 16)
        return R::Failure(ErrorCode::InvalidArgument,
                          "The AES-128 key must be 16 bytes (actual: " + std::to_string(key.size()) + ")");
    std::unique_ptr<Aes128Block> block(new Aes128Block());
    EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
    // Stored before the checks, so the failure return below frees the context through the
    // destructor.
    block->context = context;
    // ECB carries nothing over from block to block, so each Encrypt call stands alone. Padding is
    // off because only whole blocks go in and the final step is not called.
    if (!context || EVP_EncryptInit_ex(context, EVP_aes_128_ecb(), nullptr, key.data(), nullptr) != 1 ||
        EVP_CIPHER_CTX_set_padding(context, 0) != 1)
        return R::Failure(ErrorCode::Failed, "The AES-128-ECB cipher could not be set up");
    return R::Success(std::move(block));
}

Aes128Block::~Aes128Block() { EVP_CIPHER_CTX_free(static_cast<EVP_CIPHER_CTX*>(context)); }

// Works in the shared context, so one object must not be used by two threads at once.
bool Aes128Block::Encrypt(std::span<const std::uint8_t, BlockSize> in, std::span<std::uint8_t, BlockSize> out) {
    int written = 0;
    return EVP_EncryptUpdate(static_cast<EVP_CIPHER_CTX*>(context), out.data(), &written, in.data(),
                             static_cast<int>(BlockSize)) == 1 &&
           written == static_cast<int>(BlockSize);
}

// ---- RSA ----

Result<std::shared_ptr<const RsaKey>> RsaKey::Adopt(void* raw, bool consumedAll) {
    using R = Result<std::shared_ptr<const RsaKey>>;
    // Ownership of the raw key passes to this method: each failure path frees it, and on success
    // the RsaKey's destructor does. EVP_PKEY_free accepts null, so a failed parse needs no
    // separate case.
    auto* key = static_cast<EVP_PKEY*>(raw);
    if (!key || !consumedAll) {
        EVP_PKEY_free(key);
        return R::Failure(ErrorCode::BadData, "the key cannot be read");
    }
    // A public key in DER names its own algorithm, so an elliptic curve key, for example, parses
    // well and is turned away only here.
    if (EVP_PKEY_get_base_id(key) != EVP_PKEY_RSA) {
        EVP_PKEY_free(key);
        return R::Failure(ErrorCode::WrongType, "the key is not an RSA key");
    }
    // The constructor is private, so make_shared could not call it.
    return R::Success(std::shared_ptr<const RsaKey>(new RsaKey(key)));
}

Result<std::shared_ptr<const RsaKey>> RsaKey::FromPrivateDer(std::span<const std::uint8_t> der) {
    const unsigned char* at = der.data();
    EVP_PKEY* key = d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &at, static_cast<long>(der.size()));
    // Parsing moves `at` past the bytes it used. Two stray bytes after the key leave it two short
    // of the end, and the input is refused.
    return Adopt(key, at == der.data() + der.size());
}

Result<std::shared_ptr<const RsaKey>> RsaKey::FromPublicDer(std::span<const std::uint8_t> der) {
    const unsigned char* at = der.data();
    EVP_PKEY* key = d2i_PUBKEY(nullptr, &at, static_cast<long>(der.size()));
    return Adopt(key, at == der.data() + der.size());
}

RsaKey::~RsaKey() { EVP_PKEY_free(static_cast<EVP_PKEY*>(key)); }

int RsaKey::Size() const { return EVP_PKEY_get_size(static_cast<EVP_PKEY*>(key)); }

Result<Bytes> RsaKey::EncryptOaep(std::span<const std::uint8_t> data) const {
    PkeyContext context(EVP_PKEY_CTX_new(static_cast<EVP_PKEY*>(key), nullptr));
    std::size_t size = 0;
    // With a null output, the last call only reports how large the buffer must be; the second call
    // below does the encryption.
    if (!context || EVP_PKEY_encrypt_init(context.get()) <= 0 || !SetOaep(context.get()) ||
        EVP_PKEY_encrypt(context.get(), nullptr, &size, data.data(), data.size()) <= 0)
        return Result<Bytes>::Failure(ErrorCode::Failed, "RSA-OAEP encryption failed");
    Bytes out(size);
    // OAEP with SHA-1 takes up 42 bytes of the block, so a 256-byte key holds at most 214 bytes of
    // data; longer data fails here.
    if (EVP_PKEY_encrypt(context.get(), out.data(), &size, data.data(), data.size()) <= 0)
        return Result<Bytes>::Failure(ErrorCode::Failed, "RSA-OAEP encryption failed");
    out.resize(size);
    return Result<Bytes>::Success(std::move(out));
}

Result<Bytes> RsaKey::DecryptOaep(std::span<const std::uint8_t> block) const {
    PkeyContext context(EVP_PKEY_CTX_new(static_cast<EVP_PKEY*>(key), nullptr));
    // The plain text is shorter than the modulus, so no size query is needed. `size` goes in as
    // the capacity and comes back as the real length.
    Bytes out(static_cast<std::size_t>(Size()));
    std::size_t size = out.size();
    if (!context || EVP_PKEY_decrypt_init(context.get()) <= 0 || !SetOaep(context.get()) ||
        EVP_PKEY_decrypt(context.get(), out.data(), &size, block.data(), block.size()) <= 0)
        return Result<Bytes>::Failure(ErrorCode::BadData, "RSA-OAEP decryption failed");
    out.resize(size);
    return Result<Bytes>::Success(std::move(out));
}

} // namespace engine::crypto
