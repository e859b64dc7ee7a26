#pragma once
// The shared notice and question boxes.
#include <functional>
#include <string>

#include "app/Popup.h"

namespace pelloria {

class Text;
class UIButton;

class MessageBox : public Popup<MessageBox> {
public:
    Text* title = nullptr;
    Text* message = nullptr;
    UIButton* confirmButton = nullptr;

    void Open(const std::string& titleText, const std::string& messageText);
    using Popup<MessageBox>::Open;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "MessageBox"; }

protected:
    void InitializeSelf() override;
};

// A question with yes and no; the action of the answer runs while the box is still open.
template <class Self>
class YesNoBox : public Popup<Self> {
public:
    Text* message = nullptr;
    UIButton* noButton = nullptr;
    UIButton* yesButton = nullptr;
    std::function<void()> onSubmit, onReject;

    void Open(const std::string& messageText, std::function<void()> submit, std::function<void()> reject);
    using Popup<Self>::Open;
    void BindFields(TemplateBinder& b) override;

protected:
    void InitializeSelf() override;
};

class MessageBoxYesNo : public YesNoBox<MessageBoxYesNo> {
public:
    std::string TypeName() const override { return "MessageBoxYesNo"; }
};

class MessageBoxYesNoWithLong : public YesNoBox<MessageBoxYesNoWithLong> {
public:
    std::string TypeName() const override { return "MessageBoxYesNoWithLong"; }
};

}  // namespace pelloria
