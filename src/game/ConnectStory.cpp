#include <string>
#include <utility>

#include "app/AssetLoader.h"
#include "app/MainCanvas.h"
#include "app/MainScene.h"
#include "app/StoryMakerScene.h"
#include "data/PartsData.h"
#include "data/StoryQuestData.h"
#include "editor/CharacterEditor.h"
#include "editor/CharacterProfilePopup.h"
#include "editor/EditorRequests.h"
#include "game/Connections.h"
#include "game/GameMain.h"
#include "platform/core/StepSequence.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "progression/SpinWheel.h"
#include "save/SaveData.h"
#include "shop/GachaManager.h"
#include "shop/MessageBoxWithStore.h"
#include "story/CloverWorld.h"
#include "story/CodiQuest.h"
#include "story/Dialog.h"
#include "story/StoryPlayer.h"
#include "story/StoryRequests.h"

namespace pelloria {

namespace {

// The episode the story maker scene plays ("--episode").
std::string& StoryMakerEpisode() {
    static std::string name = "Episodes/Episode_01_00";
    return name;
}

// The name popup lives in the popup layer, which story mode hides: while the heroine is named it
// is shown over the episode, then put back.
StepSequence NameOverTheStory(InputPlayerName* popup, Element* home, StoryRequests::Action onClosed) {
    co_await Until([popup] { return !popup->IsOpened(); });
    if (home) popup->GetElement().SetParent(home);
    if (onClosed) onClosed();
}

void AskPlayerName(StoryRequests::Action onClosed) {
    InputPlayerName* popup = InputPlayerName::Instance();
    if (!popup) {
        if (onClosed) onClosed();
        return;
    }
    Element* home = popup->GetElement().Parent();
    MainScene* scene = MainScene::Existing();
    Element* story = scene ? scene->GetElement().FindPath("storyCanvas") : nullptr;
    if (story && home && !home->ActiveInHierarchy()) popup->GetElement().SetParent(story);
    else home = nullptr;
    popup->Open();
    // The wait runs on the dialog, which stays active while the popup is open and closed.
    Component* host = Dialog::Instance();
    if (!host) host = scene;
    if (host) host->Sequences().Start(NameOverTheStory(popup, home, std::move(onClosed)));
    else if (onClosed) onClosed();
}

// The story button: the map, and on the first visit the prologue over it.
void OpenStory() {
    if (CloverWorld* world = CloverWorld::Instance()) world->Open();
    SaveData* save = SaveData::Instance();
    if (save && !save->option.isPlayedStory) StoryPlayer::PlayPrologue();
}

// The quest's reward, decided and granted by the gacha in the clear's own save change, shown on
// the result card: a part slot for each part drawn, the goods with their count.
void DrawQuestReward(int episodeId, EpisodeClearGrade grade, const QuestRewardView& view) {
    const StoryQuestData* quest = StoryQuestData::Find(episodeId);
    GachaManager* gacha = GachaManager::Instance();
    GachaManager::QuestReward reward;
    if (quest && gacha) reward = gacha->SetQuestResult(*quest, grade);
    AssetLoader* loader = AssetLoader::Instance();
    const auto showPart = [loader](Element* slot, UIImage* icon, int itemId) {
        const PartsData* part = itemId ? PartsData::Find(itemId) : nullptr;
        if (slot) slot->SetActive(part != nullptr);
        if (icon && part && loader) icon->SetSprite(loader->GetCharacterIconSprite(part->IconPath()));
    };
    showPart(view.rewardItem1, view.rewardItemIcon1, reward.item1);
    showPart(view.rewardItem2, view.rewardItemIcon2, reward.item2);
    const bool goods = reward.goodsCount > 0;
    if (view.rewardGoods) {
        view.rewardGoods->GetElement().SetActive(goods);
        if (goods && loader) view.rewardGoods->SetSprite(loader->GetMoneySprite(reward.goods));
    }
    if (view.rewardGoodsCount) {
        view.rewardGoodsCount->GetElement().SetActive(goods);
        view.rewardGoodsCount->SetText("x" + std::to_string(reward.goodsCount));
    }
}

}  // namespace

// The story: the map (with the prologue on the first visit), its quests in the editor, the quest
// cards, the naming of the heroine, the quest reward drawn by the gacha, the store's offer when
// clovers run short, the spin wheel on leaving, and the story maker scene.
void ConnectStory(Connections& c) {
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Story).Connect([] { OpenStory(); }));
    c.bag.Add(StoryRequests::OpenQuestEditor().Connect([](int episodeId) {
        if (CharacterEditor* editor = CharacterEditor::Instance()) editor->Open(0, nullptr, episodeId);
    }));
    c.bag.Add(StoryRequests::AskPlayerName().Connect([](StoryRequests::Action onClosed) { AskPlayerName(std::move(onClosed)); }));
    c.bag.Add(EditorRequests::ShowQuestStart().Connect([](int episodeId) {
        if (CodiQuestStart* card = CodiQuestStart::Instance()) card->Open(episodeId);
    }));
    c.bag.Add(EditorRequests::ShowQuestResult().Connect(
        [](int episodeId, int score, QuestResultAndReason result, SaveData::Character look) {
            if (CodiQuestResult* popup = CodiQuestResult::Instance()) popup->Open(episodeId, score, result, look);
        }));
    c.bag.Add(StoryRequests::DrawQuestReward().Connect(
        [](int episodeId, EpisodeClearGrade grade, QuestRewardView view) { DrawQuestReward(episodeId, grade, view); }));
    c.bag.Add(StoryRequests::NotEnoughClovers().Connect([] {
        if (MessageBoxWithStore* box = MessageBoxWithStore::Instance()) box->OpenShortage(MoneyType::Clover);
    }));
    c.bag.Add(StoryRequests::OfferSpinWheel().Connect([] {
        SpinWheelMenu::OfferOnLeaving(SpinWheelMenu::OpenType::ExitCloverWorld);
    }));
    c.bag.Add(StoryMakerScene::Ready().Connect([](StoryMakerScene* scene) {
        if (scene) StoryPlayer::PlayInStoryMaker(*scene, StoryMakerEpisode());
    }));
}

void SetStoryMakerEpisode(const std::string& episode) {
    if (episode.empty()) return;
    StoryMakerEpisode() = episode.rfind("Episodes/", 0) == 0 ? episode : "Episodes/" + episode;
}

}  // namespace pelloria
