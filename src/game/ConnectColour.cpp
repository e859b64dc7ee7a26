/*
 * Ties the editor's colour requests to the screens that answer them: the palette, the colour bar
 * and the shop's popup. Each handler looks its screen up when the request arrives and tests it for
 * null, so connecting does not need the screens to exist yet. The connections go into the caller's
 * c.bag.
 */
#include "app/palette/ColorPalette.h"
#include "character/ColorVariationManager.h"
#include "editor/CharacterEditor.h"
#include "editor/ColorVariationSelector.h"
#include "editor/EditorPalette.h"
#include "editor/EditorRequests.h"
#include "editor/ItemSlot.h"
#include "game/Connections.h"
#include "shop/GetItem.h"

namespace pelloria {

namespace {

// The dyeing result, in the shop's reward popup with its colour dots.
void ConnectDyeingResult(Connections& c) {
    c.bag.Add(EditorRequests::ShowDyeingResult().Connect([](int itemId, const std::set<int>& colorIds, EditorRequests::Action closed) {
        // The popup takes over closed when there is one; otherwise closed runs at once, so the
        // flow waiting on it still goes on.
        if (GetItem* popup = GetItem::Instance()) popup->Open(itemId, colorIds, std::move(closed));
        else if (closed) closed();
    }));
}

}  // namespace

// The editor's palette, colour bar and dyeing result.
void ConnectColourTools(Connections& c) {
    ConnectDyeingResult(c);
    c.bag.Add(EditorRequests::OpenPalette().Connect([](ItemSelector* selector, Character* character) {
        ColorPalette* palette = ColorPalette::Instance();
        if (!palette) return;
        // The request is optional: when none can be made for this selector and character, the
        // palette is not opened.
        if (auto request = EditorPaletteRequest(selector, character)) palette->OpenFor(std::move(*request));
    }));
    c.bag.Add(EditorRequests::ClosePalette().Connect([](bool smoothly) {
        if (ColorPalette* palette = ColorPalette::Instance()) palette->Close(smoothly);
    }));
    // Looks the selector up at each call and gives null without an editor, so the handlers below
    // keep no pointer to it.
    const auto bar = [] {
        CharacterEditor* editor = CharacterEditor::Instance();
        return editor ? editor->colorSelector : nullptr;
    };
    c.bag.Add(EditorRequests::OpenColorVariations().Connect([bar](ItemSlot* slot) {
        ColorVariationSelector* selector = bar();
        const auto* variations = slot ? ColorVariationManager::Instance().GetData(slot->TypeId()) : nullptr;
        if (selector && variations) selector->Open(slot, *variations);
    }));
    c.bag.Add(EditorRequests::CloseColorVariations().Connect([bar](bool smoothly) {
        if (ColorVariationSelector* selector = bar()) selector->Close(smoothly);
    }));
}


}  // namespace pelloria
