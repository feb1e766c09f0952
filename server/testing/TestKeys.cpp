// TestKeys: RSA pairs, self-signed certificates and OpenSSL's reference ciphers for the tests.
#include "server/testing/TestKeys.h"

#include <cstdio>

#include <openssl/pem.h>
#include <openssl/rand.h>
#include <openssl/rsa.h>
#include <openssl/x509v3.h>

namespace vurn::testing {

namespace {

// Makes RSA key pairs and a self-signed P-256 certificate with OpenSSL, and wraps its OAEP and
// AES-CTR calls. Keys come with the Base64 text of their DER forms, and the certificate is also
// written out as PEM. Encryption and decryption go through the same padding setup, so the two
// sides agree. The cipher functions report failure as an empty vector, not by an exception.
std::string Base64(const unsigned char* der, int size) {
    // Base64 takes four characters for every three bytes begun, and EVP_EncodeBlock adds a
    // terminating zero. Ten bytes need 4 * 4 + 1 = 17 places, and the resize then cuts the text to
    // the 16 characters returned.
    std::string text(4 * ((static_cast<std::size_t>(size) + 2) / 3) + 1, '\0');
    text.resize(static_cast<std::size_t>(EVP_EncodeBlock(reinterpret_cast<unsigned char*>(text.data()), der, size)));
    return text;
}

template <class Write>
std::string Der64(Write write, EVP_PKEY* key) {
    // A null pointer tells the i2d function to allocate the buffer itself, so it has to be
    // released with OPENSSL_free once it is encoded.
    unsigned char* der = nullptr;
    const int n = write(key, &der);
    std::string text = Base64(der, n);
    OPENSSL_free(der);
    return text;
}

// Call it only after the encrypt or decrypt init, since OpenSSL takes these settings for an
// operation already chosen. Both digests are named so that neither depends on a default.
bool Oaep(EVP_PKEY_CTX* context) {
    return EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_OAEP_PADDING) > 0 &&
           EVP_PKEY_CTX_set_rsa_oaep_md(context, EVP_sha1()) > 0 && EVP_PKEY_CTX_set_rsa_mgf1_md(context, EVP_sha1()) > 0;
}

using Context = std::unique_ptr<EVP_PKEY_CTX, void (*)(EVP_PKEY_CTX*)>;

} // namespace

RsaKeyPair RsaKeyPair::Make(unsigned bits) {
    RsaKeyPair pair;
    // The shared pointer frees the key with EVP_PKEY_free, so copies of the pair share one key and
    // the last of them releases it.
    pair.key.reset(EVP_PKEY_Q_keygen(nullptr, nullptr, "RSA", static_cast<std::size_t>(bits)), EVP_PKEY_free);
    pair.publicBase64 = Der64(i2d_PUBKEY, pair.key.get());
    pair.privateBase64 = Der64(i2d_PrivateKey, pair.key.get());
    return pair;
}

TestCertificate TestCertificate::Make(const std::string& hostName, const std::string& pemPath) {
    TestCertificate made;
    made.pemPath = pemPath;
    made.key.reset(EVP_EC_gen("P-256"), EVP_PKEY_free);
    made.certificate.reset(X509_new(), X509_free);
    X509* cert = made.certificate.get();
    // The version field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    X509_set_version(cert, 2);
    unsigned char serial[8];
    RAND_bytes(serial, sizeof serial);
    // Clearing the top bit keeps the serial below 2^63, so its DER form needs no leading zero
    // byte: a first byte of 0xff becomes 0x7f.
    serial[0] &= 0x7f;
    BIGNUM* number = BN_bin2bn(serial, sizeof serial, nullptr);
    BN_to_ASN1_INTEGER(number, X509_get_serialNumber(cert));
    BN_free(number);
    // Validity starts an hour in the past, so a client whose clock runs slightly behind still
    // accepts the certificate; it ends 24 hours from now.
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
    X509_set_pubkey(cert, made.key.get());
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(hostName.c_str()), -1,
                               -1, 0);
    // Issuer and subject are the same name, as a self-signed certificate requires.
    X509_set_issuer_name(cert, name);
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, cert, cert, nullptr, nullptr, 0);
    // Clients match the host against this extension rather than the common name; for "localhost"
    // the text is "DNS:localhost".
    const std::string altNames = "DNS:" + hostName;
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &context, NID_subject_alt_name, altNames.c_str())) {
        // X509_add_ext stores a copy, so the extension made here still has to be freed.
        X509_add_ext(cert, ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes after every field is set, because the signature covers them all and a later
    // change would make it invalid.
    X509_sign(cert, made.key.get(), EVP_sha256());
    if (FILE* file = std::fopen(pemPath.c_str(), "w")) {
        PEM_write_X509(file, cert);
        std::fclose(file);
    }
    return made;
}

std::vector<std::uint8_t> OaepEncrypt(EVP_PKEY* key, const std::vector<std::uint8_t>& plain) {
    Context context(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free);
    std::size_t length = static_cast<std::size_t>(EVP_PKEY_get_size(key));
    std::vector<std::uint8_t> out(length);
    if (EVP_PKEY_encrypt_init(context.get()) <= 0 || !Oaep(context.get()) ||
        EVP_PKEY_encrypt(context.get(), out.data(), &length, plain.data(), plain.size()) <= 0)
        return {};
    out.resize(length);
    return out;
}

std::vector<std::uint8_t> OaepDecrypt(EVP_PKEY* key, const std::uint8_t* block, std::size_t size) {
    Context context(EVP_PKEY_CTX_new(key, nullptr), EVP_PKEY_CTX_free);
    std::vector<std::uint8_t> out(static_cast<std::size_t>(EVP_PKEY_get_size(key)));
    // `length` goes in as the room available and comes back as the size of the plain text, for
    // instance 16 for an AES key in a 256-byte block.
    std::size_t length = out.size();
    if (EVP_PKEY_decrypt_init(context.get()) <= 0 || !Oaep(context.get()) ||
        EVP_PKEY_decrypt(context.get(), out.data(), &length, block, size) <= 0)
        return {};
    out.resize(length);
    return out;
}

// Counter mode XORs the data with a keystream, so this one function both encrypts and decrypts. It
// adds no padding: the output is as long as the input, and no final call is needed.
std::vector<std::uint8_t> AesCtr(const std::vector<std::uint8_t>& key, const std::uint8_t* data, std::size_t size) {
    if (key.size() != 16) return {};
    std::unique_ptr<EVP_CIPHER_CTX, void (*)(EVP_CIPHER_CTX*)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    unsigned char counter[16] = {};
    counter[15] = 1;
    std::vector<std::uint8_t> out(size + 16);
    int length = 0;
    if (EVP_EncryptInit_ex(context.get(), EVP_aes_128_ctr(), nullptr, key.data(), counter) != 1 ||
        EVP_EncryptUpdate(context.get(), out.data(), &length, data, static_cast<int>(size)) != 1)
        return {};
    out.resize(static_cast<std::size_t>(length));
    return out;
}

} // namespace vurn::testing
