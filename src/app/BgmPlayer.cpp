#include "app/BgmPlayer.h"

#include "app/SoundPlayer.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

namespace pelloria {
namespace {
const char* kTrackAddress[BgmPlayer::kTrackCount] = {"bgm_main",       "bgm_boutique",   "bgm_episode_01",
                                                      "bgm_episode_02", "bgm_episode_03", "bgm_momtheme"};
}

void BgmPlayer::OnCreated() {
    for (std::size_t i = 0; i < kTrackCount; ++i) {
        bgmSources[i] = std::make_unique<AudioSource>();
        bgmSources[i]->loop = true;
        bgmSources[i]->stream = true;
        if (const CatalogEntry* e = AssetCatalog::Instance().Find(kTrackAddress[i]))
            bgmSources[i]->SetClipPath(AssetCatalog::Instance().PathOf(*e));
    }
}

void BgmPlayer::OnDestroy() {
    if (sequence_) sequence_->Kill();
}

void BgmPlayer::ChangeBgm(BgmSourceType bgmType, float prevFadeOutTime, float currFadeInTime) {
    AudioSource* next = bgmSources[static_cast<std::size_t>(bgmType)].get();
    if (!IsSoundOn()) {
        playingSource = next;
        return;
    }
    if (sequence_) sequence_->Kill();
    auto seq = Sequence::Create();
    if (AudioSource* prev = playingSource) {
        auto fadeOut = Tween::To<float>([prev] { return prev->Volume(); }, [prev](float v) { prev->SetVolume(v); }, 0.0f,
                                        prevFadeOutTime);
        fadeOut->OnComplete([prev] { prev->Stop(); });
        seq->Append(fadeOut);
    }
    // From silence: the track is started (at volume 0) when this fade begins.
    auto fadeIn = Tween::FromTo<float>([next](float v) { next->SetVolume(v); }, 0.0f, 1.0f, currFadeInTime);
    fadeIn->OnStart([this, next] {
        playingSource = next;
        next->Play();
        next->SetVolume(0.0f);
    });
    seq->Append(fadeIn);
    seq->SetLink(LifeToken());
    sequence_ = seq;
}

void BgmPlayer::Pause() {
    if (playingSource) playingSource->Pause();
}

void BgmPlayer::UnPause() {
    if (!playingSource) return;
    if (playingSource->IsPlaying()) {
        playingSource->UnPause();
        return;
    }
    // The track was stopped, maybe by the end of a fade that left it silent: it starts again at
    // full volume, or the music would come back without a sound.
    playingSource->SetVolume(1.0f);
    playingSource->Play();
}

}  // namespace pelloria
