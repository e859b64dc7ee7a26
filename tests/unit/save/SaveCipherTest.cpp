/*
 * Compares SaveCipher with the openssl command line in both directions, so the stored format is
 * held to an independent implementation and not just to itself. Texts go through files in a
 * temporary directory, and the openssl program has to be on the path. Further tests check that
 * damaged input ends in an error message, that enciphering with a cache gives the same text as
 * enciphering from scratch, and that the Base64 reader is strict.
 */
#include "save/SaveCipher.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "SaveTestSupport.h"

namespace pelloria {
namespace {

// Gives the key in the form the -K option expects, two digits per byte: 0xea becomes "ea". The
// loop variable is unsigned because a negative char would index outside the digit table.
std::string Hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty string.
std::string ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs the openssl command line on `input`; none when the command fails.
std::optional<std::string> OpenSsl(const std::string& args, const std::string& input, const std::string& dir) {
    // Each call overwrites the same two files, so calls sharing a directory must follow one
    // another.
    const std::string in = dir + "/in.bin", out = dir + "/out.bin";
    // The temporary stream is closed at the end of this statement, so the input is completely on
    // disk before the command starts.
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = "openssl enc " + args + " -in '" + in + "' -out '" + out + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return ReadAll(out);
}

class SaveCipherTest : public ::testing::Test {
protected:
    test::TempDir dir;
    SaveSettings settings = test::GameSaveSettings();
    // Built from settings, which must therefore stay declared above it: members are initialised in
    // order of declaration.
    SaveCipher cipher{settings.encryptionKey};
    // Two-key triple DES in ECB mode. With -K the key is used as it is, with no password step, and
    // -nosalt keeps a salt header out of the output.
    std::string Args() const { return "-des-ede-ecb -K " + Hex(settings.encryptionKey) + " -nosalt"; }
};

// Plain texts across the padding boundaries (0, 7, 8, 9 bytes), a realistic block and UTF-8.
const std::string kTexts[] = {
    "",
    "1234567",
    "12345678",
    "123456789",
    R"({"Clover":{"value":9},"Cookie":{"value":1000},"DyeingPotion":{"value":5},"PurchasedItems":[1001,1002],"VariationColors":[5001]})",
    "\xea\xb0\x80\xeb\x82\x98 caf\xc3\xa9",
};

TEST_F(SaveCipherTest, EnciphersExactlyAsTheOpenSslCommandLine) {
    for (const std::string& text : kTexts) {
        const auto expected = OpenSsl(Args(), text, dir.Path());
        ASSERT_TRUE(expected) << "openssl enc failed";
        const std::vector<std::uint8_t> bytes(expected->begin(), expected->end());
        // Encrypt returns Base64 while openssl writes raw bytes, so the expected side is encoded
        // before comparing.
        EXPECT_EQ(cipher.Encrypt(text), SaveCipher::EncodeBase64(bytes)) << text;
    }
}

TEST_F(SaveCipherTest, DeciphersWhatOpenSslEnciphersAndOpenSslDeciphersOurs) {
    for (const std::string& text : kTexts) {
        const auto theirs = OpenSsl(Args(), text, dir.Path());
        ASSERT_TRUE(theirs);
        const auto ours = cipher.Decrypt(SaveCipher::EncodeBase64({theirs->begin(), theirs->end()}));
        ASSERT_TRUE(ours.text) << ours.error;
        EXPECT_EQ(*ours.text, text);

        // The way back needs the raw bytes, because openssl is run without its Base64 option.
        const auto raw = SaveCipher::DecodeBase64(cipher.Encrypt(text));
        ASSERT_TRUE(raw);
        const auto back = OpenSsl("-d " + Args(), std::string(raw->begin(), raw->end()), dir.Path());
        ASSERT_TRUE(back) << "openssl enc -d failed";
        EXPECT_EQ(*back, text);
    }
}

TEST_F(SaveCipherTest, RejectsDamagedTextAndOtherKeysWithACause) {
    const std::string good = cipher.Encrypt(kTexts[4]);
    std::string flipped = good;
    // Six from the end is clear of the '=' signs, of which there are at most two, so the text
    // remains valid Base64 and the damage reaches the deciphering step. Choosing between A and B
    // guarantees a real change.
    flipped[flipped.size() - 6] = flipped[flipped.size() - 6] == 'A' ? 'B' : 'A';  // last block: padding breaks
    std::string otherKey = settings.encryptionKey;
    // DES ignores the lowest bit of every key byte (parity): change a bit that counts.
    otherKey[0] ^= 2;
    // The first byte of the second DES key, so both halves of the key differ.
    otherKey[8] ^= 2;
    // The cases fail at different stages. "QUJD" is good Base64 but decodes to three bytes, not a
    // multiple of the eight-byte block. Empty input is refused too, because padding gives even an
    // empty plain text one whole block.
    struct Case {
        const char* what;
        std::string key;
        std::string text;
    } cases[] = {
        {"not Base64", settings.encryptionKey, "@@@@"},
        {"padding in the middle", settings.encryptionKey, "AA==AAAA"},
        {"length not a multiple of 4", settings.encryptionKey, good.substr(1)},
        {"not whole blocks", settings.encryptionKey, "QUJD"},
        {"empty", settings.encryptionKey, ""},
        {"damaged last block", settings.encryptionKey, flipped},
        {"another key", otherKey, good},
        {"a short key", "short", good},
    };
    for (const Case& c : cases) {
        // A cipher can be constructed with a key of the wrong length; the error appears only when
        // it is used.
        const auto result = SaveCipher(c.key).Decrypt(c.text);
        // A wrong key may by chance give valid padding; then the JSON reader catches it.
        if (std::string(c.what) == "another key" && result.text) {
            EXPECT_NE(*result.text, kTexts[4]);
            continue;
        }
        EXPECT_FALSE(result.text) << c.what;
        EXPECT_FALSE(result.error.empty()) << c.what;
    }
}

TEST_F(SaveCipherTest, ReusingEarlierBlocksGivesExactlyTheFullResult) {
    std::string list;
    // 300 entries of seven characters make 2100 bytes, so the cuts at 1500 and 2000 below fall
    // inside this list, far from the changes at the front.
    for (int i = 0; i < 300; ++i) list += std::to_string(100000 + i) + ",";
    const std::string base = R"({"Clover":{"value":9},"Cookie":{"value":1000},"Items":[)" + list + "1]}";
    std::string sameLength = base;
    // Index 20 lies in the third eight-byte block (16 to 23). The length stays the same, so the
    // blocks after it keep both content and position.
    sameLength[20] = '8';
    // A sequence of texts, each enciphered against the cache the one before left.
    const std::string sequence[] = {
        base,
        base,                                          // unchanged
        sameLength,                                    // one digit in the first blocks
        base.substr(0, 19) + "10" + base.substr(20),   // one byte longer: the tail shifts
        base.substr(0, 19) + "123456789" + base.substr(20),  // eight bytes longer: the tail lines up
        base + "x",                                    // a change at the very end
        base.substr(0, 100) + base.substr(108),        // eight bytes shorter in the middle
        base,
        sameLength.substr(0, 1500) + "7," + sameLength.substr(1500),  // a digit, and an item far on
        sameLength.substr(0, 1500) + "7," + sameLength.substr(1500, 500) + "12345678" + sameLength.substr(2000),
        "",                                            // nothing at all
        "a completely different text of some length",
        base,
    };
    // One cache serves the whole sequence, so the order of the texts is part of the test: each
    // step starts from what the previous one left. A block wrongly kept would show as a difference
    // from Encrypt at that step.
    SaveCipher::Cache cache;
    for (std::size_t i = 0; i < std::size(sequence); ++i) {
        EXPECT_EQ(cipher.EncryptReusing(sequence[i], cache), cipher.Encrypt(sequence[i])) << "step " << i;
    }
}

TEST(SaveBase64Test, DecodesOnlyCanonicalStandardBase64) {
    // Empty text is valid and gives zero bytes, which is not the same as no value. The characters
    // + and / stand for 62 and 63, so "+/+/" packs into fb ff bf. Wrong padding, a trailing
    // newline and the URL variant with - and _ are refused.
    struct Case {
        const char* text;
        std::optional<std::string> bytes;
    } cases[] = {
        {"", std::string()},       {"QQ==", std::string("A")},   {"QUI=", std::string("AB")},
        {"QUJD", std::string("ABC")}, {"+/+/", std::string("\xfb\xff\xbf")},
        {"QQ=", std::nullopt},     {"Q===", std::nullopt},       {"QUJD\n", std::nullopt},
        {"QU-D", std::nullopt},    {"QU_D", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto decoded = SaveCipher::DecodeBase64(c.text);
        ASSERT_EQ(decoded.has_value(), c.bytes.has_value()) << c.text;
        if (decoded) {
            EXPECT_EQ(std::string(decoded->begin(), decoded->end()), *c.bytes) << c.text;
            // Encoding again must return the very same text, so an accepted text is the one
            // spelling of its bytes.
            EXPECT_EQ(SaveCipher::EncodeBase64(*decoded), c.text);
        }
    }
}

}  // namespace
}  // namespace pelloria
