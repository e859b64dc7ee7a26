#include "app/MainCharacter.h"

#include "app/AssetLoader.h"
#include "app/StartScene.h"
#include "character/CharacterAssets.h"
#include "character/Character.h"
#include "character/ColorVariationManager.h"
#include "character/SkeletonAnimation.h"
#include "data/NpcFacialData.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureAtlas.h"
#include "save/SaveData.h"
#include "story/Actor.h"

namespace pelloria {

void MainCharacter::Install() {
    MainScene::loadMainCharacter = LoadFromSave;
    MainScene::createFirstCharacter = CreateFirstCharacter;
    AssetLoader::buildColorVariationIndex = [] { ColorVariationManager::Instance().Initialize(); };
    // The rig's atlas comes through the loader, whose workers decoded its pages during the title.
    CharacterAssets::atlasSource = [](const std::string& name) -> std::shared_ptr<const TextureAtlas> {
        AssetLoader* loader = AssetLoader::Instance();
        if (!loader) return nullptr;
        std::shared_ptr<const TextureAtlas> found = loader->GetAsset<TextureAtlas>(name);
        if (!found) loader->RequestLateBindingAtlas(name, [&](std::shared_ptr<TextureAtlas> a) { found = a; });
        return found;
    };
}

Character* MainCharacter::Mount(Element& figure) {
    if (auto* c = figure.Find<Character>()) return c;
    auto assets = CharacterAssets::Shared();
    if (!assets) {
        Log::Error("MainCharacter: the character rig is not available; the main screen shows no figure");
        return nullptr;
    }
    figure.AddComponent<SkeletonAnimation>(assets);
    return &figure.AddComponent<Character>();
}

bool MainCharacter::LoadFromSave(Element& figure) {
    SaveData* save = SaveData::Instance();
    if (!save) return false;
    const std::shared_ptr<const SaveData::Character> record = save->GetMainCharacter();
    if (!record) return false;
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
    if (facial) {
        save->PurchaseItem(facial->BrowTypeId(), false);
        save->PurchaseItem(facial->EyeTypeId(), false);
        save->PurchaseItem(facial->MouthTypeId(), false);
    }
    figure.RemoveComponent(&actor);
    auto thumbnail = DefaultThumbnail();
    if (!thumbnail) {
        Log::Warning("MainCharacter: no \"DefalutMainCharacterThumbnail\" picture; the first slot gets a blank one");
        thumbnail = Image(256, 256, Rgba8{255, 240, 246, 255});
    }
    const SaveData::Character record = c->Save(2, *thumbnail);
    save->SetMainCharacter(record.slotId);
}

}  // namespace pelloria
