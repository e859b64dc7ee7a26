/*
 * Exercises the script language that drives the UI, first as plain text and then against a small
 * live scene. ParseScript turns text into commands that remember their line, and a ScriptRunner
 * works through them, stepped once before each frame of the scene. An expectation that is not met
 * ends the run with an error that names the script and line. The fixture builds the scene, answers
 * for the game through a ScriptHost, and hands the runner back so that a test can ask how the run
 * ended.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "SceneFixture.h"
#include "TempDir.h"
#include "platform/core/Log.h"
#include "platform/render/Image.h"
#include "platform/runtime/ScriptRunner.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {
namespace {

TEST(ScriptParseTest, CommandsKeepQuotedTextAndSkipComments) {
    std::string error;
    auto cmds = ParseScript("# a comment\n\ntap Popup/okButton\ntype Popup/name \"Ann Lee\"  # trailing\nexpect pref Key 3\n",
                            "s.script", error);
    ASSERT_TRUE(cmds) << error;
    ASSERT_EQ(cmds->size(), 3u);
    EXPECT_EQ((*cmds)[0].line, 3);
    // Quoted text is one argument without its quotes, and the verb is not among the arguments.
    EXPECT_EQ((*cmds)[1].args, (std::vector<std::string>{"Popup/name", "Ann Lee"}));
    EXPECT_EQ((*cmds)[2].verb, "expect");
}

struct BadScript {
    const char* text;
    const char* error;
};

class ScriptParseErrorTest : public ::testing::TestWithParam<BadScript> {};

TEST_P(ScriptParseErrorTest, ErrorsNameTheFileLineAndCause) {
    std::string error;
    EXPECT_FALSE(ParseScript(GetParam().text, "play.script", error));
    EXPECT_EQ(error, GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(Cases, ScriptParseErrorTest,
                         ::testing::Values(BadScript{"wait 1\njump A\n", "play.script:2: unknown command \"jump\""},
                                           BadScript{"tap\n", "play.script:1: \"tap\" takes 1 arguments, got 0"},
                                           BadScript{"log \"open\n", "play.script:1: unterminated quoted text"},
                                           BadScript{"drag A 1\n", "play.script:1: \"drag\" takes 3 to 4 arguments, got 2"}));

class ScriptRunnerTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // Must come before Build, whose JSON names the UI components by type.
        RegisterUiComponents();
        Build(R"({"name":"Menu","components":[{"type":"Canvas"}],"children":[
            {"name":"title","components":[{"type":"Text","text":"Hello"}]},
            {"name":"panel","active":false}]})");
    }
    // Runs a script to its end; returns the runner for inspection.
    std::unique_ptr<ScriptRunner> Run(const std::string& text, int maxFrames = 600) {
        std::string error;
        auto cmds = ParseScript(text, "t.script", error);
        EXPECT_TRUE(cmds) << error;
        ScriptHost host;
        // Coins is the one preference that is set; the empty optional for other keys is what lets
        // the runner report a key as not set.
        host.pref = [](const std::string& key) -> std::optional<std::string> {
            if (key == "Coins") return "40";
            return std::nullopt;
        };
        // Does nothing, so a script's quit cannot end the test program.
        host.quit = [] {};
        // Read anew on each call, so a test has to set logFile before it calls Run.
        host.logFile = logFile;
        auto r = std::make_unique<ScriptRunner>("t.script", std::move(*cmds), host);
        // The cap of 600 frames is 10 seconds of script time. A script still going by then is
        // returned as it stands, without an error from this loop.
        for (int i = 0; i < maxFrames && r->Step(1.0f / 60.0f); ++i) Frame();
        return r;
    }
    std::string logFile;
};

TEST_F(ScriptRunnerTest, PassingExpectationsFinish) {
    auto r = Run("expect text Menu/title \"Hello\"\nexpect hidden Menu/panel\nexpect pref Coins 40\nwait 0.5\nquit\n");
    // Checked beside Failed, because a run that only used up its frames would not have failed
    // either.
    EXPECT_TRUE(r->Finished());
    EXPECT_FALSE(r->Failed());
}

TEST_F(ScriptRunnerTest, AFailedExpectationStopsWithFileLineAndReason) {
    auto r = Run("wait 0.1\nexpect text Menu/title \"Bye\"\nquit\n");
    EXPECT_TRUE(r->Failed());
    EXPECT_EQ(r->Error(), "t.script:2: text of \"Menu/title\" is \"Hello\", expected \"Bye\"");
}

TEST_F(ScriptRunnerTest, UntilGivesUpAfterItsTimeout) {
    // Half a second is about 30 frames, far below the cap in Run, so it is the script's own
    // timeout that ends the wait.
    auto r = Run("until Menu/panel visible 0.5\n");
    EXPECT_TRUE(r->Failed());
    EXPECT_NE(r->Error().find("t.script:1: \"Menu/panel\" not visible after"), std::string::npos);
}

TEST_F(ScriptRunnerTest, UntilTextWaitsForTheTextToChange) {
    Text* title = SceneManager::Instance().FindPath("Menu/title")->Find<Text>();
    int frames = 0;
    std::string error;
    auto cmds = ParseScript("until Menu/title text \"Ready\" 2\n", "t.script", error);
    ASSERT_TRUE(cmds) << error;
    // Stepped by hand instead of through Run, because the title has to change in the middle of the
    // wait. An empty host is enough, as the script asks for no preference or log.
    ScriptRunner r("t.script", std::move(*cmds), ScriptHost{});
    while (r.Step(1.0f / 60.0f)) {
        // The text changes after the 30th step, so the next step sees it and returns false before
        // the counter moves again. That leaves frames at 30, well inside the 2 second limit of 120
        // frames.
        if (++frames == 30) title->SetText("Ready");
        Frame();
    }
    EXPECT_FALSE(r.Failed()) << r.Error();
    EXPECT_EQ(frames, 30);
    // The title keeps "Ready" from the run above, so that is the text the error quotes.
    EXPECT_EQ(Run("until Menu/title text \"Never\" 0.2\n")->Error(),
              "t.script:1: text of \"Menu/title\" is \"Ready\", not \"Never\" after 0.2 s");
}

TEST_F(ScriptRunnerTest, AMissingPreferenceAndAMissingElementAreReported) {
    EXPECT_EQ(Run("expect pref Gems 1\n")->Error(), "t.script:1: preference \"Gems\" is not set");
    EXPECT_EQ(Run("tap Menu/nothing\n")->Error(), "t.script:1: no visible element at \"Menu/nothing\"");
}

TEST_F(ScriptRunnerTest, ExpectChangedCountsThePixelsThatMovedBetweenTwoScreenshots) {
    test::TempDir dir;
    auto write = [&](const std::string& name, int changedPixels, int width = 10) {
        Image img(width, 10, Rgba8{200, 100, 50, 255});
        // Fills row by row. The picture has 100 pixels, so each is 1 %: 12 changed pixels cover
        // row 0 and the first two of row 1, which gives 12.00 % within x 0..9, y 0..1.
        for (int i = 0; i < changedPixels; ++i) img.Set(i % width, i / width, Rgba8{20, 100, 50, 255});
        img.Set(9, 9, Rgba8{201, 101, 51, 255});  // a rounding step is no change
        const auto bytes = img.EncodePng();
        const std::string path = dir.Path() + "/" + name;
        // The temporary stream closes at the end of this statement, so the picture is complete on
        // disk before a script reads it.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    };
    const std::string still = write("still.png", 0), moved = write("moved.png", 12), wide = write("wide.png", 0, 12);
    struct Case {
        std::string command;
        std::string error;  // empty: passes
    };
    // The percentage is a minimum: 12 % passes 10 and fails 15. The last case leaves it out, which
    // still parses and is reported only when the command runs.
    for (const Case& k : std::vector<Case>{
             {"expect changed " + still + " " + moved + " 10", ""},
             {"expect changed " + still + " " + moved + " 15",
              "12.00 % of the pixels changed between " + still + " and " + moved + " (within x 0..9, y 0..1), expected at least 15 %"},
             {"expect changed " + still + " " + still + " 0.5", "0.00 % of the pixels changed"},
             {"expect changed " + still + " " + wide + " 1", "differ in size"},
             {"expect changed " + still + " " + dir.Path() + "/none.png 1", "cannot read the screenshot"},
             {"expect changed " + still + " " + moved, "expect changed A.png B.png PERCENT"},
         }) {
        auto r = Run(k.command + "\n");
        EXPECT_EQ(r->Failed(), !k.error.empty()) << k.command << ": " << r->Error();
        if (!k.error.empty()) {
            EXPECT_NE(r->Error().find(k.error), std::string::npos) << r->Error();
        }
    }
}

TEST_F(ScriptRunnerTest, PartOfAPreferenceAndThePictureSizeOfAFileOrFolder) {
    // A part of the value is enough: "40" holds "4" but not "5".
    EXPECT_FALSE(Run("expect prefcontains Coins 4\n")->Failed());
    EXPECT_EQ(Run("expect prefcontains Coins 5\n")->Error(),
              "t.script:1: preference \"Coins\" is \"40\", expected it to hold \"5\"");
    test::TempDir dir;
    ASSERT_TRUE(Image(6, 4, Rgba8{1, 2, 3, 255}).SavePng(dir.Path() + "/a.png"));
    EXPECT_FALSE(Run("expect png " + dir.Path() + "/a.png 6x4\n")->Failed());
    EXPECT_FALSE(Run("expect png " + dir.Path() + " 6x4\n")->Failed()) << "a folder: its newest picture";
    EXPECT_EQ(Run("expect png " + dir.Path() + "/a.png 8x4\n")->Error(),
              "t.script:1: \"" + dir.Path() + "/a.png\" is 6x4, expected 8x4");
    EXPECT_NE(Run("expect png " + dir.Path() + "/none 1x1\n")->Error().find("is not a PNG picture"), std::string::npos);
}

TEST_F(ScriptRunnerTest, TheLogCountsOnlyWhatThisRunWrote) {
    test::TempDir dir;
    logFile = dir.Path() + "/game.log";
    // Written and closed before the log opens the file, so the old line is already there when the
    // runs below begin.
    std::ofstream(logFile) << "[info] Share: a run before\n";
    Log::SetFile(logFile);
    EXPECT_FALSE(Run("log \"Share: handed over\"\nexpect log \"Share: handed over\"\n")->Failed());
    // The line is in the file, yet it does not count, because it was there before this runner
    // started.
    EXPECT_EQ(Run("expect log \"a run before\"\n")->Error(), "t.script:1: nothing logged holds \"a run before\"");
    Log::SetFile("");
    logFile.clear();
    EXPECT_EQ(Run("expect log \"Share\"\n")->Error(), "t.script:1: there is no log to read");
}

}  // namespace
}  // namespace pelloria
