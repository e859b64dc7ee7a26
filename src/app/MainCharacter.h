#pragma once
// The figure on the main screen: loaded from the main character's slot, or on a first launch
// dressed in the heroine's story look and saved into slot 2.
#include <optional>

namespace pelloria {

class Character;
class Element;
class Image;

class MainCharacter {
public:
    // Installs the main scene's character steps and the colour-variation index of the loader.
    static void Install();
    // Puts the figure and its Character on the element (once); none when the rig did not load.
    static Character* Mount(Element& figure);
    static bool LoadFromSave(Element& figure);
    static void CreateFirstCharacter(Element& figure);
    // The built-in first thumbnail, "DefalutMainCharacterThumbnail" of the interface atlas.
    static std::optional<Image> DefaultThumbnail();
};

}  // namespace pelloria
