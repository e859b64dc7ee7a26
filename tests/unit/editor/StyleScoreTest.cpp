// The style score of a quest outfit: grade scores, first matching style only, the colour bonus,
// the result rules and the layout fit, on a small parts table of their own.
#include <gtest/gtest.h>

#include <optional>

#include "EditorFixture.h"
#include "character/Character.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "data/StoryQuestData.h"
#include "editor/CharacterEditor.h"
#include "editor/PartsItemSelector.h"
#include "platform/i18n/Localization.h"

namespace pelloria {
namespace {

// The last two rows cast numbers outside the four grades. They must give an empty result, which a
// caller can tell apart from a real score of zero.
TEST(StyleScore, GradesScoreAsTheTableSays) {
    const struct {
        StyleGrade grade;
        std::optional<int> score;
    } cases[] = {{StyleGrade::B, 500}, {StyleGrade::A, 1000}, {StyleGrade::S, 3000}, {StyleGrade::SS, 6000},
                 {static_cast<StyleGrade>(4), std::nullopt}, {static_cast<StyleGrade>(-1), std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(CharacterEditor::GetScoreByGrade(c.grade), c.score) << static_cast<int>(c.grade);
}

TEST(StyleScore, APartScoresTheGradeOfItsFirstMatchingStyleOnly) {
    // 900001: Cuty S first, Cuty SS third; 900002: Cool A in the fifth place only.
    Log::StartCapture();
    // Each row holds five grades followed by the five styles they belong to, matched by position.
    const LoadResult loaded = PartsData::LoadData(
        "900001,Top,None,S,B,SS,B,B,Cuty,Warm,Cuty,None,None,Pink,0,0,0,0,None,0,0,0,top,top_x,icon_x\n"
        "900002,Top,None,B,B,B,B,A,Simple,None,None,None,Cool,None,0,0,0,0,None,0,0,0,top,top_y,icon_y\n");
    // Capture ends before the assertion, so that the collected log can be printed as the reason
    // for a failed load.
    const std::string log = Log::StopCapture();
    ASSERT_TRUE(loaded.Ok()) << log;
    const PartsData& a = *PartsData::Find(900001);
    const PartsData& b = *PartsData::Find(900002);
    const struct {
        const PartsData& part;
        StyleType require;
        int score;
    } cases[] = {
        {a, StyleType::Cuty, 3000},  {a, StyleType::Warm, 500}, {a, StyleType::None, 0},
        {a, StyleType::Dark, 0},     {b, StyleType::Cool, 1000}, {b, StyleType::Simple, 500},
    };
    // For Cuty, 900001 matches in the first place with S and gives 3000; the SS in the third place
    // adds nothing, so neither 6000 nor 9000 comes out. Asking for None gives 0, although the part
    // has None in two places graded B.
    for (const auto& c : cases)
        EXPECT_EQ(CharacterEditor::GetScore(c.require, c.part), c.score) << c.part.TypeId() << " " << EnumName(c.require);
    // The parts table is static and shared by the tests of one process, so the game's own tables
    // are loaded again for those that follow.
    test::LoadGameTables(true);
}

TEST(StyleScore, TheResultNeedsAScoreAndTheRequiredColour) {
    const struct {
        int score;
        ColorPropertyType require;
        bool fulfilled;
        QuestResultAndReason result;
    } cases[] = {
        {0, ColorPropertyType::None, false, QuestResultAndReason::FailNoScore},
        {500, ColorPropertyType::None, false, QuestResultAndReason::Success},
        {12000, ColorPropertyType::Pink, false, QuestResultAndReason::FailNotRequireColor},
        {3000, ColorPropertyType::Pink, true, QuestResultAndReason::Success},
    };
    // The colour is a condition of its own: 12000 points without the required pink still fail,
    // while 500 points pass when no colour is asked for.
    for (const auto& c : cases)
        EXPECT_EQ(CharacterEditor::QuestResult(c.score, c.require, c.fulfilled), c.result) << c.score;
}

TEST(StyleScore, TheLayoutFitNeverShrinks) {
    const struct {
        glm::vec2 screen;
        float scale;
    } cases[] = {{{1920, 1080}, 1.0f}, {{2400, 1080}, 1.0f}, {{1440, 1080}, 4.0f / 3.0f}, {{1280, 720}, 1.0f}};
    // The scale compares the two aspect ratios: 1440 x 1080 is narrower than the reference, giving
    // 1920 / 1440 = 4/3. At 2400 x 1080 the ratio would be 0.8, which is raised to 1.
    for (const auto& c : cases) EXPECT_FLOAT_EQ(CharacterEditor::LayoutScale({1920, 1080}, c.screen), c.scale) << c.screen.x;
}

// These tests need the whole editor, with a dressed figure, a save and the gauge, whereas the ones
// above call static functions alone.
class QuestScoreTest : public test::EditorFixture {};

TEST_F(QuestScoreTest, TheScoreAddsEveryWornPartsStylesAndTheColourAndFillsTheGauge) {
    CharacterEditor* editor = CharacterEditor::Instance();
    editor->Open(0, nullptr, 101);
    const StoryQuestData& q = *StoryQuestData::Find(101);
    Character& c = *editor->character;
    int expected = 0;
    bool colour = false;
    // Rebuilds the total from what the figure wears. Each part adds its score for all three
    // required styles, and each part in the required colour adds the bonus again.
    for (int id : c.EquippedParts()) {
        const PartsData& p = *PartsData::Find(id);
        expected += CharacterEditor::GetScore(q.RequireStyle1(), p) + CharacterEditor::GetScore(q.RequireStyle2(), p) +
                    CharacterEditor::GetScore(q.RequireStyle3(), p);
        if (q.RequireColor() != ColorPropertyType::None && p.ColorProperty() == q.RequireColor()) {
            expected += CharacterEditor::QuestRequireColorScore;
            colour = true;
        }
    }
    EXPECT_EQ(editor->CurrentScore(), expected);
    EXPECT_EQ(editor->IsFulfillColor(), colour);
    // The reward top of the first episode is a Simple/Cuty part: wearing it raises the score.
    const PartsData* top = nullptr;
    // Takes the first top that scores for the first required style, costs no cookies, is no reward
    // and has boutique index 0.
    for (const PartsData& p : PartsData::All())
        if (p.PartsSubType() == PartsSubType::Top && CharacterEditor::GetScore(q.RequireStyle1(), p) > 0 && p.RequireCookie() == 0 &&
            !p.IsReward() && p.BoutiqueIndex() == 0) {
            top = &p;
            break;
        }
    ASSERT_NE(top, nullptr);
    editor->itemSelector->ChangePartsItem(top->TypeId(), 0);
    EXPECT_GT(editor->CurrentScore(), expected);
    // The gauge is measured against the second score level, so half of that level reads as 0.5.
    EXPECT_FLOAT_EQ(editor->scoreGauge->Value(), static_cast<float>(editor->CurrentScore()) / static_cast<float>(q.ScoreLevel2()));
    EXPECT_FALSE(editor->saveButton->GetElement().ActiveSelf());
}

TEST_F(QuestScoreTest, TheHintNamesTheOwnedPartThatRaisesTheScoreMostByWhatWearingItGives) {
    CharacterEditor* editor = CharacterEditor::Instance();
    editor->Open(0, nullptr, 101);
    // Read before anything is changed, since wearing the hinted part moves the score.
    const int before = editor->CurrentScore();
    const CharacterEditor::QuestHint hint = editor->BestOwnedPart();
    ASSERT_NE(hint.partId, 0);
    ASSERT_GT(hint.gain, 0);
    const auto* variations = ColorVariationManager::Instance().GetData(hint.partId);
    // Wears the part in its first colour variation, or with 0 if it has none, because the colour
    // can decide whether the bonus counts.
    editor->itemSelector->ChangePartsItem(hint.partId, variations && !variations->empty() ? variations->front()->Key() : 0);
    // The gain is a net figure: it must already allow for the points lost with any part that the
    // new one replaces.
    EXPECT_EQ(editor->CurrentScore(), before + hint.gain) << "the hint and the gauge score alike";
    EXPECT_LE(editor->BestOwnedPart().gain, hint.gain);
    ASSERT_NE(editor->questHint, nullptr);
    EXPECT_EQ(editor->questHint->GetText(), Tr(editor->BestOwnedPart().partId ? "CharacterEditor/QuestHint" : "CharacterEditor/QuestNoHint"));
}

TEST_F(QuestScoreTest, TheStylePanelShowsWhatTheSelectedPartBringsToEachRequiredStyle) {
    CharacterEditor* editor = CharacterEditor::Instance();
    editor->Open(0, nullptr, 101);
    const StoryQuestData& q = *StoryQuestData::Find(101);
    const CharacterEditor::QuestHint hint = editor->BestOwnedPart();
    const PartsData& part = *PartsData::Find(hint.partId);
    editor->itemSelector->ChangePartsItem(hint.partId, 0);
    editor->itemSelector->SelectParts(hint.partId);
    editor->RefreshStyleInfo();
    int shown = 0;
    for (int n = 0; n < PartsData::kStyleCount && n < static_cast<int>(editor->styleInfoTexts.size()); ++n) {
        const StyleType type = part.StyleTypeAt(n);
        // Styles the quest does not ask for in its first two places are passed over; for the
        // others, text n belongs to the part's style n.
        if (type != q.RequireStyle1() && type != q.RequireStyle2()) continue;
        const std::string& text = editor->styleInfoTexts[static_cast<std::size_t>(n)]->GetText();
        EXPECT_NE(text.find("+" + std::to_string(CharacterEditor::GetScore(type, part))), std::string::npos) << text;
        ++shown;
    }
    // Without this count the test would also pass if the loop had skipped every style and compared
    // nothing.
    EXPECT_GT(shown, 0);
}

}  // namespace
}  // namespace pelloria
