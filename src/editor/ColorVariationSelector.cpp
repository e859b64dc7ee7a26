/*
 * Runs a bar of colour buttons for one item slot: it slides in, marks the colour in use and passes
 * a newly chosen one back to the slot. A pool of buttons is built on first use, and Open gives
 * them their colours and hides the rest. A tap goes from the button to the selector and, once the
 * marks are redrawn, on to the ItemSlot; a locked button stops it at the start. Holding a button
 * starts a timer that shows its colour name. That timer and the slide are kept as weak references,
 * so a new one can cut the old one short.
 */
#include "editor/ColorVariationSelector.h"

#include <string>

#include "app/AssetLoader.h"
#include "app/UIButton.h"
#include "app/palette/ColorNames.h"
#include "app/palette/PalettePresetButton.h"
#include "character/ColorVariationManager.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "editor/CharacterEditor.h"
#include "editor/DyeingConfirm.h"
#include "editor/ItemSlot.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "save/SaveData.h"

namespace pelloria {

// ---------------------------------------------------------------- ColorVariationButton

void ColorVariationButton::BindFields(TemplateBinder& b) {
    b.Optional("selected", selected);
    b.Field("activatedIcon", activatedIcon);
    b.Optional("lockedMark", lockedMark);
}

void ColorVariationButton::OnCreated() {
    if (activatedIcon) activatedIcon->material = Material::Create("Pelloria/ColorVariationButton");
    if (auto* button = GetElement().Find<UIButton>()) {
        button->onPointerClick = [this] { OnSelect(); };
        button->onPointerDown = [this] {
            if (selector) selector->BeginPress(this);
        };
        button->onPointerUp = [this] {
            if (selector) selector->EndPress();
        };
    }
}

int ColorVariationButton::ColorVariationId() const { return colorData ? colorData->ColorVariationId() : 0; }

bool ColorVariationButton::IsUnlocked() const {
    return colorData && ColorVariationManager::Instance().HasColor(*colorData);
}

void ColorVariationButton::Initialize(ColorVariationSelector* owner, const ColorVariationData* data, PartsSubType subType) {
    selector = owner;
    colorData = data;
    if (data && activatedIcon) {
        const std::optional<Color> first = ParseHtmlColor("#" + data->Color1());
        // Eyes take their second swatch colour from Color4, other parts from Color2. If the second
        // does not parse, the first is used for both, so a good Color1 with an unreadable Color2
        // gives a swatch of one colour; if the first fails, Color{} stands in for it.
        const std::string& secondText = subType == PartsSubType::Eye ? data->Color4() : data->Color2();
        std::optional<Color> second = ParseHtmlColor("#" + secondText);
        if (!second) second = first;
        SetSwatchColors(*activatedIcon, first.value_or(Color{}), second.value_or(Color{}));
    }
    Refresh();
}

void ColorVariationButton::Refresh() {
    const bool unlocked = IsUnlocked();
    if (activatedIcon) activatedIcon->GetElement().SetActive(colorData && unlocked);
    if (lockedMark) lockedMark->SetActive(colorData && !unlocked);
}

// A tap does not mark the button here: the selector records it and calls back OnSelected on it and
// OnDeselected on the others, which keeps at most one marked.
void ColorVariationButton::OnSelect() {
    // Locked colours do nothing until dyed.
    if (!IsUnlocked() || !selector) return;
    selector->OnSelectedColor(this);
}

void ColorVariationButton::OnSelected() {
    if (selected) selected->SetActive(true);
}

void ColorVariationButton::OnDeselected() {
    if (selected) selected->SetActive(false);
}

// ---------------------------------------------------------------- ColorVariationSelector

void ColorVariationSelector::BindFields(TemplateBinder& b) {
    b.Field("itemCount", itemCount);
    b.Optional("itemIcon", itemIcon);
    b.Field("dyeingPotionText", dyeingPotionText);
    b.Field("colorsRoot", colorsRoot);
    b.Field("dyeingButton", dyeingButton);
    b.Field("itemCountText", itemCountText);
    b.Optional("colorNameBubble", colorNameBubble);
    b.Optional("colorNameBubbleText", colorNameBubbleText);
}

void ColorVariationSelector::OnCreated() {
    rectTransform = ElementPtr();
    if (dyeingButton) dyeingButton->onPointerClick = [this] { OnClickedDyeingButton(); };
    if (colorNameBubble) colorNameBubble->SetActive(false);
    Close(false);
}

// Ends an earlier press first, so its timer and bubble do not linger. Holding for 0.45 seconds
// shows the name; letting go sooner kills the timer through press_ before it fires.
void ColorVariationSelector::BeginPress(ColorVariationButton* button) {
    EndPress();
    auto timer = Tween::DelayedCall(kLongPressSeconds, [this, button] { ShowColorName(button); });
    timer->SetUpdate(true).SetLink(LifeToken());
    press_ = timer;
}

// Also called by BeginPress and Close, with or without a press under way: an expired press_ locks
// to null and is skipped.
void ColorVariationSelector::EndPress() {
    if (auto t = press_.lock()) t->Kill();
    if (colorNameBubble) colorNameBubble->SetActive(false);
}

void ColorVariationSelector::ShowColorName(ColorVariationButton* button) {
    if (!colorNameBubble || !button || !button->colorData) return;
    const std::optional<Color> first = ParseHtmlColor("#" + button->colorData->Color1());
    if (!first) return;
    if (colorNameBubbleText) colorNameBubbleText->SetText(ColorNames::Name(*first));
    colorNameBubble->SetActive(true);
    const glm::vec2 at = button->GetElement().WorldPosition();
    colorNameBubble->SetWorldPosition({at.x, colorNameBubble->WorldPosition().y});
}

void ColorVariationSelector::FollowPotions() {
    // The store is made after the layouts; the bar follows the balance from the editor's first opening.
    SaveData* save = SaveData::Instance();
    // Comparing the store's address keeps repeated openings from subscribing again, while a
    // different store replaces the subscription.
    if (!save || followedSave == save) return;
    followedSave = save;
    potions_ = save->variables.DyeingPotion.Subscribe([this](const int& count) {
        if (dyeingPotionText) dyeingPotionText->SetText("x" + std::to_string(count));
    });
}

// The callback captures this, so the subscription is given up before the component goes away.
void ColorVariationSelector::OnDestroy() { potions_ = Subscription(); }

// Builds the pool once, its buttons hidden until Open gives them a colour. Without colorsRoot
// nothing is built and isInitialized stays false, so a later call tries again.
void ColorVariationSelector::Initialize() {
    FollowPotions();
    if (isInitialized || !colorsRoot) return;
    for (int i = 0; i < GameConst::ColorVariationMaxCount; ++i) {
        Element* e = Templates::Instance().Instantiate("ColorVariationButton", colorsRoot);
        auto* button = e ? e->Find<ColorVariationButton>() : nullptr;
        if (!button) break;
        e->SetName("colorButton" + std::to_string(i));
        e->SetActive(false);
        colorButtons.push_back(button);
    }
    isInitialized = true;
}

void ColorVariationSelector::Open(ItemSlot* slot, const std::vector<const ColorVariationData*>& colorVariationDatas) {
    Initialize();
    itemSlot = slot;
    if (!slot) return;
    const PartsData* part = PartsData::Find(slot->TypeId());
    if (itemIcon && part) {
        if (AssetLoader* loader = AssetLoader::Instance()) itemIcon->SetSprite(loader->GetCharacterIconSprite(part->IconPath()));
    }
    const PartsSubType subType = part ? part->PartsSubType() : PartsSubType::Skin;
    // Cleared first, since the last item's button would otherwise stay marked when none of the new
    // colours matches the slot's id.
    selectedButton = nullptr;
    // Buttons and colours are matched by position: 3 colours fill buttons 0 to 2, and the rest are
    // hidden with their data cleared. A null entry hides its button, and colours beyond the pool's
    // size are not shown.
    for (std::size_t i = 0; i < colorButtons.size(); ++i) {
        ColorVariationButton* button = colorButtons[i];
        if (i < colorVariationDatas.size() && colorVariationDatas[i]) {
            button->GetElement().SetActive(true);
            button->Initialize(this, colorVariationDatas[i], subType);
            if (button->ColorVariationId() == slot->SelectedColorVariationId()) selectedButton = button;
        } else {
            button->colorData = nullptr;
            button->GetElement().SetActive(false);
        }
    }
    Refresh();
    Open();
}

// Moves the bar from where it stands to toY, after stopping a slide still running so that two do
// not fight over its y. On the way in, the dyeing button pops up from nothing once the bar has
// arrived: 0.2 seconds of slide, then 0.1 of pop.
void ColorVariationSelector::Slide(float toY, bool in) {
    if (auto t = slide_.lock()) t->Kill();
    Element* bar = rectTransform;
    auto move = Tween::To<float>([bar] { return bar->anchoredPosition.y; }, [bar](float y) { bar->anchoredPosition.y = y; },
                                 toY, kSlideSeconds);
    move->SetEase(in ? Ease::OutQuad : Ease::InQuad);
    auto seq = Sequence::Create();
    seq->Append(move);
    if (in && dyeingButton) {
        Element* button = &dyeingButton->GetElement();
        auto pop = Tween::FromTo<float>([button](float s) { button->localScale = {s, s, 1.0f}; }, 0.0f, 1.0f, 0.1f);
        pop->SetEase(Ease::OutBack);
        seq->Append(pop);
    }
    seq->SetUpdate(true).SetLink(LifeToken());
    slide_ = seq;
}

void ColorVariationSelector::Open() {
    if (!rectTransform) return;
    isOpened = true;
    // A pop cut short by Close can leave the button part-sized, so full size is restored before
    // the new slide.
    if (dyeingButton) dyeingButton->GetElement().localScale = {1.0f, 1.0f, 1.0f};
    Slide(0.0f, true);
}

// isOpened turns false at once, even while a smooth close is still sliding. The hidden position is
// one bar height below zero: a bar 200 high is parked at -200.
void ColorVariationSelector::Close(bool isSmooth) {
    isOpened = false;
    EndPress();
    if (!rectTransform) return;
    const float hidden = -rectTransform->Size().y;
    if (isSmooth) {
        Slide(hidden, false);
        return;
    }
    if (auto t = slide_.lock()) t->Kill();
    rectTransform->anchoredPosition.y = hidden;
}

// A quest reports 0 whatever the store holds, and so does a part without an entry in the map.
// Refresh hides the dyeing button and the badge at 0.
int ColorVariationSelector::ExtraCount() const {
    CharacterEditor* editor = CharacterEditor::Instance();
    if ((editor && editor->IsQuestMode()) || !itemSlot) return 0;
    const SaveData* save = SaveData::Instance();
    if (!save) return 0;
    const auto it = save->ItemExtraCount().find(itemSlot->TypeId());
    return it == save->ItemExtraCount().end() ? 0 : it->second;
}

void ColorVariationSelector::Refresh() {
    for (ColorVariationButton* button : colorButtons) {
        if (button == selectedButton) button->OnSelected(); else button->OnDeselected();
        button->Refresh();
    }
    const int extra = ExtraCount();
    if (dyeingButton) dyeingButton->GetElement().SetActive(extra > 0);
    if (itemCount) itemCount->SetActive(extra > 0);
    if (extra > 0 && itemCountText) {
        Localization::Instance().SetToken("ExtraCount", std::to_string(extra));
        itemCountText->SetText(Tr("Editor/ExtraCount"));
    }
}

void ColorVariationSelector::OnSelectedColor(ColorVariationButton* button) {
    selectedButton = button;
    Refresh();
    if (itemSlot && button) itemSlot->OnSelectedColor(button->ColorVariationId());
}

void ColorVariationSelector::OnClickedDyeingButton() {
    if (!itemSlot) return;
    // The bar passes itself along so that the popup can call Refresh on it after dyeing.
    if (DyeingConfirm* confirm = DyeingConfirm::Instance()) confirm->Open(this, itemSlot->TypeId());
}

}  // namespace pelloria
