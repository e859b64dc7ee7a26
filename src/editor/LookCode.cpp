/*
 * Turns a figure's look into shareable text and back. Encode lays out a version byte, a part
 * count, a pair of variable-length numbers per part (id, colour) and four bytes for each of five
 * colours, then ToText spells the bytes in a 64-character alphabet behind the prefix. Decode walks
 * the same layout through Reader and returns at the first thing that does not fit, so a refused
 * code yields no partial look. A change to the order or size of a field has to be made on both
 * sides, with a new kVersion so that older codes are refused.
 */
#include "editor/LookCode.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <set>
#include <vector>

#include "data/ColorVariationData.h"
#include "data/PartsData.h"

namespace pelloria {

namespace {
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
constexpr std::uint8_t kVersion = 1;
constexpr int kColorCount = 5;

// Seven bits per byte, lowest first, with the top bit set while more follow: 300 becomes 0xAC
// 0x02.
void PutVarint(std::vector<std::uint8_t>& out, std::uint32_t v) {
    while (v >= 0x80) {
        out.push_back(static_cast<std::uint8_t>(v | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<std::uint8_t>(v));
}

// 0.5 gives 127.5, stored as 128, and reads back as about 0.502; a look that went through a code
// can differ slightly in its colours.
std::uint8_t Channel(float c) { return static_cast<std::uint8_t>(std::lround(std::clamp(c, 0.0f, 1.0f) * 255.0f)); }

std::string ToText(const std::vector<std::uint8_t>& bytes) {
    std::string out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (std::uint8_t b : bytes) {
        acc = (acc << 8) | b;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out.push_back(kAlphabet[(acc >> bits) & 63]);
        }
    }
    // Leftover bits are moved up and filled with zeros: the single byte 0x01 becomes A (0) and Q
    // (16).
    if (bits > 0) out.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
    return out;
}

// A length that leaves six bits over, such as five characters, cannot come from ToText and is
// refused. Refusing non-zero padding as well leaves one accepted text per byte sequence.
std::optional<std::vector<std::uint8_t>> FromText(std::string_view text) {
    std::vector<std::uint8_t> out;
    std::uint32_t acc = 0;
    int bits = 0;
    for (char ch : text) {
        const auto pos = kAlphabet.find(ch);
        if (pos == std::string_view::npos) return std::nullopt;
        acc = ((acc << 6) | static_cast<std::uint32_t>(pos)) & 0xFFFFFF;
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out.push_back(static_cast<std::uint8_t>(acc >> bits));
        }
    }
    // The leftover bits of the last character are padding and must be zero.
    if (bits >= 6 || (acc & ((1u << bits) - 1)) != 0) return std::nullopt;
    return out;
}

// Reads from a byte span; every read says whether the bytes were there.
struct Reader {
    const std::vector<std::uint8_t>& b;
    std::size_t at = 0;
    bool Byte(std::uint8_t& v) {
        if (at >= b.size()) return false;
        v = b[at++];
        return true;
    }
    bool Varint(std::uint32_t& v) {
        v = 0;
        // At most five bytes are read. A result above 0x7FFFFFFF fails, which keeps Decode's casts
        // to int from going negative.
        for (int shift = 0; shift < 35; shift += 7) {
            std::uint8_t byte = 0;
            if (!Byte(byte)) return false;
            v |= static_cast<std::uint32_t>(byte & 0x7F) << shift;
            if (!(byte & 0x80)) return v <= 0x7FFFFFFF;
        }
        return false;
    }
};

LookCode::Result Refuse(std::string why) { return {std::nullopt, std::move(why)}; }
}  // namespace

std::string LookCode::Encode(const SaveData::Character& look) {
    std::vector<std::uint8_t> bytes{kVersion};
    std::vector<std::pair<int, int>> parts;
    for (int id : look.partIds) {
        // Ids of 0 or less are dropped, as are parts past MaxParts, which also keeps the count
        // within its one byte.
        if (id <= 0 || static_cast<int>(parts.size()) == MaxParts) continue;
        int color = 0;
        // Colours are matched to the part they belong to, not by position in colorIds; 0 stays
        // when none fits.
        for (int c : look.colorIds) {
            const ColorVariationData* v = ColorVariationData::Find(c);
            if (v && v->PartTypeId() == id) {
                color = c;
                break;
            }
        }
        parts.emplace_back(id, color);
    }
    bytes.push_back(static_cast<std::uint8_t>(parts.size()));
    for (auto [id, color] : parts) {
        PutVarint(bytes, static_cast<std::uint32_t>(id));
        PutVarint(bytes, static_cast<std::uint32_t>(std::max(0, color)));
    }
    for (const Color* c : {&look.skinColor, &look.hairColorA, &look.hairColorB, &look.browColor, &look.mustacheColor})
        for (float ch : {c->r, c->g, c->b, c->a}) bytes.push_back(Channel(ch));
    return std::string(Prefix) + ToText(bytes);
}

LookCode::Result LookCode::Decode(std::string_view code) {
    if (code.substr(0, Prefix.size()) != Prefix) return Refuse("not a look code (it does not start with " + std::string(Prefix) + ")");
    const auto bytes = FromText(code.substr(Prefix.size()));
    if (!bytes) return Refuse("damaged: a character outside the code's alphabet or a cut end");
    Reader r{*bytes};
    std::uint8_t version = 0, count = 0;
    if (!r.Byte(version) || version != kVersion) return Refuse("from another version of the game");
    if (!r.Byte(count) || count > MaxParts) return Refuse("damaged: more parts than a figure can wear");
    SaveData::Character look;
    std::set<PartsSubType> subTypes;
    std::set<FaceDecoType> decorations;
    for (int i = 0; i < count; ++i) {
        std::uint32_t id = 0, color = 0;
        if (!r.Varint(id) || !r.Varint(color)) return Refuse("damaged: cut short in its parts");
        const PartsData* p = PartsData::Find(static_cast<int>(id));
        if (!p) return Refuse("names part " + std::to_string(id) + ", which is not in the game");
        const bool deco = p->PartsSubType() == PartsSubType::Deco;
        // insert reports false for a place already taken. Two decorations pass when their kinds
        // differ, while two eye parts are refused.
        if (deco ? !decorations.insert(p->FaceDecoType()).second : !subTypes.insert(p->PartsSubType()).second)
            return Refuse("damaged: two parts in one place");
        if (color != 0) {
            const ColorVariationData* v = ColorVariationData::Find(static_cast<int>(color));
            if (!v || v->PartTypeId() != p->TypeId())
                return Refuse("names colour " + std::to_string(color) + ", which part " + std::to_string(id) + " does not have");
        }
        look.partIds.push_back(static_cast<int>(id));
        look.colorIds.push_back(static_cast<int>(color));
    }
    // Same order as in Encode; the bytes carry no labels.
    std::array<Color*, kColorCount> colors{&look.skinColor, &look.hairColorA, &look.hairColorB, &look.browColor, &look.mustacheColor};
    for (Color* c : colors) {
        std::array<std::uint8_t, 4> ch{};
        for (auto& v : ch)
            if (!r.Byte(v)) return Refuse("damaged: cut short in its colours");
        *c = Color{ch[0] / 255.0f, ch[1] / 255.0f, ch[2] / 255.0f, ch[3] / 255.0f};
    }
    if (r.at != bytes->size()) return Refuse("damaged: bytes after its end");
    return {std::move(look), {}};
}

}  // namespace pelloria
