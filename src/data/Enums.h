#pragma once
// The game's shared enumerations. Tables name their members, save data stores their numbers, so every
// enumeration carries both: EnumName/EnumFromName/ParseEnum convert between them.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace pelloria {

enum class PartsMainType : std::int32_t {
    Face = 0, Hair = 1, TopParts = 2, Bottom = 3, Head = 4, Accesory = 5, Foot = 6, BodyAccesory = 7,
    HandObject = 8,
};

enum class PartsSubType : std::int32_t {
    Skin = 0, Eye = 1, Brow = 2, Mouth = 3, Deco = 4, Mustache = 5, HairFront = 6, HairBack = 7,
    Top = 8, Outer = 9, Onepiece = 10, Skirt = 11, Pants = 12, Hat = 13, AnimalEars = 14, Horn = 15,
    HairDeco = 16, Glasses = 17, Mask = 18, HeadRing = 19, Neck = 20, Earring = 21, Glove = 22,
    EarObject = 23, Sock = 24, Shoe = 25, Bag = 26, Etc = 27, Tail = 28, Wing = 29, Cloak = 30,
    HandObject = 31,
};
inline constexpr int kPartsSubTypeCount = 32;

enum class FaceDecoType : std::int32_t {
    None = 0, FaceMark = 1, Freckles = 2, Scar = 3, Shame = 4, Tattoo = 5, Tear = 6, Wrinkle = 7,
};

enum class ColorPropertyType : std::int32_t {
    None = 0, Red = 1, Orange = 2, Yellow = 3, Green = 4, Blue = 5, Purple = 6, Brown = 7, Indigo = 8,
    Black = 9, White = 10, Pink = 11, SkyBlue = 12, LightGreen = 13, Gray = 14,
};

enum class StyleType : std::int32_t {
    None = 0, Splendor = 1, Simple = 2, Maturity = 3, Cuty = 4, Activity = 5, Elegance = 6, Warm = 7,
    Cool = 8, Light = 9, Dark = 10,
};

enum class StyleGrade : std::int32_t { B = 0, A = 1, S = 2, SS = 3 };

enum class NpcType : std::int32_t {
    None = 0, Player = 1, Claud = 2, Jerome = 3, Iris = 4, Ricardo = 5, Mumula = 6, Mom = 7, Baby = 8,
    Unknown = 9, RoleOfFather = 10, RoleOfMother = 11, RoleOfBrother = 12,
};

enum class MoneyType : std::int32_t { Clover = 0, Cookie = 1, DyeingPotion = 2 };

enum class BackgroundType : std::int32_t { BackgroundImage = 0, Object = 1, Alphabet = 2, Pet = 3, Mark = 4 };

enum class EpisodeClearGrade : std::int32_t { None = 0, Bronze = 1, Silver = 2, Gold = 3 };

enum class PoseType : std::int32_t { Pose = 0, Expression = 1 };

enum class StudioType : std::int32_t { Character = 0, Background = 1, TextBox = 2 };

enum class PalettePart : std::int32_t { A = 0, B = 1 };

enum class QuestResultAndReason : std::int32_t { Success = 0, FailNoScore = 1, FailNotRequireColor = 2 };

enum class BgmSourceType : std::int32_t {
    Main = 0, Boutique = 1, Episode_01 = 2, Episode_02 = 3, Episode_03 = 4, MomTheme = 5,
};

enum class SoundSourceType : std::int32_t { Button = 0 };

// What the player was leaving when the spin wheel offer opened. The spin wheel menu names it
// SpinWheelMenu::OpenType (an alias of this type), so that the data layer does not depend on it.
enum class SpinWheelOpenType : std::int32_t {
    ExitEditCharacter = 0, ExitEditBackground = 1, ExitBoutique = 2, ExitCloverWorld = 3,
};

struct EnumEntry {
    std::int32_t value;
    std::string_view name;
};

// Everything known about one enumeration at run time: used by the table loader, the data dump and
// the save store, which all treat enumerations generically.
struct EnumDescriptor {
    std::string_view typeName;
    std::span<const EnumEntry> entries;

    // The member's name, or empty when the value is no member.
    std::string_view NameOf(std::int32_t value) const;
    std::optional<std::int32_t> ValueOf(std::string_view name) const;
    bool IsMember(std::int32_t value) const { return !NameOf(value).empty(); }
    // A table cell: a member name (case-sensitive) or the decimal value of a member.
    std::optional<std::int32_t> Parse(std::string_view cell) const;
};

// Specialised for every enumeration above (Enums.cpp).
template <class E>
const EnumDescriptor& DescribeEnum();

template <class E>
std::string_view EnumName(E value) {
    return DescribeEnum<E>().NameOf(static_cast<std::int32_t>(value));
}

template <class E>
std::optional<E> EnumFromName(std::string_view name) {
    if (auto v = DescribeEnum<E>().ValueOf(name)) return static_cast<E>(*v);
    return std::nullopt;
}

template <class E>
std::optional<E> EnumFromValue(std::int32_t value) {
    if (DescribeEnum<E>().IsMember(value)) return static_cast<E>(value);
    return std::nullopt;
}

template <class E>
std::optional<E> ParseEnum(std::string_view cell) {
    if (auto v = DescribeEnum<E>().Parse(cell)) return static_cast<E>(*v);
    return std::nullopt;
}

template <class E>
constexpr std::int32_t EnumValue(E value) {
    return static_cast<std::int32_t>(value);
}

template <> const EnumDescriptor& DescribeEnum<PartsMainType>();
template <> const EnumDescriptor& DescribeEnum<PartsSubType>();
template <> const EnumDescriptor& DescribeEnum<FaceDecoType>();
template <> const EnumDescriptor& DescribeEnum<ColorPropertyType>();
template <> const EnumDescriptor& DescribeEnum<StyleType>();
template <> const EnumDescriptor& DescribeEnum<StyleGrade>();
template <> const EnumDescriptor& DescribeEnum<NpcType>();
template <> const EnumDescriptor& DescribeEnum<MoneyType>();
template <> const EnumDescriptor& DescribeEnum<BackgroundType>();
template <> const EnumDescriptor& DescribeEnum<EpisodeClearGrade>();
template <> const EnumDescriptor& DescribeEnum<PoseType>();
template <> const EnumDescriptor& DescribeEnum<StudioType>();
template <> const EnumDescriptor& DescribeEnum<PalettePart>();
template <> const EnumDescriptor& DescribeEnum<QuestResultAndReason>();
template <> const EnumDescriptor& DescribeEnum<BgmSourceType>();
template <> const EnumDescriptor& DescribeEnum<SoundSourceType>();
template <> const EnumDescriptor& DescribeEnum<SpinWheelOpenType>();

}  // namespace pelloria
