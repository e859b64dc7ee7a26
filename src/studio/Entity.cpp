/*
 * Turns a placed thing into a save record and back, and passes pose, expression and colour changes
 * on to what the thing shows. Position, turn and scale have no fields here: Save reads them
 * straight from the element and Load writes them back. A text box goes through the same Save and
 * Load and adds its text, with a text colour worked out from the box colour. Its text is cleaned
 * both when set by code and when the player stops typing.
 */
#include "studio/Entity.h"

#include "character/Character.h"
#include "data/BackgroundData.h"
#include "data/GameConst.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "studio/SceneRules.h"

namespace pelloria {

namespace {
glm::vec4 ToVec(const Color& c) { return {c.r, c.g, c.b, c.a}; }
Color ToColor(const glm::vec4& v) { return {v.r, v.g, v.b, v.a}; }
}  // namespace

void Entity::OnCreated() { image = GetElement().Find<UIImage>(); }

void Entity::FindCharacter() { character = GetElement().FindInChildren<Character>(true); }

// An id with no row in the table counts as not a letter.
bool Entity::IsAlphabet() const {
    const BackgroundData* row = BackgroundData::Find(typeId_);
    return row && row->BackgroundType() == BackgroundType::Alphabet;
}

void Entity::Initialize(int typeId, int offset) {
    // Set first, because IsAlphabet below looks the row up by this id.
    typeId_ = typeId;
    FindCharacter();
    // Letters are thin: the whole rectangle picks them up. Elsewhere only the drawn part does.
    if (image) image->alphaHitThreshold = IsAlphabet() ? 0.0f : 0.5f;
    // One offset serves both axes: 40 puts the thing at (40, 40).
    GetElement().anchoredPosition = {static_cast<float>(offset), static_cast<float>(offset)};
}

SaveData::Entity Entity::Save() const {
    SaveData::Entity r;
    const Element& e = GetElement();
    r.typeId = typeId_;
    r.positionX = e.anchoredPosition.x;
    r.positionY = e.anchoredPosition.y;
    // A turn of -90 is written as 270, so saved angles stay from 0 up to 360.
    r.rotateAngle = scene::NormalizeDegrees(e.localRotation);
    r.scaleX = e.localScale.x;
    r.scaleY = e.localScale.y;
    r.expressionId = expressionId_;
    r.poseId = poseId_;
    if (character) r.sizeLevel = character->SizeLevel();
    if (image) r.color = SerializableColor(ToColor(image->color));
    return r;
}

void Entity::Load(const SaveData::Entity& r) {
    typeId_ = r.typeId;
    Element& e = GetElement();
    e.anchoredPosition = {r.positionX, r.positionY};
    e.localRotation = r.rotateAngle;
    e.localScale = {r.scaleX, r.scaleY, 0.0f};
    // The figure has to be found before the size, expression and pose, which are applied through
    // it.
    FindCharacter();
    if (character) {
        // A size outside what the buttons can reach did not come from the game: the default size.
        const bool known = r.sizeLevel >= GameConst::CharacterMinSizeLevel && r.sizeLevel <= GameConst::CharacterMaxSizeLevel;
        character->SetSizeLevel(known ? r.sizeLevel : Character::DefaultSizeLevel);
        SetExpression(r.expressionId);
        SetPose(r.poseId);
    } else if (image) {
        image->color = ToVec(r.color.ToColor());
    }
}

void Entity::SetExpression(int typeId) {
    // Kept here as well as passed on, because Save and the pose panel read the id from the entity,
    // not from the figure.
    expressionId_ = typeId;
    if (character) character->SetExpression(typeId);
}

void Entity::SetPose(int typeId) {
    poseId_ = typeId;
    if (character) character->SetPose(typeId, GameConst::DefaultPoseMixDuration);
}

void Entity::ChangeColor(const Color& color) {
    if (image) image->color = ToVec(color);
}

// Without an image the answer is white, which gives a text box black text.
Color Entity::GetColor() const { return image ? ToColor(image->color) : Color{1, 1, 1, 1}; }

// ---------------------------------------------------------------------------------------------

void TextBox::BindFields(TemplateBinder& b) { b.Optional("inputField", inputField); }

void TextBox::OnCreated() {
    Entity::OnCreated();
    // A field bound by the template wins; the search is only the fallback.
    if (!inputField) inputField = GetElement().FindInChildren<InputField>(true);
    if (inputField) {
        inputField->characterLimit = scene::TextBoxCharacterLimit;
        inputField->onEndEdit = [this](const std::string& text) { OnEndEdit(text); };
        std::vector<Text*> texts;
        GetElement().FindAllInChildren<Text>(texts);
        for (Text* t : texts) t->richText = false;
    }
}

std::string TextBox::GetText() const { return inputField ? inputField->GetText() : std::string(); }

void TextBox::SetText(const std::string& text) {
    if (inputField) inputField->SetText(scene::CleanTextBoxText(text));
}

void TextBox::SetProperTextColor(const Color& boxColor) {
    const glm::vec4 c = ToVec(scene::ProperTextColor(boxColor));
    std::vector<Text*> texts;
    GetElement().FindAllInChildren<Text>(texts);
    // The placeholder takes the same colour at half opacity, so it stays paler than typed text.
    for (Text* t : texts) t->color = inputField && t == inputField->placeholder ? glm::vec4(c.r, c.g, c.b, 0.5f) : c;
}

void TextBox::ChangeColor(const Color& color) {
    Entity::ChangeColor(color);
    SetProperTextColor(color);
    if (onEdited) onEdited(*this);
}

SaveData::Entity TextBox::Save() const {
    SaveData::Entity r = Entity::Save();
    r.text = GetText();
    r.isTextBox = true;
    return r;
}

void TextBox::Load(const SaveData::Entity& r) {
    Entity::Load(r);
    // Must follow the base Load, as GetColor reads the colour from the image.
    SetProperTextColor(GetColor());
    SetText(r.text);
    // A box saved mirrored has a negative x scale, and its children need the matching sign.
    if (GetElement().localScale.x < 0.0f) OnReversed();
}

void TextBox::OnEndEdit(const std::string& text) {
    const std::string clean = scene::CleanTextBoxText(text);
    // Written back only when cleaning changed something.
    if (inputField && clean != text) inputField->SetText(clean);
    if (onEdited) onEdited(*this);
}

// The box's scale multiplies into its children: a box at x -1.5 with a child at -1 comes out at
// +1.5, so the words still read the right way. The sign is set outright, not toggled, so a
// repeated call changes nothing.
void TextBox::OnReversed() {
    const float sign = GetElement().localScale.x >= 0.0f ? 1.0f : -1.0f;
    for (const auto& child : GetElement().Children()) child->localScale.x = sign;
}

}  // namespace pelloria
