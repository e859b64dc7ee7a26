#pragma once
// The shortage box: a notice with the way to the store, or an offer (free cookies for a watched
// advertisement) with yes and no.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/Popup.h"
#include "data/Enums.h"
#include "platform/services/Advertising.h"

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

class MessageBoxWithStore : public Popup<MessageBoxWithStore> {
public:
    Text* title = nullptr;
    Text* message = nullptr;
    Text* storeMessage = nullptr;
    Text* noButtonText = nullptr;
    UIButton* gotoStoreButton = nullptr;
    UIButton* noButton = nullptr;
    UIButton* yesButton = nullptr;
    std::function<bool()> onAccept;

    void Open(const std::string& titleText, const std::string& messageText, const std::string& storeText);
    void Open(const std::string& titleText, const std::string& messageText, const std::string& storeText,
              std::function<bool()> accept);
    using Popup<MessageBoxWithStore>::Open;
    // Free cookies for a rewarded advertisement, or the store.
    void OpenToGetCookies(const std::string& titleText);
    // Too few of a currency: the store's notice (clovers) or the free-cookie offer (cookies).
    static void OpenShortage(MoneyType type);
    // The reward of a watched free-cookie advertisement: the cookies credited, shown, and the
    // mission reported when their popup closes.
    static void PayCookieAdReward();

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "MessageBoxWithStore"; }

protected:
    void InitializeSelf() override;

private:
    // Starts a rewarded advertisement paying the free cookies; false when none can be asked for.
    bool ShowCookieAd();
};

}  // namespace pelloria
