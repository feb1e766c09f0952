#pragma once
// AES-128 in counter mode as a symmetric algorithm with a stream transform:
// the key stream is AES-128-ECB of a 128-bit big-endian counter block.
#include <array>
#include <cstdint>
#include <deque>
#include <memory>
#include <span>
#include <vector>

#include "engine/Status.h"
#include "engine/crypto/Crypto.h"

namespace vurn {

class CounterModeCryptoTransform;

class Aes128CounterMode {
public:
    static constexpr int BlockSizeBytes = 16;
    using Bytes = std::vector<std::uint8_t>;

    // Null counter: the error names "counter"; a counter of another length than 16 is refused too.
    static engine::Result<std::shared_ptr<Aes128CounterMode>> Create(const Bytes* counter);
    // The block every message starts from: 00 … 00 01.
    static Bytes InitialCounter();

    // Both are the same transform over the key and this object's counter; the
    // second argument is ignored (there is no initialisation vector).
    engine::Result<std::unique_ptr<CounterModeCryptoTransform>> CreateEncryptor(const Bytes* rgbKey,
                                                                                const Bytes* ignoredParameter);
    engine::Result<std::unique_ptr<CounterModeCryptoTransform>> CreateDecryptor(const Bytes* rgbKey,
                                                                                const Bytes* ignoredParameter);
    // A random 16-byte key from the cryptographic random generator.
    static engine::Result<Bytes> GenerateKey();
    void GenerateIV() {}

    const Bytes& counter() const { return _counter; }

private:
    Bytes _counter;
};

// XORs its input with the key stream; encryption and decryption are the same.
class CounterModeCryptoTransform {
public:
    using Bytes = std::vector<std::uint8_t>;
    ~CounterModeCryptoTransform();
    CounterModeCryptoTransform(const CounterModeCryptoTransform&) = delete;
    CounterModeCryptoTransform& operator=(const CounterModeCryptoTransform&) = delete;

    // Checked in this order: algorithm, key, counter (each named when null),
    // then the counter's length.
    static engine::Result<std::unique_ptr<CounterModeCryptoTransform>> Create(const Aes128CounterMode* symmetricAlgorithm,
                                                                              const Bytes* key, const Bytes* counter);

    int InputBlockSize() const { return Aes128CounterMode::BlockSizeBytes; }
    int OutputBlockSize() const { return Aes128CounterMode::BlockSizeBytes; }
    bool CanTransformMultipleBlocks() const { return true; }
    bool CanReuseTransform() const { return false; }

    // XORs inputCount bytes into the output from outputOffset; returns inputCount,
    // or -1 (nothing written) when a range lies outside its buffer or the cipher fails.
    int TransformBlock(std::span<const std::uint8_t> inputBuffer, int inputOffset, int inputCount,
                       std::span<std::uint8_t> outputBuffer, int outputOffset);
    // A new array of inputCount transformed bytes; empty when the range lies outside the buffer.
    Bytes TransformFinalBlock(std::span<const std::uint8_t> inputBuffer, int inputOffset, int inputCount);
    void Dispose() {}

    // Adds one to the big-endian counter; all bytes FF wrap to zero.
    static void IncrementCounter(std::span<std::uint8_t> counter);

private:
    CounterModeCryptoTransform() = default;
    bool NextMaskBlock();

    Bytes _counter;
    std::unique_ptr<engine::crypto::Aes128Block> _counterEncryptor;
    std::deque<std::uint8_t> _xorMask;
};

} // namespace vurn
