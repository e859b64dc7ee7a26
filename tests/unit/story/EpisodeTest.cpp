/*
 * Plays episodes built from small JSON templates, then inspects the shipped ones. An episode is
 * instantiated, initialized with its completion callback and played; from there frames and taps on
 * the shared dialog carry it through its lines, while the steps listed under a line change the
 * stage. The lines themselves come from the game's tables, chosen by the episode index, so a
 * template holds only the staging. Dialog, its log and the save are shared with the episode, and
 * the tests read the outcome from them.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "StoryFixture.h"
#include "app/BackKey.h"
#include "character/Actor.h"
#include "data/StoryLinesData.h"
#include "data/StoryQuestData.h"
#include "platform/i18n/Localization.h"
#include "platform/reactive/Subscription.h"
#include "platform/ui/Text.h"
#include "story/StoryRequests.h"

namespace pelloria::test {
namespace {

// The prologue's three lines (10001-10003), on a stage of two props and no figures.
constexpr const char* kThreeLines = R"({"name":"Test","position":[0,0],
  "components":[{"type":"Episode","script":{"episodeIndex":10000,"lastCutIndex":3,"hidden":["star"],
    "lines":{"0":[{"show":"star"}],"1":[{"hide":"star"},{"wait":"interval"},{"show":"moon"}]}}}],
  "children":[{"name":"star","position":[0,0]},{"name":"moon","position":[1,0]}]})";

class EpisodeTest : public StoryFixture {};

TEST_F(EpisodeTest, PlaysEveryLineOfItsBlockAndEndsOnTheLastTap) {
    Episode* episode = MakeEpisode("Test", kThreeLines);
    ASSERT_NE(episode, nullptr);
    // A counter and not a flag, so that a second call would show.
    int completed = 0;
    episode->Initialize(nullptr, nullptr, [&] { ++completed; });
    episode->Play(0.4f, 0.6f);
    Dialog* dialog = Dialog::Instance();
    ASSERT_TRUE(dialog && dialog->IsOpened());
    Element* star = episode->FindProp("star");
    Frames(30);
    // The star starts hidden and is shown by the steps under key "0": the keys count lines from
    // zero.
    EXPECT_TRUE(star->ActiveSelf()) << "line 1's step";
    // Pages: the first two lines have a page break each, the third none.
    const int taps = TapThrough(*episode);
    EXPECT_EQ(taps, 5);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(dialog->IsOpened());
    EXPECT_FALSE(star->ActiveSelf());
    EXPECT_TRUE(episode->FindProp("moon")->ActiveSelf());
    // One entry for each line, not for each page: five taps, three entries.
    ASSERT_EQ(dialog->History().size(), 3u);
    EXPECT_EQ(dialog->History()[0].second.find('|'), std::string::npos) << "the log runs the pages together";
}

TEST_F(EpisodeTest, TheLogShowsTheLinesSeenAndTheBackKeyClosesIt) {
    Episode* episode = MakeEpisode("Test", kThreeLines);
    episode->Initialize(nullptr, nullptr, nullptr);
    episode->Play(0.4f, 0.6f);
    TapThrough(*episode, 3);  // line 1 (two pages) and into line 2
    Frames(30);
    Dialog* dialog = Dialog::Instance();
    Click(dialog->logButton);
    DialogLog* log = DialogLog::Instance();
    ASSERT_TRUE(log->IsOpened());
    int rows = 0;
    // Inactive children are left out, as they are not rows the player sees.
    for (const auto& row : log->content->Children()) rows += row->ActiveSelf() ? 1 : 0;
    EXPECT_EQ(rows, 2);
    // One press closes only the log on top; the dialog below stays open.
    EXPECT_TRUE(BackKey::Press());
    EXPECT_FALSE(log->IsOpened());
    EXPECT_TRUE(dialog->IsOpened());
}

TEST_F(EpisodeTest, SkipEndsAtOnceAndTheCallbackRunsOnce) {
    // The name has to be there before Play, since skip is not offered without one.
    save->SetPlayerName("Mina");
    Episode* episode = MakeEpisode("Test", kThreeLines);
    int completed = 0;
    episode->Initialize(nullptr, nullptr, [&] { ++completed; });
    episode->Play(0.4f, 0.6f);
    Dialog* dialog = Dialog::Instance();
    ASSERT_TRUE(dialog->skipButton->IsEnable());
    Frames(5);
    Click(dialog->skipButton);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(dialog->IsOpened());
    // Time for anything still under way to finish, then a direct second completion: neither may
    // run the callback again.
    Frames(120);
    episode->OnCompleted();
    EXPECT_EQ(completed, 1);
}

TEST_F(EpisodeTest, SkipIsOfferedOnlyOnceTheHeroineHasAName) {
    Episode* episode = MakeEpisode("Test", kThreeLines);
    episode->Initialize(nullptr, nullptr, nullptr);
    episode->Play(0.4f, 0.6f);
    EXPECT_FALSE(Dialog::Instance()->skipButton->IsEnable());
}

TEST_F(EpisodeTest, TheTableDecidesHowManyLinesThereAre) {
    // The asset knows two lines; the table has three: the third is played too.
    std::string json = kThreeLines;
    // 16 is the length of the text searched for. The two must change together with the template;
    // if the text is not found, replace throws.
    json.replace(json.find("\"lastCutIndex\":3"), 16, "\"lastCutIndex\":2");
    Episode* episode = MakeEpisode("Test", json);
    episode->Initialize(nullptr, nullptr, nullptr);
    episode->Play(0.4f, 0.6f);
    // The count from the table has replaced the asset's 2 by the time Play has returned.
    EXPECT_EQ(episode->lastCutIndex, 3);
    TapThrough(*episode);
    EXPECT_EQ(Dialog::Instance()->History().size(), 3u);
}

// The ghost is named three times, once in the hidden list and by a show step on each of two lines,
// yet each wording of the message may appear only once. The unknown actor, step and music are
// spread over both lines, so reaching the end proves that none of them stops the episode.
TEST_F(EpisodeTest, AStepNamingWhatIsNotThereIsToldOnceAndTheEpisodePlaysOn) {
    Episode* episode = MakeEpisode("Test", R"({"name":"Test","position":[0,0],
      "components":[{"type":"Episode","script":{"episodeIndex":10000,"hidden":["ghost"],
        "lines":{"0":[{"actor":"nobody","pose":3},{"show":"ghost"},{"tumble":"star"}],"1":[{"show":"ghost"},{"music":"Nowhere"}]}}}],
      "children":[{"name":"star","position":[0,0]}]})");
    int completed = 0;
    episode->Initialize(nullptr, nullptr, [&] { ++completed; });
    // Capturing has to begin before Play, because the first line's steps run before any tap.
    Log::StartCapture();
    episode->Play(0.4f, 0.6f);
    TapThrough(*episode);
    const std::string log = Log::StopCapture();
    EXPECT_EQ(completed, 1);
    auto count = [&](const std::string& what) {
        int n = 0;
        for (std::size_t at = log.find(what); at != std::string::npos; at = log.find(what, at + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("no actor \"nobody\""), 1) << log;
    // This wording does not contain the next one, so the two counts stay separate.
    EXPECT_EQ(count("no prop or actor \"ghost\""), 1) << log;
    EXPECT_EQ(count("no prop \"ghost\""), 1) << log;
    EXPECT_EQ(count("a step it cannot read"), 1) << log;
    EXPECT_EQ(count("no music"), 1) << log;
}

TEST_F(EpisodeTest, APrologueWaitsForTheTapOnItsText) {
    Episode* episode = MakeEpisode("Test", R"({"name":"Test","position":[0,0],
      "components":[{"type":"Episode","script":{"episodeIndex":10000,"kind":"prologue"}}],
      "children":[{"name":"text","position":[0,0],"children":[{"name":"touch","rect":{"size":[100,100]},
        "components":[{"type":"Image"},{"type":"UIButton"}]}]}]})");
    episode->Initialize(nullptr, nullptr, nullptr);
    episode->Play(0.4f, 0.6f);
    // No tap is made here, so a prologue that opened its dialog by itself would be caught.
    Frames(60);
    EXPECT_FALSE(Dialog::Instance()->IsOpened());
    Click(episode->FindProp("text/touch")->Find<UIButton>());
    Frames(2);
    EXPECT_TRUE(Dialog::Instance()->IsOpened());
}

TEST_F(EpisodeTest, TheNamingAsksForTheNameBeforeItsLineAndUsesIt) {
    Episode* episode = MakeEpisode("Test", R"({"name":"Test","position":[0,0],
      "components":[{"type":"Episode","script":{"episodeIndex":10100,"kind":"naming","nameAfter":5}}]})");
    int asked = 0;
    StoryRequests::Action answer;
    Subscription sub = StoryRequests::AskPlayerName().Connect([&](StoryRequests::Action done) {
        ++asked;
        // The answer is kept and not called at once, which holds the episode at the question so
        // that the waiting can be checked.
        answer = std::move(done);
    });
    episode->Initialize(nullptr, nullptr, nullptr);
    episode->Play(0.4f, 0.6f);
    Frames(5);
    Dialog* dialog = Dialog::Instance();
    EXPECT_FALSE(dialog->skipButton->IsEnable());
    TapThrough(*episode, 7);  // the pages of lines 1 to 5
    Frames(30);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(dialog->History().size(), 5u) << "line 6 waits for the name";
    save->SetPlayerName("Mi<b>|na");
    ASSERT_TRUE(answer);
    answer();
    Frames(30);
    ASSERT_EQ(dialog->History().size(), 6u);
    const std::string& line = dialog->History()[5].second;
    // A find from the end limited to position 0 matches only at the start, so the line must begin
    // with the escaped name.
    EXPECT_EQ(line.rfind("Mi&lt;b&gt;&#124;na", 0), 0u) << line;
    EXPECT_TRUE(dialog->skipButton->IsEnable());
}

// Every shipped episode: its block of the table, its figures and props, what its steps name.
TEST_F(EpisodeTest, EveryEpisodeAssetIsWholeAndPlaysAllItsLines) {
    std::vector<std::pair<std::string, int>> episodes{{"Episodes/Episode_01_00", 10000}};
    // Chapter 1, episode 5 gives 10500. The prologue is not among the quests and is added by hand,
    // which makes 30 with the 29 quests.
    for (const StoryQuestData& q : StoryQuestData::All()) episodes.emplace_back(q.ResourceName(), q.Chapter() * 10000 + q.Episode() * 100);
    ASSERT_EQ(episodes.size(), 30u);
    Element* world = SceneManager::Instance().FindPath("storyWorld");
    for (const auto& [name, index] : episodes) {
        SCOPED_TRACE(name);
        Element* root = Templates::Instance().Instantiate(name, world);
        ASSERT_NE(root, nullptr);
        Episode* episode = root->Find<Episode>();
        ASSERT_NE(episode, nullptr);
        EXPECT_EQ(episode->episodeIndex, index);
        // Neither Initialize nor Play is called, so this looks at the episode as instantiated;
        // Play could hide a wrong count by taking the table's.
        EXPECT_EQ(episode->lastCutIndex, Episode::CountTableLines(index));
        EXPECT_GT(episode->lastCutIndex, 0);
        std::vector<Actor*> actors;
        root->FindAllInChildren<Actor>(actors, true);
        // A set, since a speaker only needs to be present, however many figures share the type.
        std::set<NpcType> cast;
        for (Actor* a : actors) cast.insert(a->actorType);
        for (int k = 0; k < episode->lastCutIndex; ++k) {
            const StoryLinesData* line = episode->LineFor(k);
            ASSERT_NE(line, nullptr);
            // Every speaker stands on the stage, except the faraway voice.
            if (line->NpcTypeActor() != NpcType::Unknown) {
                EXPECT_TRUE(cast.count(line->NpcTypeActor())) << "line " << line->TypeId();
            }
            // Both languages are asked by name, as the fixture has only English selected.
            EXPECT_TRUE(Localization::Instance().HasKey("en", line->LineLocaleKey())) << line->LineLocaleKey();
            EXPECT_TRUE(Localization::Instance().HasKey("ko", line->LineLocaleKey())) << line->LineLocaleKey();
        }
        // Each stage is removed and a frame run before the next is built, so that they do not pile
        // up under the same world.
        root->Destroy();
        Frame();
    }
}

}  // namespace
}  // namespace pelloria::test
