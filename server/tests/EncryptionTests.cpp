// Tests of the message encryption against OpenSSL's own RSA-OAEP and AES-128-CTR, with key pairs
// made for the run.
#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/ProcessInstance.h"
#include "engine/application/Application.h"
#include "engine/platform/FileSystem.h"
#include "engine/testing/LogCapture.h"
#include "engine/testing/TestFiles.h"
#include "server/ServerSettings.h"
#include "server/crypto/Aes128CounterMode.h"
#include "server/crypto/NetEnc.h"

namespace vurn {
namespace {

using Bytes = std::vector<std::uint8_t>;

// One RSA key in the two forms the tests need: the OpenSSL object for sealing and opening on the
// far side, and the Base64 text that goes into ServerSettings.
struct KeyPair {
    std::shared_ptr<EVP_PKEY> key;
    std::string publicBase64;   // SubjectPublicKeyInfo
    std::string privateBase64;  // PKCS #1
};

std::string Base64(const Bytes& der) {
    // EVP_EncodeBlock writes 4 characters for each 3 input bytes begun, plus a closing zero. For
    // 20 bytes that is 4 * 7 + 1 = 29 characters of room; it returns 28, and the resize drops the
    // zero.
    std::string text(4 * ((der.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), der.data(), static_cast<int>(der.size()));
    text.resize(static_cast<std::size_t>(n));
    return text;
}

KeyPair MakePair(unsigned bits) {
    KeyPair pair;
    // The deleter travels with the shared pointer, so copies of a KeyPair share one key that is
    // freed once.
    pair.key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<std::size_t>(bits)), EVP_PKEY_free);
    unsigned char* der = nullptr;
    // Given a null pointer, the i2d functions allocate the buffer themselves and return its
    // length; the caller has to free it.
    int n = i2d_PUBKEY(pair.key.get(), &der);
    pair.publicBase64 = Base64(Bytes(der, der + n));
    OPENSSL_free(der);
    // Without this reset the next call would write into the buffer just freed, since a non-null
    // pointer is taken as the place to write.
    der = nullptr;
    n = i2d_PrivateKey(pair.key.get(), &der);
    pair.privateBase64 = Base64(Bytes(der, der + n));
    OPENSSL_free(der);
    return pair;
}

// The server's pair. It is made on first use and kept for the whole run, as key generation is
// slow. 512 bits give a 64-byte block, in which OAEP with SHA-1 leaves 64 - 42 = 22 bytes, enough
// for a 16-byte AES key.
const KeyPair& PairA() {
    static const KeyPair pair = MakePair(512);
    return pair;
}
// The client's pair, separate from the server's so that a message sealed for the wrong side can be
// tested.
const KeyPair& PairB() {
    static const KeyPair pair = MakePair(512);
    return pair;
}

// Call it only after the encrypt or decrypt init, because the settings belong to an operation
// already started. Both digests must match those of the sealing side or the block does not open.
bool Oaep(EVP_PKEY_CTX* context) {
    return EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_OAEP_PADDING) > 0 &&
           EVP_PKEY_CTX_set_rsa_oaep_md(context, EVP_sha1()) > 0 && EVP_PKEY_CTX_set_rsa_mgf1_md(context, EVP_sha1()) > 0;
}

// Returns an empty vector when the block does not open. The length goes in as the room available
// and comes back as the plaintext size, so a wrapped AES key yields 16 bytes out of a 64-byte
// buffer.
Bytes RsaDecrypt(EVP_PKEY* key, const std::uint8_t* block, std::size_t size) {
    std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> context(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free);
    Bytes out(static_cast<std::size_t>(EVP_PKEY_get_size(key)));
    std::size_t length = out.size();
    if (EVP_PKEY_decrypt_init(context.get()) <= 0 || !Oaep(context.get()) ||
        EVP_PKEY_decrypt(context.get(), out.data(), &length, block, size) <= 0)
        return {};
    out.resize(length);
    return out;
}

// An RSA ciphertext is as long as the modulus, so out needs no trimming afterwards.
Bytes RsaEncrypt(EVP_PKEY* key, const Bytes& plain) {
    std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)> context(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free);
    std::size_t length = static_cast<std::size_t>(EVP_PKEY_get_size(key));
    Bytes out(length);
    EXPECT_GT(EVP_PKEY_encrypt_init(context.get()), 0);
    EXPECT_TRUE(Oaep(context.get()));
    EXPECT_GT(EVP_PKEY_encrypt(context.get(), out.data(), &length, plain.data(), plain.size()), 0);
    return out;
}

// OpenSSL's AES-128-CTR from the block 00 … 00 01 (or another cipher given).
Bytes OpenSslCipher(const EVP_CIPHER* cipher, const Bytes& key, const Bytes& iv, const Bytes& input) {
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Bytes out(input.size() + 16);
    int n = 0, tail = 0;
    EXPECT_EQ(EVP_EncryptInit_ex(context.get(), cipher, nullptr, key.data(), iv.empty() ? nullptr : iv.data()), 1);
    // Without this, ECB would add a whole padding block to a 16-byte input and return 32 bytes. In
    // exchange, ECB input must be a multiple of 16; counter mode takes any length.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    EXPECT_EQ(EVP_EncryptUpdate(context.get(), out.data(), &n, input.data(), static_cast<int>(input.size())), 1);
    EXPECT_EQ(EVP_EncryptFinal_ex(context.get(), out.data() + n, &tail), 1);
    out.resize(static_cast<std::size_t>(n + tail));
    return out;
}

// Installs the public half of pair A and the private half of pair B, which is what a client holds.
// The tests play the server with the other halves: they open requests with A's private key and
// seal replies with B's public key.
class EncryptionTest : public ::testing::Test {
protected:
    void SetUp() override { Install(PairA().publicBase64, PairB().privateBase64); }
    void TearDown() override { engine::ProcessInstance<ServerSettings>::Clear(); }
    // Replaces the process-wide settings, so a test can change keys halfway through.
    void Install(const std::string& serverPublic, const std::string& clientPrivate) {
        settings = std::make_shared<ServerSettings>();
        settings->httpsHost = "https://127.0.0.1";
        settings->serverPublicKey = serverPublic;
        settings->clientPrivateKey = clientPrivate;
        engine::ProcessInstance<ServerSettings>::Install(settings);
    }
    std::shared_ptr<ServerSettings> settings;
};

TEST_F(EncryptionTest, ARequestOpensWithOpenSslsOwnOaepAndCounterMode) {
    const Bytes body = {'t', 'w', 'e', 'n', 't', 'y', ' ', 'b', 'y', 't', 'e', 's', ' ', 'o', 'f', ' ', 'b', 'o', 'd', 'y'};
    auto sealed = NetEnc::encContent(body);
    ASSERT_TRUE(sealed) << sealed.status.message;
    // 64 bytes of RSA block holding the AES key, then 20 bytes of ciphertext, as counter mode adds
    // no padding.
    ASSERT_EQ(sealed.value.size(), 84u);
    const Bytes key = RsaDecrypt(PairA().key.get(), sealed.value.data(), 64);
    ASSERT_EQ(key.size(), 16u);
    const Bytes ciphertext(sealed.value.begin() + 64, sealed.value.end());
    EXPECT_EQ(OpenSslCipher(EVP_aes_128_ctr(), key, Aes128CounterMode::InitialCounter(), ciphertext), body);

    // Bytes 16 to 19 are the plaintext XOR the key-stream block of counter 00 … 00 02.
    Bytes counter2(16, 0);
    counter2.back() = 2;
    const Bytes stream = OpenSslCipher(EVP_aes_128_ecb(), key, {}, counter2);
    // The second block starts at byte 16, so byte 16 pairs with stream[0] and byte 19 with
    // stream[3].
    for (std::size_t i = 16; i < 20; ++i) EXPECT_EQ(ciphertext[i], body[i] ^ stream[i - 16]) << i;

    // Fresh key and randomised padding: the same body never seals alike.
    auto again = NetEnc::encContent(body);
    ASSERT_TRUE(again);
    EXPECT_NE(again.value, sealed.value);

    auto empty = NetEnc::encContent({});
    ASSERT_TRUE(empty);
    // An empty body still sends the sealed key, and nothing after it.
    EXPECT_EQ(empty.value.size(), 64u);
}

TEST_F(EncryptionTest, AReplySealedByOpenSslOpensAndBadRepliesAreErrors) {
    const Bytes key = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    const Bytes body = {'r', 'e', 'p', 'l', 'y', ' ', 'f', 'o', 'r', ' ', 'p', 'a', 'i', 'r', ' ', 'B', '!', '!'};
    // A reply has the same layout as a request: the sealed key first, then the ciphertext.
    Bytes reply = RsaEncrypt(PairB().key.get(), key);
    const Bytes header = reply;
    const Bytes ciphertext = OpenSslCipher(EVP_aes_128_ctr(), key, Aes128CounterMode::InitialCounter(), body);
    reply.insert(reply.end(), ciphertext.begin(), ciphertext.end());
    auto opened = NetEnc::decContent(reply);
    ASSERT_TRUE(opened) << opened.status.message;
    EXPECT_EQ(opened.value, body);
    auto text = NetEnc::decString(reply);
    EXPECT_EQ(text.value, "reply for pair B!!");

    // A reply of just the key block is valid and opens to an empty body, not to an error.
    auto nothing = NetEnc::decContent(header);
    ASSERT_TRUE(nothing);
    EXPECT_TRUE(nothing.value.empty());

    // Three ways to fail: 10 bytes are less than one 64-byte block, 80 bytes are long enough but
    // do not start with a valid block, and the last block has the right form but needs pair A's
    // private key.
    const Bytes shortReply(10, 7);
    EXPECT_FALSE(NetEnc::decContent(shortReply));
    const Bytes garbage(80, 0x5A);
    EXPECT_FALSE(NetEnc::decContent(garbage));
    const Bytes forA = RsaEncrypt(PairA().key.get(), key);  // sealed for another key
    EXPECT_FALSE(NetEnc::decContent(forA));
}

TEST_F(EncryptionTest, KeysThatAreMissingOrDoNotParseAreNamed) {
    Install("", PairB().privateBase64);
    auto missing = NetEnc::encContent({});
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.status.message.find("serverPublicKey"), std::string::npos) << missing.status.message;
    // This text yields no private key, and the error has to name the setting it came from.
    Install(PairA().publicBase64, "bm90IGEga2V5");
    auto bad = NetEnc::decContent(Bytes(64, 0));
    ASSERT_FALSE(bad);
    EXPECT_NE(bad.status.message.find("clientPrivateKey"), std::string::npos) << bad.status.message;
    // With no settings installed at all, sealing must return an error too.
    engine::ProcessInstance<ServerSettings>::Clear();
    EXPECT_FALSE(NetEnc::encContent({}));

    // A larger key gives a block of its own size.
    const KeyPair large = MakePair(2048);
    // Both halves come from one pair here, so the client can open what it has just sealed.
    Install(large.publicBase64, large.privateBase64);
    ASSERT_TRUE(NetEnc::init());
    EXPECT_EQ(NetEnc::RequestBlockSize(), 256);
    auto sealed = NetEnc::encContent(Bytes(5, 1));
    ASSERT_TRUE(sealed);
    // 2048 bits make a 256-byte block, and 256 + 5 = 261.
    EXPECT_EQ(sealed.value.size(), 261u);
    EXPECT_EQ(NetEnc::decContent(sealed.value).value, Bytes(5, 1));
}

TEST(CounterModeTest, CountersAndArgumentChecks) {
    // The counter is big-endian: adding one to a last byte of FF clears it and carries into byte
    // 14. A counter of FF throughout wraps to zero.
    Bytes counter(16, 0);
    counter[15] = 0xFF;
    CounterModeCryptoTransform::IncrementCounter(counter);
    EXPECT_EQ(counter[14], 1);
    EXPECT_EQ(counter[15], 0);
    Bytes full(16, 0xFF);
    CounterModeCryptoTransform::IncrementCounter(full);
    EXPECT_EQ(full, Bytes(16, 0));

    EXPECT_EQ(Aes128CounterMode::Create(nullptr).status.message, "counter");
    const Bytes fifteen(15, 0);
    EXPECT_EQ(Aes128CounterMode::Create(&fifteen).status.message,
              "Counter size must be same as block size (actual: 15, expected: 16)");
    const Bytes initial = Aes128CounterMode::InitialCounter();
    const Bytes key(16, 9);
    auto mode = Aes128CounterMode::Create(&initial);
    ASSERT_TRUE(mode);
    EXPECT_EQ(CounterModeCryptoTransform::Create(nullptr, &key, &initial).status.message, "symmetricAlgorithm");
    // Key and counter are both null here, and the message names the key, so the key is checked
    // first.
    EXPECT_EQ(CounterModeCryptoTransform::Create(mode.value.get(), nullptr, nullptr).status.message, "key");
    EXPECT_EQ(CounterModeCryptoTransform::Create(mode.value.get(), &key, nullptr).status.message, "counter");

    // Block by block or at once, the stream is OpenSSL's AES-128-CTR, and it reverses itself.
    Bytes plain(37);
    for (std::size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<std::uint8_t>(i * 7);
    auto encryptor = mode.value->CreateEncryptor(&key, nullptr);
    ASSERT_TRUE(encryptor);
    Bytes sealed(plain.size());
    // The pieces of 5, 20 and 12 bytes end at 5, 25 and 37, off the 16-byte block borders. The
    // transform therefore has to carry unused key stream from one call to the next, or the result
    // would differ from OpenSSL's single pass.
    EXPECT_EQ(encryptor.value->TransformBlock(plain, 0, 5, sealed, 0), 5);
    EXPECT_EQ(encryptor.value->TransformBlock(plain, 5, 20, sealed, 5), 20);
    const Bytes rest = encryptor.value->TransformFinalBlock(plain, 25, 12);
    std::copy(rest.begin(), rest.end(), sealed.begin() + 25);
    EXPECT_EQ(sealed, OpenSslCipher(EVP_aes_128_ctr(), key, initial, plain));
    // A new transform starts again from the initial counter; the encryptor has already moved past
    // it.
    auto decryptor = mode.value->CreateDecryptor(&key, nullptr);
    EXPECT_EQ(decryptor.value->TransformFinalBlock(sealed, 0, static_cast<int>(sealed.size())), plain);
    // 30 + 10 goes beyond the 37 input bytes, which gives -1.
    EXPECT_EQ(decryptor.value->TransformBlock(plain, 30, 10, sealed, 0), -1);
}

TEST(ServerSettingsTest, AMissingFileHostOrKeyIsAnErrorNamingIt) {
    const std::string path = engine::Application::persistentDataPath() + "/settings-test.json";
    auto missing = ServerSettings::Load(path);
    ASSERT_FALSE(missing);
    EXPECT_NE(missing.status.message.find(path), std::string::npos);
    struct Case {
        const char* json;
        const char* named;  // empty: loads
    };
    // An empty clientPrivateKey is refused like a missing one. caFile may be left out, as the
    // first row shows, but a number in its place is an error.
    const Case cases[] = {
        {R"({"httpsHost":"https://h","serverPublicKey":"p","clientPrivateKey":"k"})", ""},
        {R"({"serverPublicKey":"p","clientPrivateKey":"k"})", "httpsHost"},
        {R"({"httpsHost":"https://h","clientPrivateKey":"k"})", "serverPublicKey"},
        {R"({"httpsHost":"https://h","serverPublicKey":"p","clientPrivateKey":""})", "clientPrivateKey"},
        {R"({"httpsHost":"https://h","serverPublicKey":"p","clientPrivateKey":"k","caFile":3})", "caFile"},
        {"[1]", "JSON object"},
    };
    for (const Case& c : cases) {
        // Each row overwrites the same file, so nothing of the previous row remains.
        ASSERT_TRUE(engine::FileSystem::WriteAllText(path, c.json));
        auto loaded = ServerSettings::Load(path);
        EXPECT_EQ(loaded.Ok(), *c.named == 0) << c.json;
        if (*c.named) {
            EXPECT_NE(loaded.status.message.find(c.named), std::string::npos) << loaded.status.message;
        } else {
            EXPECT_EQ(loaded.value->httpsHost, "https://h");
        }
    }
}

// In the last row the environment points at a good file while the option names a broken one.
// Nothing may be installed there: a given option wins, and its failure does not fall back to the
// environment.
TEST(ServerSettingsTest, TheGameFindsItsSettingsByOptionOrEnvironmentElseStaysOffline) {
    const std::string good = engine::Application::persistentDataPath() + "/game-settings.json";
    const std::string broken = engine::Application::persistentDataPath() + "/broken-settings.json";
    ASSERT_TRUE(engine::FileSystem::WriteAllText(
        good, R"({"httpsHost":"https://game","serverPublicKey":"p","clientPrivateKey":"k"})"));
    ASSERT_TRUE(engine::FileSystem::WriteAllText(broken, R"({"httpsHost":"https://game"})"));
    struct Case {
        const char* name;
        std::string option;
        std::optional<std::string> environment;
        bool installed;
        engine::LogLevel level;
        const char* says;
    };
    const Case cases[] = {
        {"option", good, std::nullopt, true, engine::LogLevel::Info, "game server https://game"},
        {"environment", "", good, true, engine::LogLevel::Info, "game server https://game"},
        {"none", "", std::nullopt, false, engine::LogLevel::Info, "the game stays offline"},
        {"broken", broken, good, false, engine::LogLevel::Warning, "\"serverPublicKey\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings left by the previous row would make the installed check pass or fail for the
        // wrong reason.
        engine::ProcessInstance<ServerSettings>::Clear();
        std::optional<engine::testing::ScopedEnv> variable;
        // The variable is set just for this pass of the loop. Rows without one unset it, so a
        // value from the surrounding shell cannot decide the outcome.
        if (c.environment) variable.emplace(ServerSettings::PathVariable, *c.environment);
        else unsetenv(ServerSettings::PathVariable);
        engine::testing::LogCapture log;
        const auto settings = ServerSettings::InstallForGame(c.option);
        EXPECT_EQ(settings != nullptr, c.installed);
        EXPECT_EQ(engine::ProcessInstance<ServerSettings>::Get() != nullptr, c.installed);
        EXPECT_EQ(log.CountContaining(c.level, c.says), 1);
    }
    engine::ProcessInstance<ServerSettings>::Clear();
}

} // namespace
} // namespace vurn
