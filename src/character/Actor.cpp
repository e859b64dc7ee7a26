/*
 * Turns a role number into a dressed, posed and talking figure by looking up the NPC tables and
 * passing the results to the Character on the same element. Initialize comes first: it applies
 * skin, hair, size and default costumes, and remembers the role's own face decoration. SetFacial
 * relies on that memory to rebuild the face for every expression, while SetPose relies on the
 * blend time stored there. Methods that need the Character fetch it through FindCharacter and do
 * nothing to the figure when it is absent.
 */
#include "character/Actor.h"

#include <nlohmann/json.hpp>

#include "character/Character.h"
#include "data/GameConst.h"
#include "data/NpcBaseData.h"
#include "data/NpcCostumeData.h"
#include "data/NpcFacialData.h"
#include "data/PartsData.h"
#include "platform/core/Log.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/tween/Tween.h"

namespace pelloria {

void Actor::OnCreated() { character = GetElement().Find<Character>(); }

// Looks again when OnCreated found nothing, so a Character added to the element later is still
// picked up. Callers must handle null.
Character* Actor::FindCharacter() {
    if (!character) character = GetElement().Find<Character>();
    if (!character) Log::WarningOnce("Actor on \"" + GetElement().Name() + "\": the element has no Character");
    return character;
}

void Actor::BindFields(TemplateBinder& binder) { binder.Optional("textBubble", textBubble); }

// Without the property the current role stays. A name or a whole number is converted; an unknown
// value or another JSON type leaves the role unchanged and logs a warning.
void Actor::Configure(const nlohmann::json& props) {
    const auto it = props.find("actorType");
    if (it == props.end()) return;
    std::optional<NpcType> type;
    if (it->is_string()) type = ParseEnum<NpcType>(it->get<std::string>());
    else if (it->is_number_integer()) type = EnumFromValue<NpcType>(it->get<int>());
    if (type) actorType = *type;
    else Log::Warning("Actor on \"" + GetElement().Name() + "\": actorType " + it->dump() + " is no NpcType");
}

// Part id 0 in the tables means "nothing here". The character is not tested, so callers must have
// had a non-null result from FindCharacter.
void Actor::Wear(int partId, int colorVariationId) {
    if (partId != 0) character->SetParts(partId, colorVariationId, false);
}

void Actor::Initialize(float mixDuration, bool isQuestMode) {
    // Set before the character lookup, so the next pose is taken at once even after a second
    // Initialize.
    isFirst = true;
    poseMixDuration = mixDuration;
    if (!FindCharacter()) return;
    if (const NpcBaseData* base = NpcBaseData::Find(static_cast<int>(actorType))) {
        if (const auto skin = base->SkinColorValue()) character->SetSkinColor(*skin, false);
        // Hair colour is applied as a pair; a row with just one of the two keeps the present hair.
        if (base->HairColorAValue() && base->HairColorBValue()) {
            character->SetHairColor(*base->HairColorAValue(), *base->HairColorBValue());
        }
        character->SetSizeLevel(base->SizeLevel());
        if (textBubble) textBubble->SetPositionInParent({base->TextBubblePositionX(), base->TextBubblePositionY()});
    } else {
        Log::Warning("Actor: no NpcBaseData row for " + std::string(EnumName(actorType)));
    }
    for (const NpcCostumeData& costume : NpcCostumeData::All()) {
        if (costume.NpcType() != actorType || !costume.DefaultEquip()) continue;
        const PartsData* part = PartsData::Find(costume.PartsId());
        if (!part) {
            Log::Warning("Actor: costume " + std::to_string(costume.TypeId()) + " names no part");
            continue;
        }
        const PartsSubType sub = part->PartsSubType();
        // Kept for SetFacial, which puts this decoration back after an expression. If the role has
        // several default decorations, the last one in table order is remembered.
        if (sub == PartsSubType::Deco) originalFaceDecoId = costume.PartsId();
        // The quest character takes the role's face and hair, none of its clothes.
        if (isQuestMode && sub != PartsSubType::Deco && sub != PartsSubType::HairFront && sub != PartsSubType::HairBack) {
            continue;
        }
        // A part's default colouring has the part's own id plus a fixed offset, so no separate
        // column is needed.
        Wear(costume.PartsId(), costume.PartsId() + GameConst::ColorVariationIdOffset);
    }
    // On stage the role breathes and blinks through its poses; the quest's borrowed actor only
    // lends a face and leaves the editor's figure to the editor.
    if (!isQuestMode) character->StandInScene();
}

void Actor::EquipCostume(int typeId) {
    const NpcCostumeData* costume = NpcCostumeData::Find(typeId);
    if (!costume) {
        Log::Warning("Actor::EquipCostume: no costume " + std::to_string(typeId));
        return;
    }
    if (FindCharacter()) Wear(costume->PartsId(), costume->PartsId() + GameConst::ColorVariationIdOffset);
}

void Actor::UnequipCostume(PartsSubType partsSubType) {
    if (FindCharacter()) character->ResetParts(static_cast<int>(partsSubType));
}

void Actor::SetPose(int typeId, float blendTime) {
    if (!FindCharacter()) return;
    // A blend needs an earlier pose to start from, so the first one ignores blendTime.
    if (isFirst) {
        isFirst = false;
        character->SetPose(typeId, 0);
        return;
    }
    // A blendTime of 0 switches at once, while -1 takes the duration given to Initialize.
    character->SetPose(typeId, blendTime < 0 ? poseMixDuration : blendTime);
}

const NpcFacialData* Actor::SetFacial(int index) {
    // Every role owns a block of 100 ids: role value 3 with index 5 gives row 305. An index of 100
    // or more would reach into the next role's block.
    const int id = index + static_cast<int>(actorType) * 100;
    const NpcFacialData* row = NpcFacialData::Find(id);
    if (!row) {
        Log::Warning("Actor::SetFacial: no NpcFacialData row " + std::to_string(id));
        return nullptr;
    }
    // The row is still returned without a Character, so the caller can use its other data.
    if (!FindCharacter()) return row;
    Wear(row->BrowTypeId(), 0);
    Wear(row->EyeTypeId(), row->EyeColorVariationId());
    Wear(row->MouthTypeId(), 0);
    // The last expression's decorations must go before new ones come, or they would pile up from
    // one expression to the next.
    for (FaceDecoType* added : {&addFaceDecoType1, &addFaceDecoType2}) {
        if (*added != FaceDecoType::None) {
            character->ResetFaceDeco(*added);
            *added = FaceDecoType::None;
        }
    }
    // An added decoration of the same type takes the original's place, and removing it leaves that
    // type empty. The role's own decoration is therefore worn again before this row's additions.
    if (originalFaceDecoId != 0) Wear(originalFaceDecoId, 0);
    // Pairs each added part with the field that remembers its type for removal at the next
    // expression.
    const std::pair<int, FaceDecoType*> additions[] = {{row->AddPartsTypeId1(), &addFaceDecoType1},
                                                       {row->AddPartsTypeId2(), &addFaceDecoType2}};
    for (const auto& [partId, remember] : additions) {
        if (partId == 0) continue;
        const PartsData* part = PartsData::Find(partId);
        if (!part) {
            Log::Warning("Actor::SetFacial: row " + std::to_string(id) + " adds part " + std::to_string(partId) +
                         ", which does not exist");
            continue;
        }
        Wear(partId, 0);
        *remember = part->FaceDecoType();
    }
    return row;
}

// A bubble at x = 30 with scale 1 goes to x = -30 with scale -1; a second flip restores both.
void Actor::Flip() {
    if (FindCharacter()) character->Flip();
    if (textBubble) {
        const glm::vec2 p = textBubble->PositionInParent();
        textBubble->SetPositionInParent({-p.x, p.y});
        textBubble->localScale.x = -textBubble->localScale.x;
    }
}

std::shared_ptr<Tween> Actor::Move(glm::vec2 distance, float moveTime) {
    Element* self = &GetElement();
    // The target is fixed now, from the position at the time of the call.
    const glm::vec2 end = self->PositionInParent() + distance;
    auto tween = Tween::To<glm::vec2>([self] { return self->PositionInParent(); },
                                      [self](glm::vec2 p) { self->SetPositionInParent(p); }, end, moveTime);
    // The callbacks hold a raw pointer to the element, so the tween is linked to the element's
    // life.
    tween->SetLink(self->LifeToken());
    return tween;
}

void Actor::Talking(bool isTalking) {
    if (textBubble) textBubble->SetActive(isTalking);
}

}  // namespace pelloria
