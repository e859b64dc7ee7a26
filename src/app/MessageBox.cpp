/*
 * Fills the shared boxes with text and connects their buttons. The handlers are set once in
 * InitializeSelf and read the stored actions at click time, so each Open only has to replace the
 * text and the actions.
 */
#include "app/MessageBox.h"

#include "app/UIButton.h"
#include "platform/scene/Template.h"
#include "platform/ui/Text.h"

namespace pelloria {

void MessageBox::BindFields(TemplateBinder& b) {
    b.Field("title", title);
    b.Field("message", message);
    b.Field("confirmButton", confirmButton);
}

void MessageBox::InitializeSelf() {
    if (confirmButton) confirmButton->onPointerClick = [this] { Close(); };
}

void MessageBox::Open(const std::string& titleText, const std::string& messageText) {
    Open();
    if (title) title->SetText(titleText);
    if (message) message->SetText(messageText);
}

template <class Self>
void YesNoBox<Self>::BindFields(TemplateBinder& b) {
    b.Field("message", message);
    b.Field("noButton", noButton);
    b.Field("yesButton", yesButton);
}

template <class Self>
void YesNoBox<Self>::InitializeSelf() {
    if (noButton) noButton->onPointerClick = [this] {
        if (onReject) {
            // Runs a copy, because an action that opens this same box again assigns onReject and
            // would destroy the function while it is running.
            auto a = onReject;
            a();
        }
        this->Close();
    };
    if (yesButton) yesButton->onPointerClick = [this] {
        if (onSubmit) {
            auto a = onSubmit;
            a();
        }
        this->Close();
    };
}

template <class Self>
void YesNoBox<Self>::Open(const std::string& messageText, std::function<void()> submit, std::function<void()> reject) {
    this->Open();
    if (message) message->SetText(messageText);
    // Both are replaced each time, so no answer of an earlier question remains; an empty one just
    // closes the box.
    onSubmit = std::move(submit);
    onReject = std::move(reject);
}

// The member bodies live in this source file, so each new box type needs its own line here to
// link.
template class YesNoBox<MessageBoxYesNo>;
template class YesNoBox<MessageBoxYesNoWithLong>;

}  // namespace pelloria
