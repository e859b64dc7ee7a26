#include "app/MainCanvas.h"

namespace pelloria {

void MainCanvas::Refresh() {
    ++refreshCount_;
    for (auto& fn : onRefresh) fn(*this);
}

}  // namespace pelloria
