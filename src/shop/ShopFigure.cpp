/*
 * Gives popups one shared model in the scene and shows it in a popup's image through the popup
 * camera. MountShopFigure supplies the figure pointer that the other two functions take, so it has
 * to come first. ShowShopFigure and HideShopFigure then work as a pair around the time a popup is
 * open.
 */
#include "shop/ShopFigure.h"

#include <algorithm>

#include "app/AssetLoader.h"
#include "app/MainCharacter.h"
#include "app/MissionReports.h"
#include "app/UIButton.h"
#include "app/Wallet.h"
#include "character/Character.h"
#include "character/ColorVariationManager.h"
#include "character/RenderTextureCamera.h"
#include "data/BackgroundData.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/render/RenderTarget.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/services/Advertising.h"
#include "platform/services/Services.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "save/SaveData.h"
#include "shop/Boutique.h"
#include "shop/GachaConfirm.h"
#include "shop/GetItem.h"
#include "shop/GetSetItem.h"
#include "shop/MessageBoxWithStore.h"
#include "shop/ShopFigure.h"
#include "shop/Store.h"

namespace pelloria {

namespace {

constexpr const char* kFigureWorld = "popupWorld";
constexpr const char* kFigureName = "shopCharacter";

}  // namespace

Character* MountShopFigure(Element& popup, Element*& figure) {
    Scene* own = popup.GetScene();
    Scene& scene = own ? *own : SceneManager::Instance().ActiveScene();
    Element* world = nullptr;
    // The world may be a root itself or lie deeper under one; the search ends at the first match.
    for (const auto& root : scene.Roots()) {
        world = root->Name() == kFigureWorld ? root.get() : root->FindDescendant(kFigureWorld);
        if (world) break;
    }
    if (!world) world = &scene.CreateRoot(kFigureWorld);
    // Looked up by name, so a second popup in the same scene gets the figure the first one made
    // instead of another beside it.
    figure = world->FindDescendant(kFigureName);
    if (!figure) {
        figure = &world->CreateChild(kFigureName);
        figure->usesRect = false;
        // Where the editor stands its figure, so the camera frames both alike.
        if (Element* editor = world->FindDescendant("editorCharacter")) {
            figure->localPosition = editor->localPosition;
            figure->localScale = editor->localScale;
        } else {
            figure->localPosition = {0.0f, -4.75f};
            figure->localScale = {0.0094f, 0.0094f, 1.0f};
        }
        figure->SetActive(false);
    }
    // Runs for a found figure as well as a new one. `figure` is set even when the result is null.
    Character* character = MainCharacter::Mount(*figure);
    if (!character) Log::Error("Shop: no figure to dress; sets are shown without their model");
    return character;
}

void ShowShopFigure(Element* figure, RawImage* image) {
    if (figure) figure->SetActive(true);
    RenderTextureCamera* camera = RenderTextureCamera::Instance();
    if (camera && image) {
        // The target is made to the size of the image's element; without a target the image has no
        // texture.
        RenderTarget* target = camera->CreateTexture(image->GetElement().Size());
        image->texture = target ? target->ColorTexture() : nullptr;
    }
}

void HideShopFigure(Element* figure, RawImage* image) {
    // The image lets go of the texture before the camera releases the target behind it.
    if (image) image->texture = nullptr;
    if (RenderTextureCamera* camera = RenderTextureCamera::Instance()) camera->ReleaseTexture();
    if (figure) figure->SetActive(false);
}

}  // namespace pelloria
