#pragma once
// The full-screen wait, with a changing picture of the game's world and a blinking line.
#include <memory>

#include "app/Popup.h"
#include "platform/core/StepSequence.h"

namespace pelloria {

class UIImage;
class Text;
class Tween;
class UIButton;

class Loading : public Popup<Loading> {
public:
    UIImage* image = nullptr;
    Text* loadingText = nullptr;

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "Loading"; }
    // The picture shown now ("sample_01".."sample_28").
    const std::string& CurrentPicture() const { return currentPicture_; }

protected:
    void OnOpened() override;
    void OnClosed() override;

private:
    StepSequence PictureCycle();
    SequenceHandle cycle_;
    std::string currentPicture_;
    float authoredAlpha_ = -1.0f;
};

}  // namespace pelloria
