/*
 * Turns enumeration members into text and numbers and back through one lookup table per
 * enumeration. DescribeEnum hands out the descriptor for a type, and the descriptor's lookups scan
 * its entries in order, so the header's typed helpers all end up in the same three methods. Parse
 * builds on the other two: it tries a name first, then a number that must belong to a member. The
 * descriptors are constant data with static lifetime, so references to them and the names they
 * return stay valid for the whole run.
 */
#include "data/Enums.h"

#include <array>
#include <charconv>

namespace pelloria {

// Linear scan by number, so the numbers need not be contiguous or sorted. If two entries shared a
// number, the first would win.
std::string_view EnumDescriptor::NameOf(std::int32_t value) const {
    for (const auto& e : entries)
        if (e.value == value) return e.name;
    // IsMember reads this empty view as "no such member", so an entry with an empty name would
    // count as missing.
    return {};
}

// Exact comparison without trimming: " Hat" or "hat" finds nothing here. Parse strips the blanks
// before it calls this.
std::optional<std::int32_t> EnumDescriptor::ValueOf(std::string_view name) const {
    for (const auto& e : entries)
        if (e.name == name) return e.value;
    return std::nullopt;
}

// With the PartsSubType entries, " Pants ", "12" and "+12" all give 12, while "pants", "32" and
// "12x" give nothing.
std::optional<std::int32_t> EnumDescriptor::Parse(std::string_view cell) const {
    auto isSpace = [](char c) { return c == ' ' || c == '\t'; };
    while (!cell.empty() && isSpace(cell.front())) cell.remove_prefix(1);
    while (!cell.empty() && isSpace(cell.back())) cell.remove_suffix(1);
    // An empty or blank cell is refused rather than read as member 0. This also makes the front()
    // call below valid.
    if (cell.empty()) return std::nullopt;
    if (auto v = ValueOf(cell)) return v;
    // A decimal member value is accepted as well, but only the value of a member.
    std::string_view digits = cell;
    // from_chars accepts a leading minus but no plus, so the plus is removed by hand. A lone "+"
    // leaves no digits and fails in the conversion.
    if (digits.front() == '+') digits.remove_prefix(1);
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The end check refuses trailing text such as "3x", and ec catches text without digits as well
    // as numbers too large for 32 bits.
    if (ec != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (!IsMember(value)) return std::nullopt;
    return value;
}

namespace {
// The descriptor only points at the array and copies nothing, so the array must outlive it. The
// tables below are namespace-scope constants for that reason.
template <std::size_t N>
constexpr EnumDescriptor Describe(std::string_view name, const std::array<EnumEntry, N>& entries) {
    return EnumDescriptor{name, std::span<const EnumEntry>(entries)};
}

// Each number must equal the enumerator's value in the header, which the compiler does not
// compare. The spelling is what table cells are matched against, so changing it changes which
// cells parse. The array size must match the list too: a size too large would leave trailing
// entries with value 0 and an empty name.
constexpr std::array<EnumEntry, 9> kPartsMainType{{
    {0, "Face"}, {1, "Hair"}, {2, "TopParts"}, {3, "Bottom"}, {4, "Head"}, {5, "Accesory"}, {6, "Foot"},
    {7, "BodyAccesory"}, {8, "HandObject"},
}};
// HandObject is 31 here but 8 among the main types, so a name has a number only together with its
// enumeration. The size equals kPartsSubTypeCount.
constexpr std::array<EnumEntry, 32> kPartsSubType{{
    {0, "Skin"}, {1, "Eye"}, {2, "Brow"}, {3, "Mouth"}, {4, "Deco"}, {5, "Mustache"}, {6, "HairFront"},
    {7, "HairBack"}, {8, "Top"}, {9, "Outer"}, {10, "Onepiece"}, {11, "Skirt"}, {12, "Pants"}, {13, "Hat"},
    {14, "AnimalEars"}, {15, "Horn"}, {16, "HairDeco"}, {17, "Glasses"}, {18, "Mask"}, {19, "HeadRing"},
    {20, "Neck"}, {21, "Earring"}, {22, "Glove"}, {23, "EarObject"}, {24, "Sock"}, {25, "Shoe"}, {26, "Bag"},
    {27, "Etc"}, {28, "Tail"}, {29, "Wing"}, {30, "Cloak"}, {31, "HandObject"},
}};
constexpr std::array<EnumEntry, 8> kFaceDecoType{{
    {0, "None"}, {1, "FaceMark"}, {2, "Freckles"}, {3, "Scar"}, {4, "Shame"}, {5, "Tattoo"}, {6, "Tear"},
    {7, "Wrinkle"},
}};
constexpr std::array<EnumEntry, 15> kColorPropertyType{{
    {0, "None"}, {1, "Red"}, {2, "Orange"}, {3, "Yellow"}, {4, "Green"}, {5, "Blue"}, {6, "Purple"},
    {7, "Brown"}, {8, "Indigo"}, {9, "Black"}, {10, "White"}, {11, "Pink"}, {12, "SkyBlue"},
    {13, "LightGreen"}, {14, "Gray"},
}};
constexpr std::array<EnumEntry, 11> kStyleType{{
    {0, "None"}, {1, "Splendor"}, {2, "Simple"}, {3, "Maturity"}, {4, "Cuty"}, {5, "Activity"},
    {6, "Elegance"}, {7, "Warm"}, {8, "Cool"}, {9, "Light"}, {10, "Dark"},
}};
constexpr std::array<EnumEntry, 4> kStyleGrade{{{0, "B"}, {1, "A"}, {2, "S"}, {3, "SS"}}};
constexpr std::array<EnumEntry, 13> kNpcType{{
    {0, "None"}, {1, "Player"}, {2, "Claud"}, {3, "Jerome"}, {4, "Iris"}, {5, "Ricardo"}, {6, "Mumula"},
    {7, "Mom"}, {8, "Baby"}, {9, "Unknown"}, {10, "RoleOfFather"}, {11, "RoleOfMother"}, {12, "RoleOfBrother"},
}};
constexpr std::array<EnumEntry, 3> kMoneyType{{{0, "Clover"}, {1, "Cookie"}, {2, "DyeingPotion"}}};
constexpr std::array<EnumEntry, 5> kBackgroundType{{
    {0, "BackgroundImage"}, {1, "Object"}, {2, "Alphabet"}, {3, "Pet"}, {4, "Mark"},
}};
constexpr std::array<EnumEntry, 4> kEpisodeClearGrade{{{0, "None"}, {1, "Bronze"}, {2, "Silver"}, {3, "Gold"}}};
constexpr std::array<EnumEntry, 2> kPoseType{{{0, "Pose"}, {1, "Expression"}}};
constexpr std::array<EnumEntry, 3> kStudioType{{{0, "Character"}, {1, "Background"}, {2, "TextBox"}}};
constexpr std::array<EnumEntry, 2> kPalettePart{{{0, "A"}, {1, "B"}}};
constexpr std::array<EnumEntry, 3> kQuestResultAndReason{{
    {0, "Success"}, {1, "FailNoScore"}, {2, "FailNotRequireColor"},
}};
constexpr std::array<EnumEntry, 6> kBgmSourceType{{
    {0, "Main"}, {1, "Boutique"}, {2, "Episode_01"}, {3, "Episode_02"}, {4, "Episode_03"}, {5, "MomTheme"},
}};
constexpr std::array<EnumEntry, 1> kSoundSourceType{{{0, "Button"}}};
constexpr std::array<EnumEntry, 4> kSpinWheelOpenType{{
    {0, "ExitEditCharacter"}, {1, "ExitEditBackground"}, {2, "ExitBoutique"}, {3, "ExitCloverWorld"},
}};
}  // namespace

// Type serves twice, as the enumeration and, after the k prefix, as the name of its table, so the
// two names must correspond. The display name is passed separately because it can differ from the
// C++ name, as it does for the spin wheel.
#define PELLORIA_DESCRIBE(Type, typeName)                                    \
    template <>                                                              \
    const EnumDescriptor& DescribeEnum<Type>() {                             \
        static constexpr EnumDescriptor d = Describe(typeName, k##Type);     \
        return d;                                                            \
    }

// An enumeration needs a table, a line here and a declaration in the header. Without the line
// here, using its DescribeEnum fails at link time.
PELLORIA_DESCRIBE(PartsMainType, "PartsMainType")
PELLORIA_DESCRIBE(PartsSubType, "PartsSubType")
PELLORIA_DESCRIBE(FaceDecoType, "FaceDecoType")
PELLORIA_DESCRIBE(ColorPropertyType, "ColorPropertyType")
PELLORIA_DESCRIBE(StyleType, "StyleType")
PELLORIA_DESCRIBE(StyleGrade, "StyleGrade")
PELLORIA_DESCRIBE(NpcType, "NpcType")
PELLORIA_DESCRIBE(MoneyType, "MoneyType")
PELLORIA_DESCRIBE(BackgroundType, "BackgroundType")
PELLORIA_DESCRIBE(EpisodeClearGrade, "EpisodeClearGrade")
PELLORIA_DESCRIBE(PoseType, "PoseType")
PELLORIA_DESCRIBE(StudioType, "StudioType")
PELLORIA_DESCRIBE(PalettePart, "PalettePart")
PELLORIA_DESCRIBE(QuestResultAndReason, "QuestResultAndReason")
PELLORIA_DESCRIBE(BgmSourceType, "BgmSourceType")
PELLORIA_DESCRIBE(SoundSourceType, "SoundSourceType")
PELLORIA_DESCRIBE(SpinWheelOpenType, "SpinWheelMenu.OpenType")

#undef PELLORIA_DESCRIBE

}  // namespace pelloria
