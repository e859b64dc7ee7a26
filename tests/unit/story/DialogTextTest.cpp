/*
 * Checks the plain text functions behind the dialog, with no scene or fixture. A line is cut into
 * the successive texts shown while it is typed, up to its first page break, and the rest is handed
 * back for the next call. A player's name is escaped before it goes into a line, and the length of
 * a line sets the pause of automatic play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "story/DialogText.h"

namespace pelloria {
namespace {

using Steps = std::vector<std::string>;

TEST(DialogTyping, TagsStayClosedAndTakeOneStepEach) {
    // A colour around the third and fourth of five letters, typed one letter a step.
    const TypedPage page = TypePage("ab<color=#ff0000>cd</color>e", 1);
    // Seven steps for five letters and two tags. The closing tag is already there when the colour
    // opens, letters go in before it, and its own step repeats the same text.
    EXPECT_EQ(page.steps, (Steps{"a", "ab", "ab<color=#ff0000></color>", "ab<color=#ff0000>c</color>", "ab<color=#ff0000>cd</color>",
                                 "ab<color=#ff0000>cd</color>", "ab<color=#ff0000>cd</color>e"}));
    EXPECT_FALSE(page.hasRemain);
}

TEST(DialogTyping, NestedTagsCloseNewestFirst) {
    const TypedPage page = TypePage("<b><i>x</i></b>", 1);
    // Two opening tags, one letter and two closing tags; the letter is step 2, and the closing
    // steps leave the text as it was.
    ASSERT_EQ(page.steps.size(), 5u);
    EXPECT_EQ(page.steps[2], "<b><i>x</i></b>");
    EXPECT_EQ(page.steps.back(), "<b><i>x</i></b>");
}

TEST(DialogTyping, PageBreakKeepsTheRestForTheNextTap) {
    const TypedPage first = TypePage("Hello|there|friend", 2);
    // Two letters a step leave a single one for the last step, and typing stops at the first bar.
    // The later bar stays in the remaining text, to split it in turn.
    EXPECT_EQ(first.steps, (Steps{"He", "Hell", "Hello"}));
    ASSERT_TRUE(first.hasRemain);
    EXPECT_EQ(first.remainText, "there|friend");
    const TypedPage second = TypePage(first.remainText, 10);
    EXPECT_EQ(second.steps, (Steps{"there"}));
    EXPECT_EQ(second.remainText, "friend");
}

TEST(DialogTyping, EdgeCases) {
    struct Case {
        const char* what;
        std::string text;
        int perStep;
        Steps steps;
    };
    const Case cases[] = {
        {"an empty line is complete at once", "", 3, {}},
        {"a < without > is a letter", "a<b", 1, {"a", "a<", "a<b"}},
        {"a Korean letter is never cut", "가나", 1, {"가", "가나"}},
        {"an escaped letter shows whole", "&lt;3", 1, {"&lt;", "&lt;3"}},
        {"a closing tag with nothing open is dropped", "a</b>b", 1, {"a", "a</b>", "a</b>b"}},
        {"several letters a step", "abcde", 2, {"ab", "abcd", "abcde"}},
    };
    for (const Case& c : cases) EXPECT_EQ(TypePage(c.text, c.perStep).steps, c.steps) << c.what;
}

TEST(DialogName, ANameIsPlainTextWhateverItHolds) {
    // The bar has to be escaped along with the brackets and the ampersand, or the name would end
    // the page in the middle.
    const std::string name = EscapeLineText("Mi<b>|na & co");
    EXPECT_EQ(name, "Mi&lt;b&gt;&#124;na &amp; co");
    // Put into a line, it opens no tag and breaks no page.
    const TypedPage page = TypePage("Hi " + name + "!", 100);
    EXPECT_FALSE(page.hasRemain);
    EXPECT_EQ(page.steps.back(), "Hi " + name + "!");
}

TEST(DialogAuto, PauseGrowsWithTheLineBetweenOneAndThreeAndAHalfSeconds) {
    EXPECT_FLOAT_EQ(AutoAdvanceSeconds(0), 1.0f);
    // Ten letters still get the shortest pause; of these four lengths only 40 falls between the
    // two limits.
    EXPECT_FLOAT_EQ(AutoAdvanceSeconds(10), 1.0f);
    EXPECT_FLOAT_EQ(AutoAdvanceSeconds(40), 3.0f);
    EXPECT_FLOAT_EQ(AutoAdvanceSeconds(100), 3.5f);
}

}  // namespace
}  // namespace pelloria
