#pragma once
// The photo screen over the staged scene: a shape for the picture with guide bars, a picture from
// the gallery laid over the scene, and the photo saved to the album or handed to the share sheet.
// The photo is the scene drawn again off screen at twice the screen's size (at least 3840 pixels
// wide for the whole screen's shape), so nothing of this screen is in it.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/Popup.h"
#include "app/UIButton.h"
#include "platform/render/Image.h"
#include "studio/SceneRules.h"

namespace pelloria {

class RawImage;
class Texture;
class UIImage;

class RatioButton : public UIButton {
public:
    int currIndex = 1;
    scene::PhotoShape Shape() const { return static_cast<scene::PhotoShape>(currIndex); }
    void SetNext();
    void Refresh();
    float GetGuideWidth(glm::vec2 canvas) const { return scene::GuideWidth(Shape(), canvas); }
    glm::ivec2 GetTextureSize(glm::ivec2 screen) const { return scene::PhotoSize(Shape(), screen); }
    std::string TypeName() const override { return "RatioButton"; }
};

class ImportedImage : public Component {
public:
    RawImage* importedRawImage = nullptr;
    UIButton* deleteButton = nullptr;
    UIButton* reverseButton = nullptr;
    UIButton* rotateButton = nullptr;
    bool isReverse = false;
    float rotateAngle = 0.0f;
    float rotateDirection = 1.0f;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};

    void Clear();
    void Import(std::shared_ptr<Texture> texture);
    bool HasPicture() const;
    void OnClickDelete();
    void OnClickReverse();
    void OnClickRotate();

    void OnCreated() override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "ImportedImage"; }

private:
    void ResizeImage(float width, float height);
    void UpdateRotation();
};

class ScreenShotOrShare : public Popup<ScreenShotOrShare> {
public:
    static constexpr const char* Album = "Tessaly";
    static constexpr const char* SharedFile = "SharedImage.png";

    Element* importedImageFrame = nullptr;
    UIImage* flash = nullptr;
    UIImage* tutorialImage = nullptr;
    ImportedImage* importedImage = nullptr;
    RatioButton* ratioButton = nullptr;
    Element* leftGuide = nullptr;
    Element* rightGuide = nullptr;
    UIButton* closeButton = nullptr;
    UIButton* loadButton = nullptr;
    UIButton* saveButton = nullptr;
    UIButton* shareButton = nullptr;

    // The scene photographed, and the studio's controls put away while this screen is up.
    std::function<Element*()> sceneRoot;
    std::function<void(bool shown)> showStudioControls;
    // The path the last saved photo went to.
    const std::optional<std::string>& LastSavedPath() const { return lastSaved_; }

    void ShareScreen();
    void OnClickRatio();
    void OnClickLoad();
    void OnLoadImage(const std::optional<std::string>& path);
    void OnClickSave();
    // The photo of the chosen shape, at high resolution.
    std::optional<Image> CreateScreenShot();

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "ScreenShotOrShare"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    void UpdateRatio();
    void StartTutorial();
    void StopTutorial();
    Element* importedHome_ = nullptr;
    std::optional<std::string> lastSaved_;
    bool tutorialRunning_ = false;
};

}  // namespace pelloria
