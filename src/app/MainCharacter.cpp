#include "app/MainCharacter.h"

#include "app/AssetLoader.h"
#include "character/CharacterAssets.h"
#include "character/Character.h"
#include "character/SkeletonAnimation.h"
#include "data/NpcFacialData.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "save/SaveData.h"
#include "character/Actor.h"

namespace pelloria {

Character* MainCharacter::Mount(Element& figure) {
    if (auto* c = figure.Find<Character>()) return c;
    auto assets = CharacterAssets::Shared();
    if (!assets) {
        Log::Error("MainCharacter: the character rig is not available; the main screen shows no figure");
        return nullptr;
    }
    figure.AddComponent<SkeletonAnimation>(assets);
    Character& character = figure.AddComponent<Character>();
    // The player's figure on the main screen idles and blinks from the moment it is made.
    character.StandInScene();
    return &character;
}

namespace {
constexpr int kFirstCharacterSlot = 2;
}  // namespace

std::optional<int> MainCharacter::AdoptableSlot(const SaveData& save) {
    const auto& slots = save.CharacterSlots();
    if (static_cast<int>(slots.size()) > kFirstCharacterSlot && slots[kFirstCharacterSlot]) return kFirstCharacterSlot;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (slots[i]) return static_cast<int>(i);
    return std::nullopt;
}

std::optional<int> MainCharacter::FirstCharacterSlot(const SaveData& save) {
    const auto& slots = save.CharacterSlots();
    if (static_cast<int>(slots.size()) > kFirstCharacterSlot && !slots[kFirstCharacterSlot]) return kFirstCharacterSlot;
    for (std::size_t i = 0; i < slots.size(); ++i)
        if (!slots[i]) return static_cast<int>(i);
    return std::nullopt;
}

bool MainCharacter::LoadFromSave(Element& figure) {
    SaveData* save = SaveData::Instance();
    if (!save) return false;
    std::shared_ptr<const SaveData::Character> record = save->GetMainCharacter();
    if (!record) {
        // The main slot's number or its record was lost; the characters in the slots were not.
        const std::optional<int> adopted = AdoptableSlot(*save);
        if (!adopted) return false;
        Log::Warning("MainCharacter: main character slot " + std::to_string(save->MainCharacterSlotId()) +
                     " holds no character; the character in slot " + std::to_string(*adopted) +
                     " becomes the main character");
        save->SetMainCharacter(*adopted);
        record = save->GetMainCharacter();
        if (!record) return false;
    }
    Character* c = Mount(figure);
    if (!c) return true;  // nothing to show, but the record exists: never build a second one
    c->Load(*record);
    return true;
}

std::optional<Image> MainCharacter::DefaultThumbnail() {
    AssetLoader* loader = AssetLoader::HasInstance() ? AssetLoader::Instance() : nullptr;
    const Sprite* sprite = loader ? loader->GetUISprite("DefalutMainCharacterThumbnail") : nullptr;
    if (!sprite || !sprite->texture) return std::nullopt;
    auto page = sprite->texture->ReadPixels();
    if (!page) return std::nullopt;
    Image out(sprite->width, sprite->height);
    for (int y = 0; y < sprite->height; ++y)
        for (int x = 0; x < sprite->width; ++x) out.Set(x, y, page->At(sprite->x + x, sprite->y + y));
    return out;
}

void MainCharacter::CreateFirstCharacter(Element& figure) {
    SaveData* save = SaveData::Instance();
    Character* c = Mount(figure);
    if (!c) return;
    Actor& actor = figure.AddComponent<Actor>();
    actor.actorType = NpcType::Player;
    actor.Initialize(0.2f, false);
    const NpcFacialData* facial = actor.SetFacial(1);
    // Without a store (it could not be opened; the player has been told) she is shown, not saved.
    if (!save) {
        figure.RemoveComponent(&actor);
        return;
    }
    const std::optional<int> slot = FirstCharacterSlot(*save);
    if (!slot) {
        // Every slot holds a character, so one is adopted instead; nothing is ever overwritten.
        figure.RemoveComponent(&actor);
        Log::Warning("MainCharacter: no empty character slot for a first character");
        return;
    }
    // The face parts, the record and the main slot land together or not at all.
    SaveData::Change change = save->BeginChange();
    if (facial) {
        // Granted once: a face part the player already owns is not counted a second time (a
        // second copy would be an extra one that dyeing could spend).
        for (const int id : {facial->BrowTypeId(), facial->EyeTypeId(), facial->MouthTypeId()})
            if (!save->PurchasedItems().contains(id)) save->PurchaseItem(id, false);
    }
    figure.RemoveComponent(&actor);
    auto thumbnail = DefaultThumbnail();
    if (!thumbnail) {
        Log::Warning("MainCharacter: no \"DefalutMainCharacterThumbnail\" picture; the first slot gets a blank one");
        thumbnail = Image(256, 256, Rgba8{255, 240, 246, 255});
    }
    const SaveData::Character record = c->Save(*slot, *thumbnail);
    save->SetMainCharacter(record.slotId);
}

}  // namespace pelloria
