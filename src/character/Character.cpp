/*
 * Dresses and animates a skeleton figure: part ids become slot attachments with their own
 * materials, and colours, poses, expressions and size are laid over them. SetParts and ResetParts
 * keep the worn ids and the visible slots in step, and SetAttachment is the route by which a slot
 * gets both image and material. New materials start without the character's colours, so the colour
 * setters store each colour and are called again after brows, moustache or hair are put on.
 * Animation runs on separate body, blink and breath tracks, which Update and the Refresh methods
 * steer from a few flags. Save flattens this state into a record, and Load replays it after a
 * Reset.
 */
#include "character/Character.h"

#include <array>

#include "character/CharacterMaterial.h"
#include "character/ColorPreset.h"
#include "character/MaskPlacement.h"
#include "character/Parts.h"
#include "character/SkeletonAnimation.h"
#include "data/BoutiqueSetData.h"
#include "data/ExpressionData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "data/PoseData.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/render/Texture.h"
#include "platform/scene/Element.h"

namespace pelloria {

namespace {

constexpr std::string_view kBodySkin = "character";
// Shared by brows, moustache and the first hair colour when Reset has no boutique set to follow.
constexpr Color kDefaultBrown{0.55f, 0.47f, 0.42f, 1};
constexpr Color kDefaultHairB{0.33f, 0.25f, 0.22f, 1};

// With the head bone below the root, the head's final size is the product of the two: level 1
// gives 0.85 * 19/17 = 0.95, levels 2 and 3 give 1, level 4 gives 1.4 * 0.75 = 1.05 and level 5
// gives 1.6 * 0.71875 = 1.15.
struct SizeScales {
    float root, head;
};
// Levels 1..5: the root grows, the head bone shrinks back so heads stay in proportion.
constexpr std::array<SizeScales, 5> kSizeScales = {{
    {0.85f, 19.0f / 17.0f},
    {1.0f, 1.0f},
    {1.2f, 1.0f / 1.2f},
    {1.4f, 0.75f},
    {1.6f, 0.71875f},
}};

// Builds slot and attachment names from two views, for instance "arm_l_" and "top" into
// "arm_l_top", with a single reservation.
std::string Join(std::string_view a, std::string_view b) {
    std::string s;
    s.reserve(a.size() + b.size());
    s.append(a).append(b);
    return s;
}

// These parts take their colours from the character itself, so they need a channel material even
// without a colour variation row.
bool UsesChannelColours(PartsSubType s) {
    return s == PartsSubType::Brow || s == PartsSubType::Mustache || s == PartsSubType::HairFront ||
           s == PartsSubType::HairBack;
}

}  // namespace

// Finds the skeleton once and borrows pointers into the animation component. Without that
// component they stay null, which the methods that touch the skeleton test for. The Reset at the
// end gives the figure its bare default look.
void Character::OnFirstEnabled() {
    if (!skeletonAnimation) {
        skeletonAnimation = GetElement().Find<SkeletonAnimation>();
        if (!skeletonAnimation) {
            Log::Error("Character on \"" + GetElement().Name() + "\": the element has no SkeletonAnimation to dress");
            return;
        }
        skeleton = &skeletonAnimation->GetSkeleton();
        skeletonRenderer = &skeletonAnimation->Renderer();
    }
    Reset(0, false);
}

// ---------------------------------------------------------------------------------------------
// Attachments

bool Character::SlotShowsAttachment(std::string_view slotName) const {
    // A missing skeleton or an unknown slot counts as showing nothing.
    const Slot* slot = skeleton ? skeleton->FindSlot(slotName) : nullptr;
    return slot && slot->Attachment();
}

// Gives the material already set on the slot so that a colour can be changed in place; callers
// must be ready for null.
CharacterMaterial* Character::SlotMaterial(std::string_view slotName) const {
    if (!skeleton) return nullptr;
    return skeletonRenderer->OverrideMaterial(skeleton->Data().FindSlotIndex(slotName));
}

// The table stores colours without the leading "#", so "FF8800" is parsed as "#FF8800". Empty or
// unreadable text leaves the channel at the material's default.
void Character::SetVariationColor(CharacterMaterial& material, std::string_view name, const std::string& colorString) {
    if (colorString.empty()) return;
    if (const auto color = ParseHtmlColor("#" + colorString)) material.SetColor(name, *color);
}

// Chooses one of three programs in a fixed order: multiply, then plain with optional grey, then
// channel colours with masks. The caller must have checked the skeleton, because it is used here
// without a test.
CharacterMaterial Character::MakeMaterial(int slotIndex, std::string_view slotName, std::string_view attachmentName,
                                          const AttachmentExtraData& extra) const {
    const RegionAttachment* attachment = skeleton->GetAttachment(slotIndex, attachmentName);
    const Sprite* main = attachment ? skeletonRenderer->FindSprite(attachment->region) : nullptr;
    const std::shared_ptr<Texture> mainTexture = main ? main->texture : nullptr;

    // Multiply comes first, so such a part ignores both its colour variation and the grey flag.
    if (extra.isUseMultiply) {
        CharacterMaterial m(CharacterMaterial::MultiplyDeco);
        m.SetMainTexture(mainTexture);
        return m;
    }
    // Channel colours are used for a part with a variation row, and for brows, moustache and hair
    // unless the slot name contains "npc". Those slots keep the image's own colours.
    const bool variation = extra.colorVariationData != nullptr ||
                           (UsesChannelColours(extra.partsSubType) && slotName.find("npc") == std::string_view::npos);
    if (!variation) {
        CharacterMaterial m(CharacterMaterial::GrayScalable);
        m.SetMainTexture(mainTexture);
        m.SetFloat("_GrayScale", extra.isGrayScale ? 1.0f : 0.0f);
        return m;
    }
    CharacterMaterial m(CharacterMaterial::ColorVariation);
    m.SetMainTexture(mainTexture);
    // The masks say where channels 1, 3, 5 ("_base") and 2, 4, 6 ("_sub") apply; they live in the
    // same slot as the image they colour.
    struct Mask {
        const char* suffix;
        const char* texture;
        const char* offset;
        const char* rect;
    };
    const Mask masks[] = {{"_base", "_Color1Tex", "_Color1TexAtlasOffset", "_Color1TexAtlasRect"},
                          {"_sub", "_Color2Tex", "_Color2TexAtlasOffset", "_Color2TexAtlasRect"}};
    for (const Mask& mask : masks) {
        // For an attachment "shirt" the masks are "shirt_base" and "shirt_sub". Either may be
        // missing, and the material then goes without it.
        const RegionAttachment* maskAttachment = skeleton->GetAttachment(slotIndex, Join(attachmentName, mask.suffix));
        if (!maskAttachment) continue;
        const Sprite* maskSprite = skeletonRenderer->FindSprite(maskAttachment->region);
        // Both sprites are needed, since the placement is computed from where each of them lies in
        // its texture.
        if (!main || !maskSprite) {
            Log::WarningOnce("Character: the mask \"" + maskAttachment->region + "\" or its image \"" +
                             std::string(attachmentName) + "\" is in no atlas; the mask is not used");
            continue;
        }
        const MaskPlacement placement = ComputeMaskPlacement(*main, *maskSprite);
        m.SetTexture(mask.texture, maskSprite->texture);
        m.SetVector(mask.offset, placement.offset);
        m.SetVector(mask.rect, placement.rect);
        // Comparing pointers is enough here, because mask refers to an element of this same array.
        // The flag is set once the "_base" mask is really in use.
        if (mask.suffix == masks[0].suffix) m.SetFloat("_BaseColor", 1.0f);
    }
    if (const ColorVariationData* cv = extra.colorVariationData) {
        static constexpr std::string_view kChannels[] = {"_Color1", "_Color2", "_Color3", "_Color4", "_Color5", "_Color6"};
        // Channels are counted from 0 here but from 1 in the table, so i = 0 reads ColorText(1)
        // into "_Color1".
        for (int i = 0; i < ColorVariationData::kChannelCount; ++i) {
            SetVariationColor(m, kChannels[i], cv->ColorText(i + 1));
        }
    }
    m.SetFloat("_GrayScale", extra.isGrayScale ? 1.0f : 0.0f);
    return m;
}

// Returns true when the image is shown. No name, or a name the slot does not have, empties the
// slot and returns false; an unknown slot changes nothing. The worn ids are not touched, so
// callers keep those records themselves.
bool Character::SetAttachment(std::string_view slotName, std::optional<std::string_view> attachmentName,
                              const AttachmentExtraData& extraData) {
    if (!skeleton) return false;
    const int slotIndex = skeleton->Data().FindSlotIndex(slotName);
    if (slotIndex < 0) {
        Log::WarningOnce("Character: the skeleton has no slot \"" + std::string(slotName) + "\"");
        return false;
    }
    // A part that lacks one of its pieces (a top without arm images) leaves that slot empty.
    if (!attachmentName || !skeleton->GetAttachment(slotIndex, *attachmentName)) {
        ResetAttachment(slotName);
        return false;
    }
    skeleton->SetAttachment(slotIndex, *attachmentName);
    // The material is built for this slot and attachment, because its masks and texture depend on
    // both. It replaces whatever an earlier part left there.
    skeletonRenderer->SetOverrideMaterial(slotIndex, MakeMaterial(slotIndex, slotName, *attachmentName, extraData));
    return true;
}

// Empties the image only. The slot's material and the record of the worn part stay as they are.
void Character::ResetAttachment(std::string_view slotName) {
    if (!skeleton) return;
    const int slotIndex = skeleton->Data().FindSlotIndex(slotName);
    if (slotIndex >= 0) skeleton->SetAttachment(slotIndex, std::nullopt);
}

// ---------------------------------------------------------------------------------------------
// Parts

void Character::SetParts(int typeId, int colorVariationId, bool isGrayScale) {
    // An unknown part returns before any slot or record changes, so the figure keeps what it
    // wears.
    const PartsData* row = PartsData::Find(typeId);
    if (!row) {
        Log::Warning("Character::SetParts: no part " + std::to_string(typeId) + " in PartsData; nothing put on");
        return;
    }
    // Id 0 asks for no variation, and an id without a row is treated the same way.
    const ColorVariationData* variation = colorVariationId != 0 ? ColorVariationData::Find(colorVariationId) : nullptr;
    const PartsSubType sub = row->PartsSubType();
    const AttachmentExtraData extra{sub, variation, row->IsUseMultiply(), isGrayScale};
    const std::string& s = row->SlotName();
    const std::string& r = row->ResourcePath();

    // Sleeves under an outer must stay hidden. Each arm is tested alone, so an outer with just a
    // left sleeve still lets the right sleeve beneath appear. ResetParts brings skipped sleeves
    // back when the outer comes off.
    auto armsUnlessOuter = [&] {
        if (!SlotShowsAttachment("arm_l_outer")) SetAttachment(Join("arm_l_", s), Join(r, "_arm_l"), extra);
        if (!SlotShowsAttachment("arm_r_outer")) SetAttachment(Join("arm_r_", s), Join(r, "_arm_r"), extra);
    };
    switch (sub) {
    case PartsSubType::Top:
        SetAttachment(Join("body_", s), r, extra);
        armsUnlessOuter();
        break;
    case PartsSubType::Outer:
        SetAttachment(Join("body_", s), r, extra);
        SetAttachment(Join("arm_l_", s), Join(r, "_arm_l"), extra);
        SetAttachment(Join("arm_r_", s), Join(r, "_arm_r"), extra);
        // An outer hides the sleeves beneath it, whether or not it has sleeves of its own.
        for (const char* hidden : {"arm_l_top", "arm_r_top", "arm_l_onepiece", "arm_r_onepiece"}) {
            SetAttachment(hidden, std::nullopt, extra);
        }
        break;
    case PartsSubType::Onepiece:
        SetAttachment(Join("body_", s), r, extra);
        SetAttachment(Join(s, "_skirt"), Join(r, "_skirt"), extra);
        armsUnlessOuter();
        break;
    case PartsSubType::Pants:
        SetAttachment(Join("body_", s), r, extra);
        SetAttachment(Join("leg_l_", s), Join(r, "_leg_l"), extra);
        SetAttachment(Join("leg_r_", s), Join(r, "_leg_r"), extra);
        break;
    case PartsSubType::Glove:
        SetAttachment(Join("arm_l_", s), Join(r, "_l"), extra);
        SetAttachment(Join("arm_r_", s), Join(r, "_r"), extra);
        break;
    case PartsSubType::Sock:
    case PartsSubType::Shoe:
        SetAttachment(Join("leg_l_", s), Join(r, "_l"), extra);
        SetAttachment(Join("leg_r_", s), Join(r, "_r"), extra);
        break;
    case PartsSubType::Cloak:
        // The back hangs behind the figure; the collar, clasp and shoulders lie in front of it.
        SetAttachment(s, r, extra);
        SetAttachment(Join(s, "_front"), Join(r, "_front"), extra);
        break;
    default:
        SetAttachment(s, r, extra);
        // A new material starts from the program's defaults: give back what the character keeps.
        switch (sub) {
        case PartsSubType::Eye:
            // Remembered so that SetExpression(0) can put the eye back after an expression has
            // hidden it.
            eyeResourcePath = r;
            isEyeBlink = true;
            RefreshEyeBlinkAnimation();
            break;
        case PartsSubType::Brow: SetBrowColor(browColor); break;
        case PartsSubType::Mustache: SetMustacheColor(mustacheColor); break;
        case PartsSubType::HairFront:
        case PartsSubType::HairBack: SetHairColor(hairColorA, hairColorB); break;
        default: break;
        }
        break;
    }

    // Decorations are recorded by decoration type, so different types can be worn together. Other
    // parts are recorded by sub type, where a new part replaces the last.
    if (sub == PartsSubType::Deco) {
        faceDecoIds[row->FaceDecoType()] = typeId;
    } else {
        partsIds[sub] = typeId;
        // Without a variation the earlier colour id stays in the map, so a reader must check that
        // it belongs to the worn part, as ShowPartsArms does.
        if (variation) colorIds[sub] = colorVariationId;
    }
    isDirty = true;
}

// Clears the slots that SetParts fills for the same sub type, so a slot added to one switch must
// be added to the other. Decorations are recorded elsewhere and come off through ResetFaceDeco.
void Character::ResetParts(int subTypeValue) {
    const auto sub = EnumFromValue<PartsSubType>(subTypeValue);
    if (!sub) {
        Log::Warning("Character::ResetParts: " + std::to_string(subTypeValue) + " is no PartsSubType");
        return;
    }
    const std::string_view s = Parts::SlotName(*sub);
    switch (*sub) {
    case PartsSubType::Top:
        for (const char* prefix : {"body_", "arm_l_", "arm_r_"}) ResetAttachment(Join(prefix, s));
        break;
    case PartsSubType::Outer:
        for (const char* prefix : {"body_", "arm_l_", "arm_r_"}) ResetAttachment(Join(prefix, s));
        // The outer had emptied these sleeve slots, yet the clothes beneath are still recorded as
        // worn. Their arms are rebuilt from that record.
        if (partsIds.count(PartsSubType::Onepiece)) ShowPartsArms(PartsSubType::Onepiece);
        if (partsIds.count(PartsSubType::Top)) ShowPartsArms(PartsSubType::Top);
        break;
    case PartsSubType::Onepiece:
        ResetAttachment(Join("body_", s));
        ResetAttachment(Join(s, "_skirt"));
        ResetAttachment(Join("arm_l_", s));
        ResetAttachment(Join("arm_r_", s));
        break;
    case PartsSubType::Pants:
        for (const char* prefix : {"body_", "leg_l_", "leg_r_"}) ResetAttachment(Join(prefix, s));
        break;
    case PartsSubType::Glove:
        for (const char* prefix : {"arm_l_", "arm_r_"}) ResetAttachment(Join(prefix, s));
        break;
    case PartsSubType::Sock:
    case PartsSubType::Shoe:
        for (const char* prefix : {"leg_l_", "leg_r_"}) ResetAttachment(Join(prefix, s));
        break;
    case PartsSubType::Cloak:
        ResetAttachment(s);
        ResetAttachment(Join(s, "_front"));
        break;
    default:
        ResetAttachment(s);
        if (*sub == PartsSubType::Eye) {
            // Forget the eye too, so a later neutral expression does not bring it back.
            eyeResourcePath.clear();
            isEyeBlink = false;
            RefreshEyeBlinkAnimation();
        }
        break;
    }
    // Both records go together; a colour id left behind would still be written out by GetSaveData.
    partsIds.erase(*sub);
    colorIds.erase(*sub);
    isDirty = true;
}

// Shows just the two sleeves of a part that is already worn, without changing any record. Nothing
// happens when the sub type is not worn or its row is gone.
void Character::ShowPartsArms(PartsSubType partsSubType) {
    const auto worn = partsIds.find(partsSubType);
    if (worn == partsIds.end()) return;
    const PartsData* row = PartsData::Find(worn->second);
    if (!row) return;
    // Only a variation of this very part colours its sleeves: the sub type may still record the
    // variation of a part worn before it.
    const ColorVariationData* variation = nullptr;
    if (const auto c = colorIds.find(partsSubType); c != colorIds.end()) {
        variation = ColorVariationData::Find(c->second);
        if (variation && variation->PartTypeId() != row->TypeId()) variation = nullptr;
    }
    const AttachmentExtraData extra{partsSubType, variation, row->IsUseMultiply(), false};
    const std::string_view s = Parts::SlotName(partsSubType);
    SetAttachment(Join("arm_l_", s), Join(row->ResourcePath(), "_arm_l"), extra);
    SetAttachment(Join("arm_r_", s), Join(row->ResourcePath(), "_arm_r"), extra);
}

// Returns the id of the part taken off, or 0 when none of that type was worn. The record is erased
// even if the part's row no longer exists.
int Character::ResetFaceDeco(FaceDecoType faceDecoType) {
    const auto it = faceDecoIds.find(faceDecoType);
    if (it == faceDecoIds.end()) return 0;
    const int id = it->second;
    if (const PartsData* row = PartsData::Find(id)) ResetAttachment(row->SlotName());
    faceDecoIds.erase(it);
    isDirty = true;
    return id;
}

void Character::ResetAllFaceDeco() {
    // The slots are emptied first, since finding them needs the ids that are cleared afterwards.
    for (const auto& [type, id] : faceDecoIds) {
        if (const PartsData* row = PartsData::Find(id)) ResetAttachment(row->SlotName());
    }
    faceDecoIds.clear();
    isDirty = true;
}

// Returns 0 for "nothing worn", which works because 0 is not used as a part id.
int Character::GetPartsId(PartsSubType subType) const {
    const auto it = partsIds.find(subType);
    return it == partsIds.end() ? 0 : it->second;
}

int Character::GetColorId(PartsSubType subType) const {
    const auto it = colorIds.find(subType);
    return it == colorIds.end() ? 0 : it->second;
}

int Character::GetFaceDecoId(FaceDecoType faceDecoType) const {
    const auto it = faceDecoIds.find(faceDecoType);
    return it == faceDecoIds.end() ? 0 : it->second;
}

// Clears the records, the eye and every slot before dressing anew, so nothing of the old figure
// shows through. A set index of 0, or one without a row, gives the bare default; otherwise the set
// supplies skin, brows, hair, eyes and mouth.
void Character::Reset(int setIndex, bool isGrayScale) {
    sizeLevel = DefaultSizeLevel;
    // A reset figure looks the size it reports, so what the studio saves next is what it showed.
    UpdateSize();
    faceDecoIds.clear();
    partsIds.clear();
    colorIds.clear();
    eyeResourcePath.clear();
    isEyeBlink = false;
    RefreshEyeBlinkAnimation();
    if (skeleton) {
        // Removes the body skin along with the slots; SetSkinColor below puts the skin back.
        skeleton->SetSkin(nullptr);
        skeleton->ClearSlots();
    }
    // Stored directly, since no moustache is on now. SetParts applies it when one is put on.
    mustacheColor = kDefaultBrown;

    const BoutiqueSetData* set = setIndex != 0 ? BoutiqueSetData::Find(setIndex) : nullptr;
    if (setIndex != 0 && !set) {
        Log::Warning("Character::Reset: no boutique set " + std::to_string(setIndex) + "; using the bare default");
    }
    if (set) {
        // An unreadable skin colour keeps the previous one, but the body is still shown.
        SetSkinColor(set->SkinColorValue().value_or(skinColor), isGrayScale);
        // Colours are stored before the parts go on, because SetParts paints a new brow with the
        // stored brow colour.
        if (const auto brow = set->BrowColorValue()) SetBrowColor(*brow);
        if (set->HairColor1Value() && set->HairColor2Value()) SetHairColor(*set->HairColor1Value(), *set->HairColor2Value());
        if (set->EyeItemId() != 0) SetParts(set->EyeItemId(), set->EyeColorVariationId(), isGrayScale);
        if (set->BrowItemId() != 0) SetParts(set->BrowItemId(), 0, isGrayScale);
        if (set->MouthItemId() != 0) SetParts(set->MouthItemId(), 0, isGrayScale);
    } else {
        SetSkinColor(ColorPreset::SkinColorPalette[7], false);
        SetBrowColor(kDefaultBrown);
        SetHairColor(kDefaultBrown, kDefaultHairB);
    }
    // Must come last, as the setters above mark the figure as changed.
    isDirty = false;
}

// ---------------------------------------------------------------------------------------------
// Colours

void Character::SetSkinColor(const Color& color, bool isGrayScale) {
    // Stored even without a skeleton, so GetSaveData still reports it.
    skinColor = color;
    if (skeleton) {
        if (const Skin* skin = skeleton->Data().FindSkin(kBodySkin)) {
            skeleton->SetSkin(skin);
            // Every slot of the body skin gets its own tinted material, so the whole bare body
            // changes colour together. A region without a sprite gets a material with no texture.
            for (const Skin::Entry& entry : skin->Entries()) {
                CharacterMaterial m(CharacterMaterial::GrayScalable);
                const Sprite* sprite = skeletonRenderer->FindSprite(entry.attachment.region);
                m.SetMainTexture(sprite ? sprite->texture : nullptr);
                m.SetColor("_Color", skinColor);
                m.SetFloat("_GrayScale", isGrayScale ? 1.0f : 0.0f);
                skeletonRenderer->SetOverrideMaterial(entry.slotIndex, std::move(m));
            }
        } else {
            Log::WarningOnce("Character: the skeleton has no skin \"character\" for the bare body");
        }
    }
    isDirty = true;
}

// The colour is kept even when no brow material exists yet, and SetParts paints it on later. The
// moustache and hair setters work the same way.
void Character::SetBrowColor(const Color& color) {
    browColor = color;
    if (CharacterMaterial* m = SlotMaterial("brow")) m->SetColor("_Color1", color);
    isDirty = true;
}

void Character::SetMustacheColor(const Color& color) {
    mustacheColor = color;
    if (CharacterMaterial* m = SlotMaterial("mustache")) m->SetColor("_Color1", color);
    isDirty = true;
}

void Character::SetHairColor(const Color& colorA, const Color& colorB) {
    hairColorA = colorA;
    hairColorB = colorB;
    // Front and back hair are separate slots but share both colours: A goes to the first channel
    // and B to the second.
    for (const char* slot : {"hair_front", "hair_back"}) {
        if (CharacterMaterial* m = SlotMaterial(slot)) {
            m->SetColor("_Color1", colorA);
            m->SetColor("_Color2", colorB);
        }
    }
    isDirty = true;
}

// ---------------------------------------------------------------------------------------------
// Animation, expression, size

void Character::Update(float /*dt*/) {
    // Acts only for an idling figure, and leaves a running body animation alone until it has
    // finished. One-shot equip or result animations thus play out before the idle or the held pose
    // returns.
    if (!isIdleAnimation || !skeletonAnimation) return;
    AnimationState& state = skeletonAnimation->State();
    const TrackEntry* current = state.GetCurrent(BodyTrack);
    if (current && !current->IsComplete()) return;
    if (isStanding && heldPose) {
        // A held pose stays; after a reaction the figure takes its pose again.
        if (current && !current->IsEmpty() && &current->GetAnimation() == heldPose) return;
        if (TrackEntry* entry = state.SetAnimation(BodyTrack, *heldPose, false)) entry->SetMixDuration(0.2f);
        return;
    }
    // The rate is a percentage: with 30, a draw of 12 plays the alternative idle and 55 the normal
    // one. With 0 the normal idle is always chosen.
    const int r = Random::MotionRange(0, 100);
    state.SetAnimation(BodyTrack, r < idleAlternativeRate ? AlternativeIdleAnimation : IdleAnimation, false);
}

// Blinking needs both an idling figure and a worn eye that can blink; otherwise the track is
// emptied at once. Call this after changing either flag, since it reads them as they stand.
void Character::RefreshEyeBlinkAnimation() {
    if (!skeletonAnimation) return;
    if (isIdleAnimation && isEyeBlink) skeletonAnimation->State().SetAnimation(BlinkTrack, BlinkAnimation, true);
    else skeletonAnimation->State().SetEmptyAnimation(BlinkTrack, 0);
}

// Builds the breathing for a pose once and caches it under the pose's address. The map owns the
// animation, so the returned pointer must not be deleted. Without an idle animation the result is
// null and the next call tries again.
const Animation* Character::BreathOver(const Animation& pose) {
    auto& slot = breaths[&pose];
    if (slot) return slot.get();
    const Animation* idle = skeletonAnimation->Assets()->skeleton->FindAnimation(IdleAnimation);
    if (!idle) return nullptr;
    // The idle's motion on every bone and property the pose leaves alone; the pose keeps the rest.
    auto keyedByPose = [&pose](const BoneTimeline& t) {
        // Both bone and property must match. If the pose keys an arm's rotation, the idle may
        // still move that arm's position.
        for (const BoneTimeline& p : pose.BoneTimelines())
            if (p.bone == t.bone && p.property == t.property) return true;
        return false;
    };
    slot = std::make_unique<Animation>(Animation::BoneSubset(
        *idle, std::string(IdleAnimation) + " over " + pose.Name(), [&](const BoneTimeline& t) { return !keyedByPose(t); }));
    return slot.get();
}

// Brings the breath track in line with the standing flag and the held pose, so it has to run after
// either changes.
void Character::RefreshBreath() {
    if (!skeletonAnimation) return;
    AnimationState& state = skeletonAnimation->State();
    const Animation* breath = isStanding && heldPose ? BreathOver(*heldPose) : nullptr;
    // When the pose keys everything the idle would move, there is nothing left to breathe with. A
    // breath already running is faded out over 0.2 seconds.
    if (!breath || breath->BoneTimelines().empty()) {
        if (state.GetCurrent(BreathTrack)) state.SetEmptyAnimation(BreathTrack, 0.2f);
        return;
    }
    const TrackEntry* current = state.GetCurrent(BreathTrack);
    // The right breath is already looping; starting it again would make it jump back to its
    // beginning.
    if (current && !current->IsEmpty() && &current->GetAnimation() == breath) return;
    if (TrackEntry* entry = state.SetAnimation(BreathTrack, *breath, true)) entry->SetMixDuration(0.2f);
}

// Sets the flags and the blinking only. Update starts the body animation once the body track is
// free.
void Character::PlayIdleAnimation(int alternativeRate) {
    isIdleAnimation = true;
    idleAlternativeRate = alternativeRate;
    RefreshEyeBlinkAnimation();
}

void Character::StandInScene() {
    // Read first, because a figure that already idles must keep its own alternative rate and not
    // have it set to 0.
    const bool wasIdling = isIdleAnimation;
    isStanding = true;
    if (!wasIdling) PlayIdleAnimation(0);
    // A pose given before the figure stood is the one it keeps.
    if (skeletonAnimation && !heldPose) {
        if (const TrackEntry* current = skeletonAnimation->State().GetCurrent(BodyTrack); current && !current->IsEmpty()) {
            const Animation* a = &current->GetAnimation();
            // The track knows its animation but not the pose it came from, so the pose is
            // recognised by name. An animation that PoseData does not list, such as a reaction, is
            // not held.
            for (const PoseData& pose : PoseData::All())
                if (pose.AnimationName() == a->Name()) heldPose = a;
        }
    }
    RefreshBreath();
}

// Picks one of two reactions at random and plays it once. On an idling figure, Update takes over
// when it ends.
void Character::PlayEquipAnimation() {
    if (!skeletonAnimation) return;
    skeletonAnimation->State().SetAnimation(BodyTrack, Random::MotionRange(0, 2) == 0 ? EquipAnimationA : EquipAnimationB, false);
}

void Character::PlayResultAnimation(bool isClear) {
    if (!skeletonAnimation) return;
    skeletonAnimation->State().SetAnimation(BodyTrack, isClear ? ClearAnimation : FailAnimation, false);
}

void Character::SetPose(int typeId, float mixDuration) {
    if (!skeletonAnimation) return;
    // Type 0 drops the pose and empties all tracks at once, blinking and breathing included, which
    // is why a standing figure needs its blink started again.
    if (typeId == 0) {
        skeletonAnimation->State().SetEmptyAnimations(0);
        heldPose = nullptr;
        // A figure standing in a scene goes back to its idle and keeps its eyes alive.
        if (isStanding) RefreshEyeBlinkAnimation();
        return;
    }
    const PoseData* row = PoseData::Find(typeId);
    if (!row) return;
    if (TrackEntry* entry = skeletonAnimation->State().SetAnimation(BodyTrack, row->AnimationName(), false)) {
        entry->SetMixDuration(mixDuration);
        // Must be set before RefreshBreath, which derives the breathing from it. Update also
        // returns to this pose after a reaction.
        heldPose = &entry->GetAnimation();
        RefreshBreath();
    }
}

// Puts an expression's own mouth or brow in the slot and returns false if the skeleton has no such
// image. The worn ids stay unchanged, which lets ShowWornPiece restore the real part later. The
// skeleton must exist; SetExpression checks that.
bool Character::ShowExpressionPiece(PartsSubType partsSubType, const std::string& attachmentName) {
    const std::string_view slot = Parts::SlotName(partsSubType);
    if (!skeleton->GetAttachment(slot, attachmentName)) return false;
    SetAttachment(slot, attachmentName, AttachmentExtraData{partsSubType, nullptr, false, false});
    // The new material lacks the character's brow colour, so it is painted on again.
    if (partsSubType == PartsSubType::Brow) SetBrowColor(browColor);
    return true;
}

// Rebuilds a mouth or brow from the worn records after an expression had replaced it. When nothing
// is worn there, the slot is emptied so that the expression's piece does not remain.
void Character::ShowWornPiece(PartsSubType partsSubType) {
    const std::string_view slot = Parts::SlotName(partsSubType);
    const PartsData* row = PartsData::Find(GetPartsId(partsSubType));
    if (!row) {
        ResetAttachment(slot);
        return;
    }
    const ColorVariationData* variation = nullptr;
    if (const auto c = colorIds.find(partsSubType); c != colorIds.end()) variation = ColorVariationData::Find(c->second);
    SetAttachment(slot, row->ResourcePath(), AttachmentExtraData{partsSubType, variation, row->IsUseMultiply(), false});
    if (partsSubType == PartsSubType::Brow) SetBrowColor(browColor);
}

// Type 0 restores the neutral face; any other type shows the expression image in place of the eye.
// The two hides flags remember which worn pieces are covered, so only those are rebuilt.
void Character::SetExpression(int typeId) {
    if (!skeleton) return;
    if (typeId == 0) {
        if (eyeResourcePath.empty() || !skeleton->GetAttachment("eye", eyeResourcePath)) {
            skeleton->SetAttachment("eye", std::nullopt);
        } else {
            // Goes straight to the skeleton, not through this class's SetAttachment, so the eye
            // slot keeps the material and colours it had.
            skeleton->SetAttachment("eye", std::string_view(eyeResourcePath));
        }
        skeleton->SetAttachment("expression", std::nullopt);
        // The neutral face gives back the mouth and brows the expression took.
        if (expressionHidesMouth) ShowWornPiece(PartsSubType::Mouth);
        if (expressionHidesBrow) ShowWornPiece(PartsSubType::Brow);
        expressionHidesMouth = expressionHidesBrow = false;
        return;
    }
    const ExpressionData* row = ExpressionData::Find(typeId);
    if (!row) return;
    // A missing expression image would leave the face without eyes: keep the face as it is.
    if (!skeleton->SetAttachment("expression", std::string_view(row->ResourcePath()))) return;
    // The eye is hidden only after the expression image is known to be in place.
    skeleton->SetAttachment("eye", std::nullopt);
    // A face reads by its mouth and brows as much as by its eyes: an expression brings its own.
    const std::string& r = row->ResourcePath();
    // For a path "smile" the mouth piece is "smile_mouth". If it exists, it covers the worn mouth.
    // If not, a mouth left by the previous expression is swapped for the worn one, and a mouth
    // that was never covered is left alone.
    auto piece = [&](PartsSubType sub, const char* suffix, bool& hidden) {
        if (ShowExpressionPiece(sub, r + suffix)) {
            hidden = true;
        } else if (hidden) {  // the previous expression's piece goes; this one keeps the worn one
            ShowWornPiece(sub);
            hidden = false;
        }
    };
    piece(PartsSubType::Mouth, "_mouth", expressionHidesMouth);
    piece(PartsSubType::Brow, "_brow", expressionHidesBrow);
}

void Character::UpdateSize() {
    // The range test must come before the lookup, because the level indexes a table of five: level
    // 3 reads entry 2. A level outside the range leaves the bone scales as they were.
    if (!skeleton || sizeLevel < GameConst::CharacterMinSizeLevel || sizeLevel > GameConst::CharacterMaxSizeLevel) return;
    const SizeScales& s = kSizeScales[static_cast<size_t>(sizeLevel - 1)];
    skeleton->SetBoneScale("root", s.root, s.root);
    skeleton->SetBoneScale("head_scale", s.head, s.head);
}

void Character::SetSizeLevel(int level) {
    sizeLevel = level;
    UpdateSize();
}

void Character::SizeUp() { SetSizeLevel(sizeLevel + 1); }
void Character::SizeDown() { SetSizeLevel(sizeLevel - 1); }

// Negates the current scale, so a second call turns the figure back.
void Character::Flip() {
    if (skeleton) skeleton->scaleX = -skeleton->scaleX;
}

// ---------------------------------------------------------------------------------------------
// Save and load

SaveData::Character Character::GetSaveData() const {
    // Collects the look without slot number or thumbnail, which Save adds.
    SaveData::Character record;
    record.name = characterName;
    record.description = description;
    record.browColor = browColor;
    record.hairColorA = hairColorA;
    record.hairColorB = hairColorB;
    record.mustacheColor = mustacheColor;
    record.skinColor = skinColor;
    // Clothes and decorations share one flat list. Their kinds need not be stored, since SetParts
    // reads them from PartsData on loading.
    for (const auto& [sub, id] : partsIds) record.partIds.push_back(id);
    for (const auto& [type, id] : faceDecoIds) record.partIds.push_back(id);
    for (const auto& [sub, id] : colorIds) record.colorIds.push_back(id);
    return record;
}

Image Character::TextureToTexture2D(const Texture& texture) {
    std::optional<Image> image = texture.ReadPixels();
    if (!image) {
        Log::Error("Character: the picture for the thumbnail could not be read back");
        // A failed read gives a new image of the same size, so the character itself can still be
        // saved.
        return Image(texture.Width(), texture.Height());
    }
    return std::move(*image);
}

SaveData::Character Character::Save(int slotId, const Texture& texture) { return Save(slotId, TextureToTexture2D(texture)); }

// Writes the current look to a slot and returns the record. When there is no store or it refuses,
// the error is logged and the record is returned as built, with name and description unchanged.
SaveData::Character Character::Save(int slotId, const Image& thumbnail) {
    isDirty = false;
    SaveData::Character record = GetSaveData();
    record.slotId = slotId;
    record.thumbnail = thumbnail.EncodePng();
    SaveData* store = SaveData::Instance();
    const std::shared_ptr<const SaveData::Character> stored = store ? store->SaveCharacterSlot(record) : nullptr;
    if (!stored) {
        Log::Error("Character::Save: slot " + std::to_string(slotId) + " could not be stored");
        return record;
    }
    // The store may hand back a name or description that differs from the one sent, so the figure
    // takes over what was really kept.
    characterName = stored->name;
    description = stored->description;
    return *stored;
}

// Starts from a bare figure so that nothing worn before survives, then puts on the saved parts and
// applies the saved colours.
void Character::Load(const SaveData::Character& saveData) {
    Reset(0, false);
    for (const int id : saveData.partIds) {
        if (!PartsData::Find(id)) continue;  // parts removed from the game since
        int colorId = 0;
        // The colour list is not aligned with the part list, so each part searches it for a
        // variation made for that part. Without a match the id stays 0 and the part goes on
        // without a variation.
        for (const int c : saveData.colorIds) {
            const ColorVariationData* v = ColorVariationData::Find(c);
            if (v && v->PartTypeId() == id) {
                colorId = c;
                break;
            }
        }
        SetParts(id, colorId, false);
    }
    // Reset had put back default colours and SetParts used them for the new materials; these calls
    // repaint those materials with the saved ones.
    SetBrowColor(saveData.browColor);
    SetMustacheColor(saveData.mustacheColor);
    SetHairColor(saveData.hairColorA, saveData.hairColorB);
    SetSkinColor(saveData.skinColor, false);
    characterName = saveData.name;
    description = saveData.description;
    // Has to come last, since every call above that changes a part or colour sets the flag.
    isDirty = false;
}

}  // namespace pelloria
