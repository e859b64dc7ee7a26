/*
 * Builds an episode from its asset, gives it a camera, music and an end callback, and starts it.
 * Instantiate records the new episode in one shared handle, which Current reads and EndEpisode
 * clears. In the main scene the order is build, enter story mode, Initialize, music, Play; the end
 * callback removes the episode, leaves story mode and brings back the main music.
 */
#include "story/StoryPlayer.h"

#include "app/BgmPlayer.h"
#include "app/Loading.h"
#include "app/MainScene.h"
#include "app/StoryMakerScene.h"
#include "data/StoryQuestData.h"
#include "platform/core/Log.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Element.h"
#include "platform/scene/Handle.h"
#include "platform/scene/Template.h"
#include "save/SaveData.h"
#include "story/Episode.h"
#include "story/StageStart.h"
#include "story/StoryRequests.h"

namespace pelloria {

namespace {

Handle<Episode>& Playing() {
    static Handle<Episode> h;
    return h;
}

// A scene without a storyWorld element hosts the episode directly under its root.
Element* StoryWorld(Element& sceneRoot) {
    if (Element* w = sceneRoot.FindPath("storyWorld")) return w;
    return &sceneRoot;
}

// Null is accepted because the end callbacks pass whatever their handle still gives; the shared
// handle is then left alone.
void EndEpisode(Episode* episode) {
    if (!episode) return;
    episode->GetElement().Destroy();
    Playing() = Handle<Episode>();
}

}  // namespace

Episode* StoryPlayer::Current() { return Playing().Get(); }

Episode* StoryPlayer::Instantiate(const std::string& resourceName, Element* parent) {
    // Checked apart from the build so that a missing asset and an asset without an Episode are
    // logged as different errors.
    if (!Templates::Instance().Find(resourceName)) {
        Log::Error("Story: no episode asset \"" + resourceName + "\"");
        return nullptr;
    }
    Element* root = Templates::Instance().Instantiate(resourceName, parent);
    Episode* episode = root ? root->Find<Episode>() : nullptr;
    if (!episode) {
        Log::Error("Story: \"" + resourceName + "\" holds no episode");
        // The element was already created under the parent, so it is removed again and no stage
        // without an episode stays behind.
        if (root) root->Destroy();
        return nullptr;
    }
    Playing() = Handle<Episode>(episode);
    return episode;
}

void StoryPlayer::PlayStoryEpisode(int episodeId) {
    const StoryQuestData* quest = StoryQuestData::Find(episodeId);
    MainScene* scene = MainScene::Instance();
    if (!quest || !scene) return;
    if (Loading* loading = Loading::Instance()) loading->Open();
    Episode* episode = Instantiate(quest->ResourceName(), StoryWorld(scene->GetElement()));
    // Closed before the result is tested, so the loading screen also goes away when the build
    // failed. The start popup below closes in both cases too.
    if (Loading* loading = Loading::Instance()) loading->Close();
    if (StageStart* start = StageStart::Instance(); start && start->IsOpened()) start->Close();
    if (!episode) {
        StoryRequests::RequestQuestEditor(episodeId);
        return;
    }
    scene->EnterStoryMode();
    Handle<Episode> handle(episode);
    // The callback keeps a handle, not the raw pointer, because it runs much later. The episode is
    // destroyed first, so it is gone from the stage before the quest editor is requested.
    episode->Initialize(scene->storyCamera, scene->bgmPlayer, [handle, episodeId] {
        EndEpisode(handle.Get());
        if (MainScene* s = MainScene::Instance()) {
            s->ExitStoryMode();
            StoryRequests::RequestQuestEditor(episodeId);
            if (s->bgmPlayer) s->bgmPlayer->ChangeBgm(BgmSourceType::Main, 0.2f, 0.2f);
        }
    });
    if (scene->bgmPlayer) {
        // Chapters outside 1 to 3 have no track of their own here, so the music is not changed for
        // them.
        switch (quest->Chapter()) {
            case 1: episode->ChangeBgm(BgmSourceType::Episode_01, 0.2f, 0.2f); break;
            case 2: episode->ChangeBgm(BgmSourceType::Episode_02, 0.2f, 0.2f); break;
            case 3: episode->ChangeBgm(BgmSourceType::Episode_03, 0.2f, 0.2f); break;
            default: break;
        }
    }
    episode->Play(0.4f, 0.6f);
}

void StoryPlayer::PlayPrologue() {
    MainScene* scene = MainScene::Instance();
    if (!scene) return;
    if (Loading* loading = Loading::Instance()) loading->Open();
    Episode* episode = Instantiate("Episodes/Episode_01_00", StoryWorld(scene->GetElement()));
    if (Loading* loading = Loading::Instance()) loading->Close();
    // A prologue that could not be built ends here: story mode is not entered and isPlayedStory
    // keeps its value.
    if (!episode) return;
    scene->EnterStoryMode();
    Handle<Episode> handle(episode);
    episode->Initialize(scene->storyCamera, scene->bgmPlayer, [handle] {
        // The option is set and saved when the prologue ends, not when it starts, and this does
        // not depend on the main scene still being there.
        if (SaveData* save = SaveData::Instance()) {
            save->option.isPlayedStory = true;
            save->SaveOptions();
        }
        EndEpisode(handle.Get());
        if (MainScene* s = MainScene::Instance()) {
            s->ExitStoryMode();
            if (s->bgmPlayer) s->bgmPlayer->ChangeBgm(BgmSourceType::Main, 0.2f, 0.2f);
        }
    });
    episode->ChangeBgm(BgmSourceType::Episode_01, 0.2f, 0.2f);
    episode->Play(0.4f, 0.6f);
}

void StoryPlayer::PlayInStoryMaker(StoryMakerScene& scene, const std::string& resourceName) {
    Element* root = &scene.GetElement();
    Camera* camera = nullptr;
    if (Element* cam = root->FindPath("mainCamera")) camera = cam->Find<Camera>();
    Episode* episode = Instantiate(resourceName, StoryWorld(*root));
    if (!episode) return;
    episode->Initialize(camera, nullptr, nullptr);
    // The pose timings come from the scene, where the other two ways pass the fixed 0.4 and 0.6.
    episode->Play(scene.poseMixDuration, scene.poseChangeInterval);
}

}  // namespace pelloria
