/*
 * Checks how a shared file and an outside link leave the game. With a desktop the URL goes to the
 * openURL callback of the environment, which the fixture records in opened; when headless that
 * callback must stay unused. Log capture is started right before the call under test and stopped
 * right after it.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ServicesFixture.h"
#include "platform/core/Log.h"
#include "platform/services/LocalShare.h"
#include "platform/services/ServiceFiles.h"

namespace pelloria::test {
namespace {
namespace fs = std::filesystem;

class ShareTest : public ServicesTest {};

TEST_F(ShareTest, WritesTheFileAndOpensItOrLogsItWhenHeadless) {
    for (const bool headless : {true, false}) {
        SCOPED_TRACE(headless ? "headless" : "with a desktop");
        // Both rounds share one fixture, so URLs recorded earlier must be dropped.
        opened.clear();
        // Copying env keeps its folders and its recording callback; only the headless flag
        // differs.
        ServiceEnvironment e = env;
        e.headless = headless;
        UseEnvironment(e);
        const std::vector<std::uint8_t> first = {1, 2, 3}, bytes = {0x89, 'P', 'N', 'G', 4, 5};
        LocalShare share;
        ASSERT_TRUE(share.ShareFile("SharedImage.png", first, "Pelloria", " #pelloria"));
        Log::StartCapture();
        ASSERT_TRUE(share.ShareFile("SharedImage.png", bytes, "Pelloria", " #pelloria"));
        const std::string logged = Log::StopCapture();

        const fs::path file = fs::path(env.cacheDir) / "SharedImage.png";
        std::ifstream in(file, std::ios::binary);
        EXPECT_EQ(std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), {}), bytes) << "the later file replaces the earlier";
        const std::string url = FileUrl(fs::absolute(file).string());
        // The cache folder has a space in its name, which must be escaped in the URL.
        EXPECT_NE(url.find("cache%20dir/SharedImage.png"), std::string::npos) << url;
        EXPECT_NE(logged.find("Share: " + url + " subject \"Pelloria\" text \" #pelloria\""), std::string::npos) << logged;
        // The file was shared twice, hence the URL twice.
        EXPECT_EQ(opened, (headless ? std::vector<std::string>{} : std::vector<std::string>{url, url}));
    }
}

TEST_F(ShareTest, RefusesNamesOutsideTheCacheFolder) {
    LocalShare share;
    EXPECT_FALSE(share.ShareFile("../SharedImage.png", std::vector<std::uint8_t>{1}, "s", "t"));
    // This is where "../" would have led from the cache folder.
    EXPECT_FALSE(fs::exists(fs::path(env.cacheDir).parent_path() / "SharedImage.png"));
}

TEST_F(ShareTest, OutsideLinksOpenOrAreLoggedWhenHeadless) {
    for (const bool headless : {true, false}) {
        opened.clear();
        ServiceEnvironment e = env;
        e.headless = headless;
        UseEnvironment(e);
        Log::StartCapture();
        Services::OpenURL("market://details?id=com.pelloria.game");
        const std::string logged = Log::StopCapture();
        EXPECT_EQ(opened.empty(), headless);
        EXPECT_EQ(logged.find("OpenURL market://details?id=com.pelloria.game") != std::string::npos, headless);
    }
}

}  // namespace
}  // namespace pelloria::test
