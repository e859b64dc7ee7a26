#pragma once
// Global constants of the game's rules.

namespace pelloria::GameConst {

inline constexpr int CharacterMaxSizeLevel = 5;
inline constexpr int CharacterMinSizeLevel = 1;
inline constexpr int ColorVariationMaxCount = 12;
// Added to a part's type id to form the id of the part's default colouring (worn by story actors).
inline constexpr int ColorVariationIdOffset = 10000000;
inline constexpr int DefaultCharacterSlotCount = 3;
inline constexpr int ConsumeCloverPerEpisode = 3;
inline constexpr int EntityRotateSnapAngle = 3;  // degrees
inline constexpr int GetCookieAmount = 50;
inline constexpr int LoadingImageCount = 28;
inline constexpr int QuestRequireColorScore = 3000;
inline constexpr float DefaultPoseMixDuration = 0.2f;  // seconds

}  // namespace pelloria::GameConst
