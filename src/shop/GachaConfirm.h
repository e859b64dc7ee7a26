#pragma once
// Asks before cookies are spent on a draw or a part: the message, the price and yes or no.
#include <functional>
#include <string>

#include "app/Popup.h"

namespace pelloria {

class Character;
class Element;
class RawImage;
class Text;
class Tween;
class UIButton;
class UIImage;
class PartsData;
class BackgroundData;
class ColorVariationData;

class GachaConfirm : public Popup<GachaConfirm> {
public:
    Text* cookie = nullptr;
    Text* message = nullptr;
    UIButton* noButton = nullptr;
    UIButton* yesButton = nullptr;
    std::function<void()> onSubmit;

    void Open(const std::string& messageText, std::function<void()> submit, int requireCookieCount);
    using Popup<GachaConfirm>::Open;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "GachaConfirm"; }

protected:
    void InitializeSelf() override;
};

// One reward view: a part or background item's icon with its extra count, or a currency amount.

}  // namespace pelloria
