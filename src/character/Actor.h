#pragma once
// A character with a fixed role in the story: the heroine or one of the NPCs. Dresses, colours and
// sizes its Character from the NPC tables, then gives the episode scripts their vocabulary: pose,
// facial expression, costume change, flip, move and talking.
#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "data/Enums.h"
#include "platform/scene/Component.h"

namespace pelloria {

class Character;
class Element;
class NpcFacialData;
class Tween;

class Actor : public Component {
public:
    float PoseMixDuration() const { return poseMixDuration; }

    // Which role this actor plays (set in the episode asset: "actorType" by name or number).
    NpcType actorType = NpcType::None;
    // The speech bubble shown while the actor talks; may be absent (bound from "textBubble").
    Element* textBubble = nullptr;

    // Dresses the character for the role; in quest mode only its face decoration and hair.
    void Initialize(float poseMixDuration, bool isQuestMode);
    // Puts on a costume row's part in the part's own default colouring.
    void EquipCostume(int typeId);
    void UnequipCostume(PartsSubType partsSubType);
    // The first pose after Initialize is taken at once; later ones blend over `blendTime`, or over
    // PoseMixDuration() when it is negative.
    void SetPose(int typeId, float blendTime);
    // The role's facial expression `index`: brows, eyes, mouth and the decorations it adds (which
    // the next expression takes away again). Returns the row used, or null when there is none.
    const NpcFacialData* SetFacial(int index);
    // Mirrors the character and the bubble (its x position and x scale).
    void Flip();
    // Moves the actor by `distance` from where it stands over `moveTime` seconds.
    std::shared_ptr<Tween> Move(glm::vec2 distance, float moveTime);
    void Talking(bool isTalking);

    Character* GetCharacter() const { return character; }
    bool IsFirst() const { return isFirst; }
    int OriginalFaceDecoId() const { return originalFaceDecoId; }

    void OnCreated() override;
    void BindFields(TemplateBinder& binder) override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "Actor"; }

private:
    Character* FindCharacter();
    void Wear(int partId, int colorVariationId);

    float poseMixDuration = 0;
    Character* character = nullptr;
    FaceDecoType addFaceDecoType1 = FaceDecoType::None;
    FaceDecoType addFaceDecoType2 = FaceDecoType::None;
    bool isFirst = true;
    int originalFaceDecoId = 0;
};

}  // namespace pelloria
