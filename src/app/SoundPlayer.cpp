/*
 * Plays a sound effect from the source its type selects, unless the sound option is off.
 */
#include "app/SoundPlayer.h"

#include "platform/assets/AssetCatalog.h"
#include "save/SaveData.h"

namespace pelloria {

bool IsSoundOn() {
    SaveData* s = SaveData::Instance();
    // Without a save store, sound counts as on.
    return !s || s->option.sound;
}

void SoundPlayer::OnCreated() {
    Singleton<SoundPlayer>::OnCreated();
    for (auto& s : soundSources) s = std::make_unique<AudioSource>();
    if (const CatalogEntry* e = AssetCatalog::Instance().Find("click"))
        soundSources[0]->SetClipPath(AssetCatalog::Instance().PathOf(*e));
}

void SoundPlayer::PlaySound(SoundSourceType soundType) {
    if (!IsSoundOn()) return;
    // The enum value is the array index, so a new type needs a larger array.
    playingSource = soundSources[static_cast<std::size_t>(soundType)].get();
    playingSource->Play();
}

}  // namespace pelloria
