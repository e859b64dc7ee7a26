/*
 * Checks the line that tells a player how far a quest score is from silver and gold, using the
 * English texts loaded beforehand.
 */
#include <gtest/gtest.h>

#include <string>

#include "editor/CharacterEditor.h"
#include "platform/i18n/Localization.h"

namespace pelloria {
namespace {

TEST(QuestGoal, SaysWhatIsMissingToSilverAndGold) {
    ASSERT_TRUE(Localization::Instance().LoadAll(std::string(PELLORIA_ASSET_DIR) + "/locale"));
    Localization::Instance().SetCurrentLanguage("en");
    const struct {
        int score;
        const char* text;
    } cases[] = {
        {0, "0 · Silver in 16500 · Gold in 33000"},
        {16499, "16499 · Silver in 1 · Gold in 16501"},
        {16500, "16500 · Silver! Gold in 16500"},
        {33000, "33000 · Gold!"},
        {40000, "40000 · Gold!"},
    };
    // For 16499 the gaps are 16500 - 16499 = 1 and 33000 - 16499 = 16501; a score equal to a
    // threshold has reached it.
    for (const auto& c : cases) EXPECT_EQ(CharacterEditor::QuestGoalText(c.score, 16500, 33000), c.text) << c.score;
}

}  // namespace
}  // namespace pelloria
