#pragma once
// Sharing a look: the editor's look as a code to copy, and a copied code put on the figure.
#include "app/Popup.h"

namespace pelloria {

class Text;
class UIButton;

class LookCodePopup : public Popup<LookCodePopup> {
public:
    Text* codeText = nullptr;
    Text* resultText = nullptr;
    UIButton* copyButton = nullptr;
    UIButton* pasteButton = nullptr;
    UIButton* closeButton = nullptr;

    void OnClickedCopyButton();
    void OnClickedPasteButton();
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "LookCodePopup"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
};

}  // namespace pelloria
