/*
 * Checks how the asset loader starts up and what it hands out afterwards, using the real asset
 * folder. The fixture begins with a clean scene, registers the component types and loads the
 * catalogue; most tests then start the loader and step frames until it reports itself initialized.
 * The device is simulated by overriding the system RAM before the loader is fetched, which selects
 * full or half-size pictures. Clearing the scene also drops the loader, so a later fetch starts
 * afresh.
 */
#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "SceneFixture.h"
#include "platform/render/TextureAtlas.h"
#include "app/AssetLoader.h"
#include "app/FrameComponents.h"
#include "character/ColorVariationManager.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "data/StoryQuestData.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"

namespace pelloria {
namespace {

class AssetLoaderTest : public test::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        RegisterUiComponents();
        RegisterFrameComponents();
        std::string error;
        // A fatal failure here makes gtest skip the test body, so no test runs on a catalogue that
        // did not load.
        ASSERT_TRUE(AssetCatalog::Instance().Load(PELLORIA_ASSET_DIR, error)) << error;
    }
    void TearDown() override {
        // The override is static and would otherwise carry over into the next test.
        AssetLoader::SetSystemRamOverride(std::nullopt);
        SceneFixture::TearDown();
    }
};

TEST(AssetLoaderLabelsTest, SmallDevicesTakeTheStandardDefinitionImageGroups) {
    // The two sizes sit on either side of the limit: 2816 is the smallest that gets full
    // definition, 2815 the largest that gets the ".sd" groups. Objects, templates and ui keep one
    // label for both.
    const std::vector<std::string> hd = AssetLoader::GroupLabels(2816);
    const std::vector<std::string> sd = AssetLoader::GroupLabels(2815);
    EXPECT_EQ(hd, (std::vector<std::string>{"backgroundIcons", "backgroundImages", "backgroundObjects", "characterIcons",
                                            "templates", "ui"}));
    EXPECT_EQ(sd, (std::vector<std::string>{"backgroundIcons.sd", "backgroundImages.sd", "backgroundObjects",
                                            "characterIcons.sd", "templates", "ui"}));
}

TEST_F(AssetLoaderTest, CompletionBuildsTheColourIndexThenMarksLoadedThenRunsTheAction) {
    AssetLoader::SetSystemRamOverride(1024);
    std::vector<std::string> order;
    AssetLoader* loader = AssetLoader::Instance();
    // An empty index first: the loader must build it from the tables it loads.
    ColorVariationData::LoadData("");
    // Rebuilding from the emptied table clears out entries left by earlier tests in this process,
    // so the check below cannot pass on old data.
    ColorVariationManager::Instance().Initialize();
    auto indexBuilt = [] {
        // The size is tested first because At(0) needs a row to exist.
        return ColorVariationData::Size() > 0 &&
               ColorVariationManager::Instance().GetData(ColorVariationData::At(0).PartTypeId()) != nullptr;
    };
    float lastProgress = 0.0f;
    bool progressWentBack = false;
    // The action records what is already true when it runs: "index" if the colour index answers,
    // then "action" if the loaded flag is set. A flag set too late would leave "action-before",
    // and a missing index would leave one entry.
    loader->Initialize([&] {
        if (indexBuilt()) order.push_back("index");
        order.push_back(loader->IsInitialized() ? "action" : "action-before");
    });
    // Initialize has to return before the work is done, as loading is spread over the frames
    // below.
    EXPECT_FALSE(loader->IsInitialized());
    // The limit of 600 frames, ten seconds of game time, makes a loader that never finishes fail
    // the test instead of hanging it.
    for (int i = 0; i < 600 && !loader->IsInitialized(); ++i) {
        Frame();
        // The small margin keeps float rounding from counting as a step back.
        if (loader->Progress() + 1e-6f < lastProgress) progressWentBack = true;
        lastProgress = loader->Progress();
    }
    ASSERT_TRUE(loader->IsInitialized());
    EXPECT_EQ(order, (std::vector<std::string>{"index", "action"}));
    EXPECT_FALSE(progressWentBack);
    EXPECT_FLOAT_EQ(loader->Progress(), 1.0f);
    // The tables were handed to their row classes by name.
    EXPECT_GT(PartsData::Size(), 0);
    EXPECT_NE(StoryQuestData::Find(101), nullptr);
    EXPECT_TRUE(loader->TableErrors().empty()) << loader->TableErrors().front();
}

TEST_F(AssetLoaderTest, AbsentAssetsAndSpritesYieldNone) {
    AssetLoader* loader = AssetLoader::Instance();
    loader->Initialize(nullptr);
    for (int i = 0; i < 600 && !loader->IsInitialized(); ++i) Frame();
    EXPECT_EQ(loader->GetAsset<TextAsset>("PartsData"), nullptr);  // texts are released once parsed
    EXPECT_EQ(loader->GetAsset<TextureAtlas>("NoSuchAtlas"), nullptr);
    EXPECT_EQ(loader->GetUISprite("no_such_sprite_anywhere"), nullptr);
    EXPECT_EQ(loader->GetSprite("NoSuchAtlas", "x"), nullptr);
}

TEST_F(AssetLoaderTest, TheBackgroundPicturesAreReadWhenFirstWantedInTheDevicesDefinition) {
    GlTestContext gl(64, 64);
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    AssetLoader::SetSystemRamOverride(1024);
    AssetLoader* loader = AssetLoader::Instance();
    loader->Initialize(nullptr);
    for (int i = 0; i < 600 && !loader->IsInitialized(); ++i) Frame();
    ASSERT_TRUE(loader->IsInitialized());
    EXPECT_EQ(loader->GetAsset<TextureAtlas>("BackgroundImages"), nullptr);  // not read at start
    EXPECT_NE(loader->GetAsset<TextureAtlas>("BackgroundIcons"), nullptr);
    // Asking for one sprite is what brings the atlas in: the same GetAsset lookup gives null
    // before this call and the atlas after it.
    const Sprite* picture = loader->GetBackgroundImageSprite("bg_106");
    ASSERT_NE(picture, nullptr);
    // A small device gets the half-size pictures.
    EXPECT_EQ(picture->originalWidth, 960);
    EXPECT_NE(loader->GetAsset<TextureAtlas>("BackgroundImages"), nullptr);
    // The GL context is a local and is destroyed before TearDown runs, so the scene is cleared
    // here while the context still exists.
    SceneManager::Instance().Clear();
}

TEST_F(AssetLoaderTest, LoadingReadsTheAtlasesButNoPageBeforeItIsDrawn) {
    GlTestContext gl(64, 64);
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    AssetLoader::SetSystemRamOverride(4096);
    AssetLoader* loader = AssetLoader::Instance();
    loader->Initialize(nullptr);
    for (int i = 0; i < 600 && !loader->IsInitialized(); ++i) Frame();
    ASSERT_TRUE(loader->IsInitialized());
    // The wardrobe's icons and the studio's items are there by name, their pictures still on disk.
    for (const char* name : {"BackgroundIcons", "BackgroundObjects", "CharacterIcons", "UISprites"}) {
        auto atlas = loader->GetAsset<TextureAtlas>(name);
        ASSERT_NE(atlas, nullptr) << name;
        for (const auto& page : atlas->Pages()) EXPECT_FALSE(page->IsResident()) << page->Name();
    }
    EXPECT_NE(loader->GetCharacterIconSprite("icon_101001"), nullptr);
    SceneManager::Instance().Clear();
}

TEST_F(AssetLoaderTest, TheCharacterRigsPicturesComeInTheDevicesDefinition) {
    GlTestContext gl(64, 64);
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    EXPECT_EQ(AssetLoader::CharacterLabel(2816), "character");
    EXPECT_EQ(AssetLoader::CharacterLabel(2815), "character.sd");
    int widths[2] = {0, 0};
    // These fall on either side of the 2816 limit: 4096 takes "character" and 1024 takes
    // "character.sd".
    const int rams[2] = {4096, 1024};
    for (int i = 0; i < 2; ++i) {
        AssetLoader::SetSystemRamOverride(rams[i]);
        std::shared_ptr<TextureAtlas> atlas;
        AssetLoader::Instance()->RequestLateBindingAtlas("Character", [&](std::shared_ptr<TextureAtlas> a) { atlas = a; });
        // No frame is stepped in between, so the callback must have run before the request
        // returned.
        ASSERT_TRUE(atlas) << rams[i];
        const Sprite* head = atlas->Find("body_head");
        ASSERT_NE(head, nullptr);
        widths[i] = head->originalWidth;
        SceneManager::Instance().Clear();  // the next device starts with a fresh loader
    }
    // The small device's head is the same picture drawn at half the size.
    EXPECT_NEAR(widths[1] * 2, widths[0], 2);
}

}  // namespace
}  // namespace pelloria
