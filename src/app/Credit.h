#pragma once
// The credits screen, opened from the options; a tap anywhere closes it.
#include <string>

#include "app/Popup.h"
#include "platform/reactive/Signal.h"

namespace pelloria {

class Credit : public Popup<Credit> {
public:
    std::string TypeName() const override { return "Credit"; }
    // The credits were closed: the options screen comes back.
    static Sink<> Closed() { return Sink<>(ClosedSignal()); }

protected:
    void InitializeSelf() override;
    void OnClosed() override;

private:
    static Signal<>& ClosedSignal();
};

}  // namespace pelloria
