#pragma once
// The cipher of the protected save block: two-key Triple DES in ECB mode with PKCS#7 padding,
// carried as standard Base64 text. ECB with a fixed key makes the same content give the same
// text, so an unchanged block can be recognised by comparing texts.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pelloria {

class SaveCipher {
public:
    // `key` must be exactly 16 bytes: bytes 0-7 serve as keys 1 and 3, bytes 8-15 as key 2.
    // Check with IsValidKey first; an invalid key enciphers nothing.
    explicit SaveCipher(std::string key);

    static bool IsValidKey(std::string_view key) { return key.size() == 16; }
    bool HasValidKey() const { return IsValidKey(key_); }

    // Base64 of the enciphered UTF-8 text; empty only when the key is invalid.
    std::string Encrypt(std::string_view plainText) const;

    // The last text enciphered through EncryptReusing, padded, and its cipher blocks.
    struct Cache {
        std::string paddedPlain;
        std::vector<std::uint8_t> cipher;
    };
    // The same result as Encrypt, computed faster when `cache` holds a similar earlier text: in ECB
    // every 8-byte block is enciphered on its own, so every block equal to the old text's at the
    // same place (counted from the start, or from the end for a tail that moved by whole blocks)
    // is taken over and only the others are enciphered. A balance change of the same number of
    // digits re-enciphers one or two blocks instead of the whole list, also when the same change
    // added an item further on.
    std::string EncryptReusing(std::string_view plainText, Cache& cache) const;

    struct Decrypted {
        std::optional<std::string> text;
        std::string error;  // why `text` is missing
    };
    Decrypted Decrypt(std::string_view base64) const;

    static std::string EncodeBase64(const std::vector<std::uint8_t>& bytes);
    // None when the text is not canonical standard Base64 (length a multiple of 4, "=" only at the end).
    static std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text);

private:
    std::string key_;
};

}  // namespace pelloria
