#pragma once
// The credits screen, opened from the options; a tap anywhere closes it.
#include <string>

#include "app/Popup.h"
#include "platform/reactive/Signal.h"

namespace pelloria {

class Credit : public Popup<Credit> {
public:
    static constexpr float kRollSpeed = 55.0f;  // units a second
    // The text rolls up through its window, from below it until it has gone, and again.
    Element* creditWindow = nullptr;
    Element* creditBody = nullptr;

    std::string TypeName() const override { return "Credit"; }
    void BindFields(TemplateBinder& b) override;
    void Update(float dt) override;
    // The credits were closed: the options screen comes back.
    static Sink<> Closed() { return Sink<>(ClosedSignal()); }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
    void OnClosed() override;

private:
    static Signal<>& ClosedSignal();
};

}  // namespace pelloria
