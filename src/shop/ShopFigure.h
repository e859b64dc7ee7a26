#pragma once
// The one model the shop's popups dress (a set reward, the set list's try-on): a figure in the
// world the popup camera draws, standing where the editor stands its own.
namespace pelloria {

class Character;
class Element;
class RawImage;

// Finds or makes the figure in the scene of `popup`; the character is null when the rig is missing.
Character* MountShopFigure(Element& popup, Element*& figure);
// Shows the figure in `image` through the popup camera's target, or takes it down again.
void ShowShopFigure(Element* figure, RawImage* image);
void HideShopFigure(Element* figure, RawImage* image);

}  // namespace pelloria
