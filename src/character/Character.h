#pragma once
// The dressable avatar: what it wears per sub type and face decoration, how worn parts become
// attachments in the skeleton's slots, the material of every attachment, the five colour channels,
// animations (idle, blink, reactions, poses), expression, size, mirroring, and the conversion to and
// from its saved record. It sits on the same element as its figure (SkeletonAnimation).
#include <map>
#include <memory>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>

#include "data/Color.h"
#include "data/ColorVariationData.h"
#include "data/Enums.h"
#include "platform/render/Image.h"
#include "platform/scene/Component.h"
#include "save/SaveData.h"

namespace pelloria {

class CharacterMaterial;
class Skeleton;
class SkeletonAnimation;
class SkeletonRenderer;
class Texture;
class Animation;

class Character : public Component {
public:
    // Passed along with every attachment request.
    struct AttachmentExtraData {
        PartsSubType partsSubType = PartsSubType::Skin;
        const ColorVariationData* colorVariationData = nullptr;
        bool isUseMultiply = false;
        bool isGrayScale = false;
    };

    // Animation names and tracks of the rig.
    static constexpr std::string_view IdleAnimation = "ani/01";
    static constexpr std::string_view AlternativeIdleAnimation = "ani/07";
    static constexpr std::string_view BlinkAnimation = "ani/02";
    static constexpr std::string_view EquipAnimationA = "ani/03";
    static constexpr std::string_view EquipAnimationB = "ani/04";
    static constexpr std::string_view ClearAnimation = "ani/05";
    static constexpr std::string_view FailAnimation = "ani/06";
    static constexpr int BodyTrack = 0;
    static constexpr int BlinkTrack = 1;
    // The breath a standing figure keeps up over a held pose.
    static constexpr int BreathTrack = 2;
    static constexpr int DefaultSizeLevel = 2;

    Character() = default;

    const Color& BrowColor() const { return browColor; }
    const Color& HairColorA() const { return hairColorA; }
    const Color& HairColorB() const { return hairColorB; }
    const Color& MustacheColor() const { return mustacheColor; }
    const Color& SkinColor() const { return skinColor; }
    bool IsDirty() const { return isDirty; }
    int SizeLevel() const { return sizeLevel; }

    // ---- parts ----
    void Reset(int setIndex, bool isGrayScale);
    void SetParts(int typeId, int colorVariationId, bool isGrayScale);
    void ResetParts(int subTypeValue);
    int ResetFaceDeco(FaceDecoType faceDecoType);
    void ResetAllFaceDeco();
    int GetPartsId(PartsSubType subType) const;
    int GetColorId(PartsSubType subType) const;
    int GetFaceDecoId(FaceDecoType faceDecoType) const;
    // The worn part ids (one per sub type, face decorations not among them) and recorded colour
    // variation ids, read as they are when iterated; do not change the character meanwhile.
    auto EquippedParts() const { return std::views::values(partsIds); }
    auto EquippedColors() const { return std::views::values(colorIds); }

    // ---- colours ----
    void SetSkinColor(const Color& color, bool isGrayScale);
    void SetBrowColor(const Color& color);
    void SetMustacheColor(const Color& color);
    void SetHairColor(const Color& colorA, const Color& colorB);

    // ---- animation, expression, size ----
    void SetPose(int typeId, float mixDuration);
    void SetExpression(int typeId);
    void PlayIdleAnimation(int alternativeRate);
    // Makes a figure in a scene (main screen, studio, episodes) live where it stands: it idles while
    // it has no pose, keeps a pose it is given instead of letting the idle replace it, breathes over
    // that pose (the idle's motion on whatever the pose leaves still) and blinks. Reactions play once
    // and give the pose back.
    void StandInScene();
    bool IsStandingInScene() const { return isStanding; }
    void PlayEquipAnimation();
    void PlayResultAnimation(bool isClear);
    void SetSizeLevel(int level);
    void SizeUp();
    void SizeDown();
    void Flip();

    // ---- save and load ----
    SaveData::Character GetSaveData() const;
    // Stores the character in its slot with a thumbnail of `texture` (what the editor shows) and
    // returns the stored record. Without a save store the record is returned unstored (logged).
    SaveData::Character Save(int slotId, const Texture& texture);
    // The same with a ready thumbnail picture (the first character's stored default picture).
    SaveData::Character Save(int slotId, const Image& thumbnail);
    void Load(const SaveData::Character& saveData);

    const std::string& CharacterName() const { return characterName; }
    const std::string& Description() const { return description; }
    bool IsIdleAnimation() const { return isIdleAnimation; }
    bool IsEyeBlink() const { return isEyeBlink; }

    // The figure this character dresses; null until it was found (the component logs when its
    // element has none, and then ignores every call).
    SkeletonAnimation* Figure() const { return skeletonAnimation; }
    Skeleton* GetSkeleton() const { return skeleton; }
    SkeletonRenderer* Renderer() const { return skeletonRenderer; }

    void OnFirstEnabled() override;
    void Update(float dt) override;
    std::string TypeName() const override { return "Character"; }

private:
    bool SetAttachment(std::string_view slotName, std::optional<std::string_view> attachmentName,
                       const AttachmentExtraData& extraData);
    void ResetAttachment(std::string_view slotName);
    void ShowPartsArms(PartsSubType partsSubType);
    // An expression's own mouth or brows ("<expression>_mouth", "_brow") in place of the worn
    // ones; false when it has none and the worn piece stays.
    bool ShowExpressionPiece(PartsSubType partsSubType, const std::string& attachmentName);
    void ShowWornPiece(PartsSubType partsSubType);
    bool SlotShowsAttachment(std::string_view slotName) const;
    CharacterMaterial MakeMaterial(int slotIndex, std::string_view slotName, std::string_view attachmentName,
                                   const AttachmentExtraData& extraData) const;
    static void SetVariationColor(CharacterMaterial& material, std::string_view name, const std::string& colorString);
    CharacterMaterial* SlotMaterial(std::string_view slotName) const;
    void RefreshEyeBlinkAnimation();
    void RefreshBreath();
    const Animation* BreathOver(const Animation& pose);
    void UpdateSize();
    static Image TextureToTexture2D(const Texture& texture);

    Color browColor{0.55f, 0.47f, 0.42f, 1};
    Color hairColorA{0.55f, 0.47f, 0.42f, 1};
    Color hairColorB{0.33f, 0.25f, 0.22f, 1};
    Color mustacheColor{0.55f, 0.47f, 0.42f, 1};
    Color skinColor{1.0f, 0.9f, 0.83f, 1};
    bool isDirty = false;
    int sizeLevel = DefaultSizeLevel;
    Skeleton* skeleton = nullptr;
    SkeletonAnimation* skeletonAnimation = nullptr;
    SkeletonRenderer* skeletonRenderer = nullptr;
    bool isEyeBlink = false;
    bool expressionHidesMouth = false, expressionHidesBrow = false;
    bool isIdleAnimation = false;
    int idleAlternativeRate = 0;
    bool isStanding = false;
    const Animation* heldPose = nullptr;  // the pose a standing figure keeps, null for none
    // Breath layers made for the poses this figure held, kept while a track may still mix from one.
    std::map<const Animation*, std::unique_ptr<Animation>> breaths;
    std::map<FaceDecoType, int> faceDecoIds;
    std::map<PartsSubType, int> partsIds;
    std::map<PartsSubType, int> colorIds;
    std::string characterName;
    std::string description;
    std::string eyeResourcePath;
};

}  // namespace pelloria
