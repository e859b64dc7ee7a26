/*
 * Keeps the sub types of each main category in fixed arrays and gathers them as spans into one
 * table indexed by category. The spans own nothing; they rely on the arrays lasting for the whole
 * program.
 */
#include "character/Parts.h"

namespace pelloria {

namespace {
using S = PartsSubType;
constexpr PartsSubType kFace[] = {S::Skin, S::Eye, S::Brow, S::Mouth, S::Deco, S::Mustache};
constexpr PartsSubType kHair[] = {S::HairFront, S::HairBack};
constexpr PartsSubType kTopParts[] = {S::Top, S::Outer, S::Onepiece};
constexpr PartsSubType kBottom[] = {S::Skirt, S::Pants};
constexpr PartsSubType kHead[] = {S::Hat, S::AnimalEars, S::Horn, S::HairDeco, S::Glasses, S::Mask, S::HeadRing};
constexpr PartsSubType kAccesory[] = {S::Neck, S::Earring, S::Glove, S::EarObject};
constexpr PartsSubType kFoot[] = {S::Sock, S::Shoe};
constexpr PartsSubType kBodyAccesory[] = {S::Bag, S::Etc, S::Tail, S::Wing, S::Cloak};
constexpr PartsSubType kHandObject[] = {S::HandObject};
}  // namespace

// Rows must follow the PartsMainType values. A missing row would still compile and leave an empty
// span at the end.
const std::array<std::span<const PartsSubType>, PartsSubTypes::kMainTypeCount> PartsSubTypes::SubTypes = {
    kFace, kHair, kTopParts, kBottom, kHead, kAccesory, kFoot, kBodyAccesory, kHandObject,
};

}  // namespace pelloria
