#pragma once
// The numbers of the studio that need no scene: where the next placed thing goes, how a corner drag
// turns and scales, which text colour reads on a box, the shapes of a photo, how an imported
// picture is fitted, the photo's file name and what a text box accepts as text.
#include <array>
#include <ctime>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

#include "data/Color.h"

namespace pelloria::scene {

// Placed things step by 10 units from (0, 0) to (100, 100), then start again.
inline constexpr int PlacementStep = 10;
inline constexpr int PlacementLast = 100;
int NextPlacementOffset(int offset);

// Colours a newly placed letter takes, one at random: clear candy colours that read on the light
// pictures and on the night and stage ones alike (a letter is white with a grey edge, multiplied
// by its colour). Pale creams and dark hair and skin tones vanish on one or the other.
inline constexpr std::array<Color, 12> LetterColors{{
    {1.00f, 0.44f, 0.65f, 1}, {0.95f, 0.33f, 0.42f, 1}, {1.00f, 0.55f, 0.42f, 1}, {1.00f, 0.65f, 0.24f, 1},
    {1.00f, 0.80f, 0.24f, 1}, {0.60f, 0.83f, 0.29f, 1}, {0.30f, 0.79f, 0.63f, 1}, {0.24f, 0.75f, 0.82f, 1},
    {0.35f, 0.66f, 0.94f, 1}, {0.48f, 0.53f, 0.93f, 1}, {0.63f, 0.44f, 0.89f, 1}, {0.86f, 0.44f, 0.82f, 1},
}};

// The corner handle's limits and the snap to quarter turns.
inline constexpr float MinEntityScale = 0.5f;
inline constexpr float MaxEntityScale = 1.7f;
inline constexpr float MinFrameSize = 200.0f;
// Degrees in 0 <= a < 360.
float NormalizeDegrees(float degrees);
// A turn within `tolerance` degrees of a quarter turn becomes that quarter turn.
float SnapToQuarterTurn(float degrees, float tolerance);
// The scale a corner drag gives: the start scale's size times the distance ratio, limited, with the
// start's mirroring kept. Returns (x, y) of the new local scale.
glm::vec2 CornerDragScale(glm::vec2 originalScale, glm::vec2 startOffset, glm::vec2 offsetNow);
// The turn a corner drag gives, in degrees 0..360, snapped.
float CornerDragRotation(float originalDegrees, glm::vec2 startOffset, glm::vec2 offsetNow, float tolerance);

// Text on a box of this colour: white on dark boxes, black on light ones.
float Brightness(const Color& c);
Color ProperTextColor(const Color& boxColor);

// The three shapes of a photo: the whole screen, a square, the screen's shape turned upright.
enum class PhotoShape { Whole = 0, Square = 1, Upright = 2 };
inline constexpr int PhotoShapeCount = 3;
PhotoShape NextPhotoShape(PhotoShape shape);
// Width of each guide bar in canvas units, for a canvas of `canvas` units.
float GuideWidth(PhotoShape shape, glm::vec2 canvas);
// The picture's size in pixels for a screen of `screen` pixels (width cut to a whole number).
glm::ivec2 PhotoSize(PhotoShape shape, glm::ivec2 screen);
// The photo's size when it is rendered again at twice the screen, at least 3840 wide for the whole
// screen's shape; the shape's proportions are kept.
glm::ivec2 HighResolutionPhotoSize(PhotoShape shape, glm::ivec2 screen);

// An imported picture fitted inside the reference resolution, never enlarged: its shown size for a
// picture of `texture` pixels, fitted as if it were `fitAs` (the turned sizes after a quarter turn).
glm::vec2 ImportedImageSize(glm::vec2 texture, glm::vec2 fitAs, glm::vec2 reference);

// "TSY_20250307_140509.png" for that local time.
std::string PhotoFileName(const std::tm& localTime);

// What a text box keeps of typed or stored text: valid UTF-8 without control characters (a line
// break stays), at most `maxCharacters` characters. Markup is never read from it (the box's text is
// drawn as typed).
inline constexpr int TextBoxCharacterLimit = 200;
std::string CleanTextBoxText(std::string_view text, int maxCharacters = TextBoxCharacterLimit);

// The whole screen fitted into a thumbnail of `thumb` pixels without distortion: the rectangle, in
// thumbnail pixels, that the scaled screen covers (x, y from the lower left, width, height).
glm::vec4 ThumbnailFit(glm::vec2 screen, glm::vec2 thumb);

}  // namespace pelloria::scene
