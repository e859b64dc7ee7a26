/*
 * Renders the notice box offscreen at 1280x720 and compares the result with a stored picture. The
 * test itself does the start-up work the box depends on: catalog, translations, fonts, component
 * types, sprite atlases and templates, all in place before the layer is built. The popup is then
 * opened, advanced by one frame, drawn and read back.
 */
#include <gtest/gtest.h>

#include "GlTestContext.h"
#include "Golden.h"
#include "SceneFixture.h"
#include "app/FrameComponents.h"
#include "app/MessageBox.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/i18n/Localization.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextureAtlas.h"
#include "platform/scene/DrawContext.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace pelloria {
namespace {

// The notice box as the player sees it, drawn offscreen with the game's own fonts and sprites.
// PELLORIA_UPDATE_GOLDEN=1 rewrites the picture after an intended change of the look.
class PopupGoldenTest : public test::SceneFixture {};

TEST_F(PopupGoldenTest, TheNoticeBoxLooksAsDesigned) {
    GlTestContext gl(1280, 720);
    ASSERT_TRUE(gl.Ok()) << gl.Error();
    std::string error;
    ASSERT_TRUE(AssetCatalog::Instance().Load(PELLORIA_ASSET_DIR, error)) << error;
    ASSERT_TRUE(Localization::Instance().LoadAll(std::string(PELLORIA_ASSET_DIR) + "/locale"));
    // The title comes from a translation, so the language is fixed to keep the picture the same.
    Localization::Instance().SetCurrentLanguage("en");
    ASSERT_TRUE(Fonts::Load(PELLORIA_ASSET_DIR));
    RegisterUiComponents();
    RegisterFrameComponents();
    // Holds the loaded atlases for as long as the sprite look-up below needs them, since that
    // look-up captures this map by reference.
    std::map<std::string, std::shared_ptr<Asset>> atlases;
    for (const CatalogEntry* e : AssetCatalog::Instance().WithLabel("ui"))
        if (auto a = AssetCatalog::Instance().LoadEntry(*e); a && a->atlas) atlases[a->name] = a;
    Subscription sprites = SpriteLibrary::Sprites().Install([&](const std::string& atlas, const std::string& name) -> const Sprite* {
        auto it = atlases.find(atlas);
        return it == atlases.end() ? nullptr : it->second->atlas->Find(name);
    });
    // Must precede Build, which looks up MessageBox by its template name.
    for (const CatalogEntry* e : AssetCatalog::Instance().WithLabel("templates")) AssetCatalog::Instance().LoadEntry(*e);
    Build(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},"components":[{"type":"Canvas"}],
              "children":[{"template":"MessageBox"}]})");
    PopupManager::Instance()->Initialize();
    MessageBox::Instance()->Open(Tr("MessageBox/Notice"), "Your outfit has been saved in slot 2.");
    Frame();
    auto renderer = Renderer::Create();
    ASSERT_NE(renderer, nullptr);
    DrawContext::DrawLayers(*renderer, {gl.Width(), gl.Height()}, {0.96f, 0.93f, 0.96f, 1});
    // Drawing work still queued has to reach the screen buffer before it is read.
    renderer->Flush();
    auto shot = renderer->ReadScreen();
    ASSERT_TRUE(shot);
    // Makes the alpha channel uniform, so the comparison is about colour alone.
    shot->ForceOpaque();
    EXPECT_TRUE(CompareWithGolden(*shot, "popup_messagebox"));
    // The look-up is removed while the map it refers to still exists, and the scene and fonts go
    // while the GL context is alive; gl is the first local and so is destroyed last.
    sprites.Dispose();
    SceneManager::Instance().Clear();
    Fonts::Shutdown();
}

}  // namespace
}  // namespace pelloria
