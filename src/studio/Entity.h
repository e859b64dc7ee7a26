#pragma once
// One thing placed in a scene: a background object, letter, pet or mark, a text box, or a saved
// character. Its element carries the position, the turn about the screen axis and the scale; what
// it shows is an image (objects, text boxes) or a character figure among its children.
#include <string>
#include <vector>

#include "data/Color.h"
#include "platform/scene/Component.h"
#include "save/SaveData.h"

namespace pelloria {

class Character;
class InputField;
class Text;
class UIImage;

class Entity : public Component {
public:
    int ExpressionId() const { return expressionId_; }
    int PoseId() const { return poseId_; }
    int TypeId() const { return typeId_; }
    // Objects, letters, pets, marks and text boxes: anything that is not a character.
    bool IsBackground() const { return character == nullptr; }
    bool IsAlphabet() const;
    virtual bool IsTextBox() const { return false; }

    Character* character = nullptr;

    void Initialize(int typeId, int offset);
    virtual SaveData::Entity Save() const;
    virtual void Load(const SaveData::Entity& saveData);
    void SetExpression(int typeId);
    void SetPose(int typeId);
    virtual void ChangeColor(const Color& color);
    Color GetColor() const;
    // After the entity was mirrored.
    virtual void OnReversed() {}
    UIImage* Image() const { return image; }

    void OnCreated() override;
    std::string TypeName() const override { return "Entity"; }

protected:
    UIImage* image = nullptr;

private:
    void FindCharacter();
    int typeId_ = 0;
    int expressionId_ = 0;
    int poseId_ = 0;
};

// A speech or caption box with text the player types. The text is plain text, never markup, and is
// cleaned of control characters and broken bytes as typed and as loaded.
class TextBox : public Entity {
public:
    InputField* inputField = nullptr;
    // Called when editing ends (the scene marks itself changed).
    std::function<void(TextBox&)> onEdited;

    bool IsTextBox() const override { return true; }
    SaveData::Entity Save() const override;
    void Load(const SaveData::Entity& saveData) override;
    void ChangeColor(const Color& color) override;
    void OnReversed() override;
    std::string GetText() const;
    void SetText(const std::string& text);

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "TextBox"; }

private:
    void SetProperTextColor(const Color& boxColor);
    void OnEndEdit(const std::string& text);
};

}  // namespace pelloria
