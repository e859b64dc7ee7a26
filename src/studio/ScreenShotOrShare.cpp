/*
 * Runs the photo screen: the player picks a shape, may lay a gallery picture over the scene, and
 * the scene is then captured as a PNG for the album or the share sheet. Opening moves the imported
 * picture under the scene root, because the capture draws that root; closing clears it and moves
 * it home. Saving and sharing both go through CreateScreenShot, which reads the shape from the
 * ratio button. The opener has to set sceneRoot and showStudioControls beforehand, since OnOpened
 * calls both.
 */
#include "studio/ScreenShotOrShare.h"

#include <cmath>

#include "app/MissionReports.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/StepSequence.h"
#include "platform/i18n/Localization.h"
#include "app/MessageBox.h"
#include "platform/render/Texture.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/services/Gallery.h"
#include "platform/services/Services.h"
#include "platform/services/Share.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "studio/SceneCapture.h"

namespace pelloria {

namespace {
void ShowElement(Element* e, bool on) {
    if (e) e->SetActive(on);
}
// The handle is taken by value because the coroutine runs on after its caller returns, and it is
// asked again after each wait since the element may be gone by then. The loop has no end of its
// own; StopTutorial ends it.
StepSequence BlinkHint(Handle<Element> hint) {
    for (;;) {
        if (Element* e = hint.Get()) e->SetActive(true);
        co_await RealSeconds(0.8f);
        if (Element* e = hint.Get()) e->SetActive(false);
        co_await RealSeconds(0.2f);
    }
}
}  // namespace

// ---- RatioButton ----

void RatioButton::SetNext() {
    currIndex = static_cast<int>(scene::NextPhotoShape(Shape()));
    Refresh();
}

// Child i stands for the shape whose enum value is i, so the children's order has to follow
// PhotoShape. With currIndex 1 the second child is shown and the others are hidden.
void RatioButton::Refresh() {
    const auto& children = GetElement().Children();
    for (std::size_t i = 0; i < children.size(); ++i) children[i]->SetActive(static_cast<int>(i) == currIndex);
}

// ---- ImportedImage ----

void ImportedImage::BindFields(TemplateBinder& b) {
    b.Field("importedRawImage", importedRawImage);
    b.Field("deleteButton", deleteButton);
    b.Field("reverseButton", reverseButton);
    b.Field("rotateButton", rotateButton);
}

void ImportedImage::OnCreated() {
    if (deleteButton) deleteButton->onPointerClick = [this] { OnClickDelete(); };
    if (reverseButton) reverseButton->onPointerClick = [this] { OnClickReverse(); };
    if (rotateButton) rotateButton->onPointerClick = [this] { OnClickRotate(); };
    Clear();
}

bool ImportedImage::HasPicture() const { return importedRawImage && importedRawImage->texture != nullptr; }

void ImportedImage::Clear() {
    if (!importedRawImage) return;
    importedRawImage->texture.reset();
    importedRawImage->color = {0, 0, 0, 0};
    Element& e = importedRawImage->GetElement();
    e.localRotation = 0.0f;
    e.localScale = {1, 1, 1};
    e.SetActive(false);
    isReverse = false;
    rotateAngle = 0.0f;
    rotateDirection = 1.0f;
}

void ImportedImage::Import(std::shared_ptr<Texture> texture) {
    if (!importedRawImage || !texture) return;
    importedRawImage->GetElement().SetActive(true);
    // The texture goes in before ResizeImage, which returns at once while there is no picture. The
    // size is read from the image because the parameter is empty after the move.
    importedRawImage->texture = std::move(texture);
    ResizeImage(static_cast<float>(importedRawImage->texture->Width()), static_cast<float>(importedRawImage->texture->Height()));
    importedRawImage->color = {1, 1, 1, 1};
    GetElement().SetActive(true);
}

// The two numbers are the texture's sides as they lie on the screen, swapped after a quarter turn,
// and they decide the fit. The size that is set belongs to the unturned element, because
// localRotation turns it afterwards.
void ImportedImage::ResizeImage(float width, float height) {
    if (!HasPicture()) return;
    const glm::vec2 tex{static_cast<float>(importedRawImage->texture->Width()), static_cast<float>(importedRawImage->texture->Height())};
    importedRawImage->GetElement().SetSize(scene::ImportedImageSize(tex, {width, height}, referenceResolution));
}

void ImportedImage::OnClickReverse() {
    isReverse = !isReverse;
    rotateDirection = -rotateDirection;
    UpdateRotation();
}

void ImportedImage::OnClickRotate() {
    if (!HasPicture()) return;
    // fmod keeps the sign, so a mirrored picture, which turns by -90, runs through -90, -180, -270
    // and zero. The test below works for both directions: the remainder by 180 is zero for half
    // turns and 90 or -90 for quarter turns, where a 400 by 300 texture is fitted as 300 by 400.
    rotateAngle = std::fmod(rotateAngle + 90.0f * rotateDirection, 360.0f);
    const float w = static_cast<float>(importedRawImage->texture->Width()), h = static_cast<float>(importedRawImage->texture->Height());
    if (std::fmod(rotateAngle, 180.0f) != 0.0f) ResizeImage(h, w);
    else ResizeImage(w, h);
    UpdateRotation();
}

void ImportedImage::UpdateRotation() {
    if (!importedRawImage) return;
    Element& e = importedRawImage->GetElement();
    e.localRotation = rotateAngle;
    // The mirror image: a turn about the upright axis after the turn on the screen.
    e.localScale.x = isReverse ? -1.0f : 1.0f;
}

void ImportedImage::OnClickDelete() {
    Clear();
    GetElement().SetActive(false);
}

// ---- ScreenShotOrShare ----

void ScreenShotOrShare::BindFields(TemplateBinder& b) {
    b.Field("importedImageFrame", importedImageFrame);
    b.Field("flash", flash);
    b.Field("tutorialImage", tutorialImage);
    b.Field("importedImage", importedImage);
    b.Field("ratioButton", ratioButton);
    b.Field("leftGuide", leftGuide);
    b.Field("rightGuide", rightGuide);
    b.Field("closeButton", closeButton);
    b.Field("loadButton", loadButton);
    b.Field("saveButton", saveButton);
    b.Field("shareButton", shareButton);
}

void ScreenShotOrShare::InitializeSelf() {
    if (ratioButton) ratioButton->onPointerClick = [this] { OnClickRatio(); };
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    if (loadButton) loadButton->onPointerClick = [this] { OnClickLoad(); };
    if (saveButton) saveButton->onPointerClick = [this] { OnClickSave(); };
    if (shareButton) shareButton->onPointerClick = [this] { ShareScreen(); };
    const SaveData* save = SaveData::Instance();
    if (tutorialImage && save && save->option.screenShotRatioTutorialCompleted) tutorialImage->GetElement().SetActive(false);
    if (flash) flash->color = {1, 1, 1, 0};
}

void ScreenShotOrShare::OnOpened() {
    // Typing ends here: the caret is not part of a photo.
    if (InputField* typing = InputField::Focused()) typing->Unfocus();
    if (importedImage) {
        Element& picture = importedImage->GetElement();
        picture.SetActive(false);
        // The imported picture lies in the scene, so the photo holds it and nothing of this screen.
        if (Element* root = sceneRoot ? sceneRoot() : nullptr) {
            // The first parent is kept for good. Read again while the picture lies under the scene
            // root, it would make the root its home, and OnClosed could not bring the picture
            // back.
            if (!importedHome_) importedHome_ = picture.Parent();
            picture.SetParent(root);
            picture.SetAsLastSibling();
        }
    }
    ShowElement(importedImageFrame, false);
    if (showStudioControls) showStudioControls(false);
    if (ratioButton) ratioButton->Refresh();
    UpdateRatio();
    const SaveData* save = SaveData::Instance();
    if (save && !save->option.screenShotRatioTutorialCompleted) StartTutorial();
}

void ScreenShotOrShare::OnClosed() {
    StopTutorial();
    if (importedImage) {
        importedImage->Clear();
        if (importedHome_) importedImage->GetElement().SetParent(importedHome_);
        importedImage->GetElement().SetActive(false);
    }
    if (showStudioControls) showStudioControls(true);
}

void ScreenShotOrShare::StartTutorial() {
    if (!tutorialImage || tutorialRunning_) return;
    tutorialRunning_ = true;
    Element* hint = &tutorialImage->GetElement();
    Handle<Element> self(hint);
    // Shown 0.8 s, hidden 0.2 s, again and again until the shape is changed once.
    Sequences().Start(BlinkHint(self));
}

// The blink may be caught in its shown or its hidden phase, so the hint is switched off here as
// well. StopAll would also end any other sequence started through Sequences().
void ScreenShotOrShare::StopTutorial() {
    if (!tutorialRunning_) return;
    tutorialRunning_ = false;
    Sequences().StopAll();
    if (tutorialImage) tutorialImage->GetElement().SetActive(false);
}

void ScreenShotOrShare::UpdateRatio() {
    if (!ratioButton) return;
    const glm::vec2 canvas = GetElement().Size();
    const float w = ratioButton->GetGuideWidth(canvas);
    for (Element* guide : {leftGuide, rightGuide})
        if (guide) guide->SetSize({w, guide->Size().y});
}

void ScreenShotOrShare::OnClickRatio() {
    if (!ratioButton) return;
    ratioButton->SetNext();
    UpdateRatio();
    if (SaveData* save = SaveData::Instance()) {
        save->option.screenShotRatioTutorialCompleted = true;
        save->SaveOptions();
    }
    StopTutorial();
}

void ScreenShotOrShare::OnClickLoad() {
    // The picker may answer after this screen is gone, so the callback asks the handle before it
    // uses this.
    Handle<Component> self(this);
    Services::Gallery().PickImage("", "image/*", [self, this](std::optional<std::string> path) {
        if (self.Get()) OnLoadImage(path);
    });
}

void ScreenShotOrShare::OnLoadImage(const std::optional<std::string>& path) {
    if (!path) return;
    auto bytes = Services::Gallery().LoadImageFile(*path);
    std::optional<Image> image;
    std::string why = "Studio/PictureUnreadable";
    if (bytes) {
        // The size is asked for first, so a picture over the limit is refused without being
        // decoded and gets its own message. A side exactly at the limit passes. When no size can
        // be read, the decoder still tries with the same limit.
        const auto size = Image::ReadPngSize(*bytes);
        if (size && (size->width > Gallery::PictureLimit.width || size->height > Gallery::PictureLimit.height))
            why = "Studio/PictureTooLarge";
        else
            image = Image::DecodePng(*bytes, *path, Gallery::PictureLimit);
    }
    std::shared_ptr<Texture> texture = image ? Texture::Create(*image, *path) : nullptr;
    if (!texture) {
        Log::Warning("Couldn't load texture from " + *path);
        // The player learns why nothing appeared; the screen stays as it was.
        if (MessageBox* box = MessageBox::Instance()) box->Open(Tr("MessageBox/Notice"), Tr(why));
        return;
    }
    if (importedImage) importedImage->Import(std::move(texture));
    ShowElement(importedImageFrame, true);
}

std::optional<Image> ScreenShotOrShare::CreateScreenShot() {
    Element* root = sceneRoot ? sceneRoot() : nullptr;
    if (!root || !ratioButton) return std::nullopt;
    const glm::ivec2 screen = Application::Instance().ScreenSize();
    const glm::ivec2 size = scene::HighResolutionPhotoSize(ratioButton->Shape(), glm::max(screen, glm::ivec2(1)));
    const glm::ivec2 whole = scene::HighResolutionPhotoSize(scene::PhotoShape::Whole, glm::max(screen, glm::ivec2(1)));
    // The last argument is the photo's share of the full width: 1 for the whole screen, less for a
    // narrower shape.
    auto image = CaptureElement(*root, size, static_cast<float>(size.x) / static_cast<float>(whole.x));
    // A photo has no see-through parts.
    if (image) image->ForceOpaque();
    return image;
}

void ScreenShotOrShare::OnClickSave() {
    const bool frameShown = importedImageFrame && importedImageFrame->ActiveSelf();
    ShowElement(importedImageFrame, false);
    if (flash) {
        flash->color = {1, 1, 1, 1};
        Handle<Component> f(flash);
        UIImage* img = flash;
        // The white fades slowly at first: after 0.2 of the 0.4 seconds InQuad has covered a
        // quarter of the way, so alpha is still 0.75. The setter asks the handle before it uses
        // the plain pointer, in case the flash is destroyed meanwhile.
        Tween::FromTo<glm::vec4>([f, img](glm::vec4 c) { if (f.Get()) img->color = c; }, glm::vec4(1), glm::vec4(1, 1, 1, 0), 0.4f)
            ->SetEase(Ease::InQuad).SetLink(flash->LifeToken()).SetUpdate(true);
    }
    if (auto photo = CreateScreenShot()) {
        const LocalDateTime t = Clock::LocalNow();
        std::tm tm{};
        // std::tm counts years from 1900 and months from 0, so March 2025 becomes 125 and 2.
        tm.tm_year = t.year - 1900;
        tm.tm_mon = t.month - 1;
        tm.tm_mday = t.day;
        tm.tm_hour = t.hour;
        tm.tm_min = t.minute;
        tm.tm_sec = t.second;
        const auto png = photo->EncodePng();
        lastSaved_ = Services::Gallery().SaveImage(png, Album, scene::PhotoFileName(tm));
    }
    ShowElement(importedImageFrame, frameShown);
}

// Opens the screen if need be, but a photo also needs sceneRoot, which
// Studio::OnClickedCaptureButton sets; without it no file is shared and no progress is reported.
// The frame is hidden for the capture and then put back as it was.
void ScreenShotOrShare::ShareScreen() {
    if (!IsOpened()) Open();
    const bool frameShown = importedImageFrame && importedImageFrame->ActiveSelf();
    ShowElement(importedImageFrame, false);
    bool handed = false;
    if (auto photo = CreateScreenShot()) {
        const auto png = photo->EncodePng();
        handed = !png.empty() && Services::Share().ShareFile(SharedFile, png, "Pelloria", " #pelloria");
    }
    // Counted only when the share sheet really got the picture.
    if (handed) MissionReports::ReportProgress(MissionKind::ShareCharacter, 1);
    ShowElement(importedImageFrame, frameShown);
}

}  // namespace pelloria
