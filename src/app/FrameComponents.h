#pragma once
// Makes the frame's component types known to templates and scenes by name.
namespace pelloria {

void RegisterFrameComponents();

}  // namespace pelloria
