/*
 * Turns save text into Base64 cipher text and back through OpenSSL's EVP calls. Encrypt and
 * Decrypt pass the whole input through Run, which leaves the padding to OpenSSL, while
 * EncryptReusing pads the text itself and enciphers only the blocks its cache cannot supply. Both
 * ways of enciphering must pad alike, or their results would differ for the same text. The key
 * length is checked in each of these public methods before OpenSSL reads the key.
 */
#include "save/SaveCipher.h"

#include <openssl/evp.h>

#include <algorithm>
#include <memory>

namespace pelloria {
namespace {

// Lets the unique_ptr release the context on every early return.
struct CtxDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};
using CipherCtx = std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter>;

// Runs the whole input through the cipher in one go; none on any failure (bad padding above all).
std::optional<std::vector<std::uint8_t>> Run(const std::string& key, const std::uint8_t* in, std::size_t size,
                                             bool encrypt) {
    // The caller must have checked the key: OpenSSL takes 16 bytes from the pointer without
    // knowing the string's length.
    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx) return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.data());
    if (EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr, k, nullptr, encrypt ? 1 : 0) != 1) {
        return std::nullopt;
    }
    // Padding can add up to a whole block, so the output needs more room than the input.
    std::vector<std::uint8_t> out(size + 16);
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), out.data(), &written, in, static_cast<int>(size)) != 1) return std::nullopt;
    // Enciphering writes the padded last block here; deciphering checks and strips the padding
    // here. Ten bytes of text give 8 written plus 8 tail; deciphering those 16 gives 8 plus 2.
    if (EVP_CipherFinal_ex(ctx.get(), out.data() + written, &tail) != 1) return std::nullopt;
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

// Enciphers whole 8-byte blocks without padding (the caller has padded).
bool EncipherBlocks(EVP_CIPHER_CTX* ctx, const std::uint8_t* in, std::size_t size, std::uint8_t* out) {
    // A count short of `size` would mean bytes were held back inside the context, so it is treated
    // as a failure.
    int written = 0;
    return EVP_CipherUpdate(ctx, out, &written, in, static_cast<int>(size)) == 1 &&
           static_cast<std::size_t>(written) == size;
}

}  // namespace

SaveCipher::SaveCipher(std::string key) : key_(std::move(key)) {}

std::string SaveCipher::EncodeBase64(const std::vector<std::uint8_t>& bytes) {
    // Four characters for every three bytes begun: 10 bytes need 16. EVP_EncodeBlock also writes a
    // closing zero, which lands on the string's own terminator.
    std::string out(4 * ((bytes.size() + 2) / 3), '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::vector<std::uint8_t>> SaveCipher::DecodeBase64(std::string_view text) {
    if (text.size() % 4 != 0) return std::nullopt;
    std::size_t padding = 0;
    while (padding < 2 && padding < text.size() && text[text.size() - 1 - padding] == '=') ++padding;
    // "=" anywhere but the last two places is not Base64; EVP_DecodeBlock would not say so.
    for (std::size_t i = 0; i + padding < text.size(); ++i) {
        // EVP_DecodeBlock tolerates whitespace around the text, so the alphabet is checked here
        // first.
        const char c = text[i];
        const bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
                        c == '/';
        if (!ok) return std::nullopt;
    }
    std::vector<std::uint8_t> out(text.size() / 4 * 3);
    // Empty text decodes to no bytes, which is a success here; Decrypt turns it down itself.
    if (text.empty()) return out;
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < 0) return std::nullopt;
    // EVP_DecodeBlock keeps the padding as trailing zero bytes.
    out.resize(static_cast<std::size_t>(n) - padding);
    return out;
}

std::string SaveCipher::Encrypt(std::string_view plainText) const {
    if (!IsValidKey(key_)) return {};
    const auto out = Run(key_, reinterpret_cast<const std::uint8_t*>(plainText.data()), plainText.size(), true);
    // Empty signals failure without ambiguity, since even an empty text is padded to 8 bytes and
    // gives 12 characters.
    return out ? EncodeBase64(*out) : std::string();
}

// The cache must have been filled under the same key, because it holds no record of the key and
// its blocks are copied as they are.
std::string SaveCipher::EncryptReusing(std::string_view plainText, Cache& cache) const {
    if (!IsValidKey(key_)) return {};
    constexpr std::size_t kBlock = 8;
    // PKCS#7: 1 to 8 bytes, each holding the pad length.
    std::string padded(plainText);
    // A text that already ends on a block boundary gets a full extra block: 10 bytes get 6 more,
    // 16 bytes get 8.
    const std::size_t pad = kBlock - plainText.size() % kBlock;
    padded.append(pad, static_cast<char>(pad));
    const std::size_t size = padded.size();
    const std::size_t blocks = size / kBlock;
    const std::string& old = cache.paddedPlain;
    // A first call, or a cache whose two halves differ in length, reuses nothing and enciphers
    // every block.
    const bool usable = !old.empty() && cache.cipher.size() == old.size();

    CipherCtx ctx(EVP_CIPHER_CTX_new());
    if (!ctx || EVP_CipherInit_ex(ctx.get(), EVP_des_ede_ecb(), nullptr,
                                  reinterpret_cast<const unsigned char*>(key_.data()), nullptr, 1) != 1) {
        return {};
    }
    // The padding is already in the text and no final call follows. ECB carries nothing from block
    // to block, so one context serves all the separate runs.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    const auto* in = reinterpret_cast<const std::uint8_t*>(padded.data());
    std::vector<std::uint8_t> out(size);
    // The old text's block holding the same bytes at the same place, counted from the start or
    // (for a tail that moved by whole blocks) from the end; none when both differ.
    auto reusable = [&](std::size_t b) -> const std::uint8_t* {
        if (!usable) return nullptr;
        const std::size_t at = b * kBlock;
        if (at + kBlock <= old.size() && old.compare(at, kBlock, padded, at, kBlock) == 0) {
            return cache.cipher.data() + at;
        }
        // Both lengths are multiples of 8, so the old offset is on a block boundary too. With 40
        // new and 32 old bytes, the block at 24 is 16 from the end and is compared with the old
        // block at 16.
        const std::size_t fromEnd = size - at;
        if (fromEnd <= old.size() && old.compare(old.size() - fromEnd, kBlock, padded, at, kBlock) == 0) {
            return cache.cipher.data() + (old.size() - fromEnd);
        }
        return nullptr;
    };
    // Runs of changed blocks are enciphered together, every other block is taken over.
    std::size_t runStart = 0;
    bool inRun = false;
    // One step past the last block closes a run that reaches the end. If blocks 1 and 2 of 4
    // changed, the run opens at 1 and bytes 8 to 23 are enciphered when b is 3.
    for (std::size_t b = 0; b <= blocks; ++b) {
        const std::uint8_t* known = b < blocks ? reusable(b) : nullptr;
        if (known) std::copy_n(known, kBlock, out.begin() + static_cast<std::ptrdiff_t>(b * kBlock));
        const bool changed = b < blocks && !known;
        if (changed && !inRun) {
            runStart = b;
            inRun = true;
        } else if (!changed && inRun) {
            if (!EncipherBlocks(ctx.get(), in + runStart * kBlock, (b - runStart) * kBlock, out.data() + runStart * kBlock)) {
                return {};
            }
            inRun = false;
        }
    }
    // Replaced only after the loop, which still compares against the old text; a failure above
    // therefore leaves the earlier cache intact.
    cache.paddedPlain = std::move(padded);
    cache.cipher = out;
    return EncodeBase64(out);
}

SaveCipher::Decrypted SaveCipher::Decrypt(std::string_view base64) const {
    if (!IsValidKey(key_)) return {std::nullopt, "the save key is not 16 bytes"};
    const auto bytes = DecodeBase64(base64);
    if (!bytes) return {std::nullopt, "not Base64 text"};
    // Padded cipher text has at least one block, so an empty result is refused along with a broken
    // length, before the cipher runs.
    if (bytes->empty() || bytes->size() % 8 != 0) {
        return {std::nullopt, "cipher text of " + std::to_string(bytes->size()) + " bytes is not whole 8-byte blocks"};
    }
    const auto plain = Run(key_, bytes->data(), bytes->size(), false);
    if (!plain) return {std::nullopt, "cannot decipher (bad padding: damaged, or written under another key)"};
    return {std::string(plain->begin(), plain->end()), {}};
}

}  // namespace pelloria
