/*
 * Lets the player spend dyeing potions and spare copies of a part on unlocking its colours at
 * random. Open works out how many can be used, the plus and minus buttons move the number within
 * that limit, and confirming closes the popup and runs Dye, which does the draws and the payment
 * in the store. The colours obtained are then passed on to be shown as a result, and the colour
 * bar that opened the popup is refreshed.
 */
#include "editor/DyeingConfirm.h"

#include <algorithm>
#include <string>

#include "app/PushManager.h"
#include "app/AssetLoader.h"
#include "app/MissionReports.h"
#include "app/UIButton.h"
#include "character/ColorVariationManager.h"
#include "data/ColorVariationData.h"
#include "data/PartsData.h"
#include "editor/ColorVariationSelector.h"
#include "editor/EditorRequests.h"
#include "app/palette/GetDyeingColorSlot.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/services/Analytics.h"
#include "platform/services/Services.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "save/SaveData.h"

namespace pelloria {

// Empty both when the part has no variations and when all are unlocked; either way MaxPotionCount
// comes to 0 and nothing can be dyed.
std::vector<int> DyeingConfirm::LockedVariations(int typeId) {
    std::vector<int> locked;
    const auto* variations = ColorVariationManager::Instance().GetData(typeId);
    if (!variations) return locked;
    for (const ColorVariationData* v : *variations)
        if (v && !ColorVariationManager::Instance().HasColor(*v)) locked.push_back(v->ColorVariationId());
    return locked;
}

// One dye costs one potion and one spare copy and needs one colour still locked, so the scarcest
// decides: 5 copies, 3 potions and 2 locked colours give 2.
int DyeingConfirm::MaxPotionCount(int typeId) {
    const SaveData* save = SaveData::Instance();
    if (!save) return 0;
    const auto it = save->ItemExtraCount().find(typeId);
    const int extra = it == save->ItemExtraCount().end() ? 0 : it->second;
    const int potions = save->variables.DyeingPotion.Value();
    const int locked = static_cast<int>(LockedVariations(typeId).size());
    return std::max(0, std::min({extra, potions, locked}));
}

std::set<int> DyeingConfirm::Dye(int typeId, int potions) {
    std::set<int> obtained;
    SaveData* save = SaveData::Instance();
    if (!save) return obtained;
    // Never more than the part can still give: a draw from an empty list would take potions and
    // copies for nothing.
    const int count = std::min(potions, MaxPotionCount(typeId));
    if (count <= 0) return obtained;
    std::vector<int> candidates = LockedVariations(typeId);
    // Held until the function returns, so the unlocks, the debit and the removal of copies all
    // fall within one change.
    auto change = save->BeginChange();
    for (int i = 0; i < count && !candidates.empty(); ++i) {
        const int pick = Random::Range(0, static_cast<int>(candidates.size()));
        const int id = candidates[static_cast<std::size_t>(pick)];
        // Taking the drawn entry out of the list keeps it from coming up again, so no draw is
        // spent on a colour just unlocked.
        candidates.erase(candidates.begin() + pick);
        obtained.insert(id);
        save->ObtainVariationColor(id);
        AnalyticsEvents::Send("dye_item", {{"dye_item_id", std::to_string(typeId)}});
    }
    // The price follows the colours obtained, not the number asked for: asking for 5 with a limit
    // of 2 costs 2 potions and 2 copies.
    const int used = static_cast<int>(obtained.size());
    save->Debit(MoneyType::DyeingPotion, used);
    save->RemoveItemExtraCount(typeId, used);
    return obtained;
}

void DyeingConfirm::BindFields(TemplateBinder& b) {
    b.Optional("itemIcon", itemIcon);
    b.Field("extraCountText", extraCountText);
    b.Field("potionCountText", potionCountText);
    b.Field("closeButton", closeButton);
    b.Field("confirmButton", confirmButton);
    b.Field("minusButton", minusButton);
    b.Field("plusButton", plusButton);
    b.Optional("colorSlotsRoot", colorSlotsRoot);
}

void DyeingConfirm::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    if (confirmButton) confirmButton->onPointerClick = [this] { OnClickedConfirm(); };
    if (minusButton) minusButton->onPointerClick = [this] { OnClickedMinus(); };
    if (plusButton) plusButton->onPointerClick = [this] { OnClickedPlus(); };
}

void DyeingConfirm::Open(ColorVariationSelector* selector, int typeId) {
    Popup<DyeingConfirm>::Open();
    colorSelector = selector;
    itemTypeId = typeId;
    const PartsData* part = PartsData::Find(typeId);
    if (itemIcon && part) {
        if (AssetLoader* loader = AssetLoader::Instance()) itemIcon->SetSprite(loader->GetCharacterIconSprite(part->IconPath()));
    }
    const SaveData* save = SaveData::Instance();
    int extra = 0;
    if (save) {
        const auto it = save->ItemExtraCount().find(typeId);
        if (it != save->ItemExtraCount().end()) extra = it->second;
    }
    Localization::Instance().SetToken("ExtraCount", std::to_string(extra));
    if (extraCountText) extraCountText->SetText(Tr("Editor/DyeingExtraCount"));
    // The number starts at the limit, so confirming straight away uses as many potions as the part
    // allows.
    usingPotionCount = maxPotionCount = MaxPotionCount(typeId);
    ShowCount();
    if (colorSlotsRoot) {
        const auto* variations = ColorVariationManager::Instance().GetData(typeId);
        FillDyeingColorSlots(*colorSlotsRoot, slots_, variations ? *variations : std::vector<const ColorVariationData*>{}, {});
    }
}

// With a limit of 0 or 1 there is nothing to choose, so both buttons are hidden.
void DyeingConfirm::ShowCount() {
    if (potionCountText) potionCountText->SetText(std::to_string(usingPotionCount));
    if (minusButton) minusButton->GetElement().SetActive(maxPotionCount > 1);
    if (plusButton) plusButton->GetElement().SetActive(maxPotionCount > 1);
}

void DyeingConfirm::OnClickedMinus() {
    // The lower bound is applied before the upper one: a count of 1 stays at 1, but with a limit
    // of 0 the result is 0 and not 1.
    usingPotionCount = std::min(std::max(usingPotionCount - 1, 1), maxPotionCount);
    ShowCount();
}

void DyeingConfirm::OnClickedPlus() {
    usingPotionCount = std::min(usingPotionCount + 1, maxPotionCount);
    ShowCount();
}

void DyeingConfirm::OnClickedConfirm() {
    Close();
    const int typeId = itemTypeId;
    // Dye works out the limit again, so the chosen count is cut down if the store has come to
    // allow less since Open.
    const std::set<int> obtained = Dye(typeId, usingPotionCount);
    const int count = static_cast<int>(obtained.size());
    if (count > 0) {
        EditorRequests::RequestDyeingResult(typeId, obtained,
                                            [count] { MissionReports::ReportProgress(MissionKind::Dyeing, count); });
    }
    // Runs even when nothing was dyed; Refresh rereads the locks and the spare copies from the
    // store.
    if (colorSelector) colorSelector->Refresh();
}

}  // namespace pelloria
