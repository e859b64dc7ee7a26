/*
 * Shows the look on the figure as a code, copies it to the clipboard, and puts a code from the
 * clipboard on the figure. Opening fills in the current code; the work of reading and wearing a
 * pasted code is the editor's.
 */
#include "editor/LookCodePopup.h"

#include "app/UIButton.h"
#include "editor/CharacterEditor.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Template.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/Text.h"

namespace pelloria {

void LookCodePopup::BindFields(TemplateBinder& b) {
    b.Field("codeText", codeText);
    b.Field("resultText", resultText);
    b.Field("copyButton", copyButton);
    b.Field("pasteButton", pasteButton);
    b.Field("closeButton", closeButton);
}

void LookCodePopup::InitializeSelf() {
    if (copyButton) copyButton->onPointerClick = [this] { OnClickedCopyButton(); };
    if (pasteButton) pasteButton->onPointerClick = [this] { OnClickedPasteButton(); };
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
}

// Filled at each opening, since the look may have changed since last time, and the old result
// message is cleared.
void LookCodePopup::OnOpened() {
    CharacterEditor* editor = CharacterEditor::Instance();
    if (codeText) codeText->SetText(editor ? editor->CurrentLookCode() : std::string());
    if (resultText) resultText->SetText("");
}

void LookCodePopup::OnClickedCopyButton() {
    if (!codeText) return;
    Clipboard::SetText(codeText->GetText());
    if (resultText) resultText->SetText(Tr("LookCodePopup/Copied"));
}

void LookCodePopup::OnClickedPasteButton() {
    CharacterEditor* editor = CharacterEditor::Instance();
    if (!editor) return;
    int skipped = 0;
    std::string error;
    if (!editor->ApplyLookCode(Clipboard::GetText(), skipped, error)) {
        // The reason is for the log; the player is told plainly.
        Log::Warning("LookCodePopup: the copied look was not put on: " + error);
        if (resultText) resultText->SetText(Tr("LookCodePopup/NotALook"));
        return;
    }
    // Read back from the editor, as the look may differ from the pasted code when parts were
    // skipped.
    if (codeText) codeText->SetText(editor->CurrentLookCode());
    // Set before Tr is called, so the message can carry the number.
    Localization::Instance().SetToken("SkippedCount", std::to_string(skipped));
    if (resultText) resultText->SetText(skipped > 0 ? Tr("LookCodePopup/PutOnWithout") : Tr("LookCodePopup/PutOn"));
}

}  // namespace pelloria
