// Aes128CounterMode and its transform over the engine's AES-128 block cipher.
#include "server/crypto/Aes128CounterMode.h"

#include <string>

namespace vurn {

namespace {

engine::Status CounterSizeError(std::size_t actual) {
    return engine::Status::Failure(engine::ErrorCode::InvalidArgument,
                                   "Counter size must be same as block size (actual: " + std::to_string(actual) +
                                       ", expected: " + std::to_string(Aes128CounterMode::BlockSizeBytes) + ")");
}

engine::Status NullError(const char* name) { return engine::Status::Failure(engine::ErrorCode::InvalidArgument, name); }

} // namespace

engine::Result<std::shared_ptr<Aes128CounterMode>> Aes128CounterMode::Create(const Bytes* counter) {
    using R = engine::Result<std::shared_ptr<Aes128CounterMode>>;
    // The pointer keeps a null counter apart from an empty one, which fails the length check with
    // an actual size of 0.
    if (!counter) return R::Failure(NullError("counter"));
    if (counter->size() != BlockSizeBytes) return R::Failure(CounterSizeError(counter->size()));
    auto mode = std::make_shared<Aes128CounterMode>();
    // Copied, so the caller's counter need not outlive this call.
    mode->_counter = *counter;
    return R::Success(std::move(mode));
}

Aes128CounterMode::Bytes Aes128CounterMode::InitialCounter() {
    Bytes counter(BlockSizeBytes, 0);
    // The counter is big-endian, so its last byte is the lowest: this is the number 1.
    counter.back() = 1;
    return counter;
}

engine::Result<std::unique_ptr<CounterModeCryptoTransform>> Aes128CounterMode::CreateEncryptor(const Bytes* rgbKey,
                                                                                               const Bytes*) {
    // The transform takes its own copy of the counter and advances only that. Each transform made
    // here therefore starts from the same block, and two messages under one key would share a key
    // stream; NetEnc makes a new key for each message it encrypts.
    return CounterModeCryptoTransform::Create(this, rgbKey, &_counter);
}

engine::Result<std::unique_ptr<CounterModeCryptoTransform>> Aes128CounterMode::CreateDecryptor(const Bytes* rgbKey,
                                                                                               const Bytes*) {
    // Decrypting generates the same key stream and XORs it again, which restores the input; the
    // block cipher is only ever run in its encrypting direction.
    return CounterModeCryptoTransform::Create(this, rgbKey, &_counter);
}

engine::Result<Aes128CounterMode::Bytes> Aes128CounterMode::GenerateKey() {
    Bytes key(BlockSizeBytes);
    if (!engine::crypto::RandomBytes(key))
        return engine::Result<Bytes>::Failure(engine::ErrorCode::Failed, "The random generator gave no AES key");
    return engine::Result<Bytes>::Success(std::move(key));
}

CounterModeCryptoTransform::~CounterModeCryptoTransform() = default;

engine::Result<std::unique_ptr<CounterModeCryptoTransform>> CounterModeCryptoTransform::Create(
    const Aes128CounterMode* symmetricAlgorithm, const Bytes* key, const Bytes* counter) {
    using R = engine::Result<std::unique_ptr<CounterModeCryptoTransform>>;
    if (!symmetricAlgorithm) return R::Failure(NullError("symmetricAlgorithm"));
    if (!key) return R::Failure(NullError("key"));
    if (!counter) return R::Failure(NullError("counter"));
    // NextMaskBlock reads 16 bytes from the counter without a check of its own, so the length has
    // to be settled here.
    if (counter->size() != Aes128CounterMode::BlockSizeBytes) return R::Failure(CounterSizeError(counter->size()));
    // The key's length is not checked in this class; a key the block cipher refuses comes back as
    // the cipher's own status.
    auto cipher = engine::crypto::Aes128Block::Create(*key);
    if (!cipher) return R::Failure(cipher.status);
    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<CounterModeCryptoTransform> transform(new CounterModeCryptoTransform());
    transform->_counter = *counter;
    transform->_counterEncryptor = std::move(cipher.value);
    return R::Success(std::move(transform));
}

void CounterModeCryptoTransform::IncrementCounter(std::span<std::uint8_t> counter) {
    // Runs from the last byte to the first and goes on only while a byte wraps to zero: 01 FF
    // becomes 02 00, while 01 05 becomes 01 06 after one step.
    for (std::size_t i = counter.size(); i-- > 0;)
        if (++counter[i] != 0) return;
}

// Encrypts the counter before advancing it, so the first mask block comes from the starting
// counter itself. If the cipher fails, counter and mask stay unchanged.
bool CounterModeCryptoTransform::NextMaskBlock() {
    std::array<std::uint8_t, Aes128CounterMode::BlockSizeBytes> block{};
    if (!_counterEncryptor->Encrypt(std::span<const std::uint8_t, 16>(_counter.data(), 16), block)) return false;
    IncrementCounter(_counter);
    _xorMask.insert(_xorMask.end(), block.begin(), block.end());
    return true;
}

int CounterModeCryptoTransform::TransformBlock(std::span<const std::uint8_t> inputBuffer, int inputOffset,
                                               int inputCount, std::span<std::uint8_t> outputBuffer,
                                               int outputOffset) {
    // Negative values are refused first, since the casts below would turn them into huge sizes.
    // The sums are made in size_t so that two large ints cannot overflow: offset 10 and count 8 in
    // a 16-byte buffer give 18 and are refused.
    if (inputOffset < 0 || inputCount < 0 || outputOffset < 0 ||
        static_cast<std::size_t>(inputOffset) + static_cast<std::size_t>(inputCount) > inputBuffer.size() ||
        static_cast<std::size_t>(outputOffset) + static_cast<std::size_t>(inputCount) > outputBuffer.size())
        return -1;
    for (int i = 0; i < inputCount; ++i) {
        // A new block is made only when the mask is used up, and unused mask bytes wait for the
        // next call. After 20 bytes, 12 of the second block remain, so a message cut into pieces
        // of any length gives the same bytes as one passed whole.
        if (_xorMask.empty() && !NextMaskBlock()) return -1;
        outputBuffer[static_cast<std::size_t>(outputOffset + i)] =
            inputBuffer[static_cast<std::size_t>(inputOffset + i)] ^ _xorMask.front();
        _xorMask.pop_front();
    }
    return inputCount;
}

CounterModeCryptoTransform::Bytes CounterModeCryptoTransform::TransformFinalBlock(
    std::span<const std::uint8_t> inputBuffer, int inputOffset, int inputCount) {
    // A negative count gets an empty buffer here and is then refused by TransformBlock.
    Bytes output(inputCount > 0 ? static_cast<std::size_t>(inputCount) : 0);
    // Failure and a count of zero both give an empty result; a caller tells them apart by
    // comparing sizes, as CounterMode in NetEnc does.
    if (TransformBlock(inputBuffer, inputOffset, inputCount, output, 0) != inputCount) return {};
    return output;
}

} // namespace vurn
