#include "app/MainCanvas.h"

namespace pelloria {

Signal<MainCanvas*>& MainCanvas::RefreshedSignal() {
    static Signal<MainCanvas*> s;
    return s;
}

void MainCanvas::Refresh() {
    ++refreshCount_;
    RefreshedSignal().Publish(this);
}

}  // namespace pelloria
