#pragma once
// The figure on the main screen: loaded from the main character's slot, or on a first launch
// dressed in the heroine's story look and saved into slot 2. A player's saved character is never
// replaced by a new heroine: when the main slot points at nothing but slots hold characters, one
// of them becomes the main character.
#include <optional>

namespace pelloria {

class Character;
class Element;
class Image;
class SaveData;

class MainCharacter {
public:
    // Puts the figure and its Character on the element (once); none when the rig did not load.
    static Character* Mount(Element& figure);
    // True when a main character was found (or adopted) and put on the figure.
    static bool LoadFromSave(Element& figure);
    // Builds the first character into an empty slot (slot 2 when free) and makes it the main one;
    // its face parts are granted only where the player does not own them yet.
    static void CreateFirstCharacter(Element& figure);
    // The slot the first character goes into: 2 when empty, else the first empty slot; none when
    // every slot holds a character.
    static std::optional<int> FirstCharacterSlot(const SaveData& save);
    // The slot to adopt as the main character when the main slot points at no record: 2 when it
    // holds a character, else the first that does; none when every slot is empty.
    static std::optional<int> AdoptableSlot(const SaveData& save);
    // The built-in first thumbnail, "DefalutMainCharacterThumbnail" of the interface atlas.
    static std::optional<Image> DefaultThumbnail();
};

}  // namespace pelloria
