#pragma once
// Key pairs and self-signed certificates made for one test run, never stored in the sources.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <openssl/evp.h>
#include <openssl/x509.h>

namespace vurn::testing {

struct RsaKeyPair {
    std::shared_ptr<EVP_PKEY> key;
    std::string publicBase64;   // DER SubjectPublicKeyInfo
    std::string privateBase64;  // DER PKCS #1 RSAPrivateKey

    static RsaKeyPair Make(unsigned bits);
};

// A self-signed certificate for one host name, its key, and its PEM written to
// a file the client can trust.
struct TestCertificate {
    std::shared_ptr<X509> certificate;
    std::shared_ptr<EVP_PKEY> key;
    std::string pemPath;

    static TestCertificate Make(const std::string& hostName, const std::string& pemPath);
};

// RSA-OAEP (SHA-1, MGF1-SHA-1) with OpenSSL; empty on failure.
std::vector<std::uint8_t> OaepEncrypt(EVP_PKEY* key, const std::vector<std::uint8_t>& plain);
std::vector<std::uint8_t> OaepDecrypt(EVP_PKEY* key, const std::uint8_t* block, std::size_t size);
// OpenSSL's own AES-128-CTR from the counter block 00 … 00 01.
std::vector<std::uint8_t> AesCtr(const std::vector<std::uint8_t>& key, const std::uint8_t* data, std::size_t size);

} // namespace vurn::testing
