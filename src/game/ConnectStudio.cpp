#include <string>
#include <utility>

#include "app/MainCanvas.h"
#include "editor/CharacterEditor.h"
#include "editor/CharacterProfilePopup.h"
#include "editor/EditorRequests.h"
#include "game/Connections.h"
#include "progression/SpinWheel.h"
#include "save/SaveData.h"
#include "shop/GachaConfirm.h"
#include "shop/MessageBoxWithStore.h"
#include "studio/BackgroundEditor.h"
#include "studio/Studio.h"
#include "studio/StudioRequests.h"

namespace pelloria {

// The studio: the main menu's backgrounds and studio buttons; the dressing room and the profile for
// a studio character, and the studio's characters refreshed when the dressing room closes; priced items
// through the shop's purchase question and cookie offer; leaving the background editor may offer
// the spin wheel.
void ConnectStudio(Connections& c) {
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Backgrounds).Connect([] {
        if (BackgroundSelector* selector = BackgroundSelector::Instance()) selector->Open();
    }));
    c.bag.Add(MainCanvas::MenuPressed(MainCanvas::Menu::Studio).Connect([] {
        if (Studio* studio = Studio::Instance()) studio->Open(false);
    }));
    c.bag.Add(StudioRequests::EditCharacter().Connect([](int slotId, const StudioRequests::Action&) {
        SaveData* save = SaveData::Instance();
        CharacterEditor* editor = CharacterEditor::Instance();
        if (!save || !editor) return;
        for (const auto& record : save->CharacterSlots())
            if (record && record->slotId == slotId) editor->Open(slotId, record, 0);
    }));
    c.bag.Add(StudioRequests::OpenProfile().Connect(
        [](const Sprite* picture, const StudioRequests::CharacterRecord& record, const StudioRequests::NameChanged& closed) {
            if (CharacterProfilePopup* profile = CharacterProfilePopup::Instance()) profile->Open(picture, record, closed);
        }));
    c.bag.Add(EditorRequests::RefreshStudio().Connect([] {
        if (Studio* studio = Studio::Instance(); studio && studio->IsOpened()) studio->Refresh();
    }));
    c.bag.Add(StudioRequests::ConfirmPurchase().Connect([](const std::string& message, int price, StudioRequests::Action yes) {
        if (GachaConfirm* confirm = GachaConfirm::Instance()) confirm->Open(message, std::move(yes), price);
    }));
    c.bag.Add(StudioRequests::NotEnoughCookies().Connect([](const std::string& message) {
        if (MessageBoxWithStore* box = MessageBoxWithStore::Instance()) box->OpenToGetCookies(message);
    }));
    c.bag.Add(StudioRequests::OfferSpinWheel().Connect([] {
        SpinWheelMenu::OfferOnLeaving(SpinWheelMenu::OpenType::ExitEditBackground);
    }));
}

}  // namespace pelloria
