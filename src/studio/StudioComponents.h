#pragma once
namespace pelloria {
// Registers the studio's and the background editor's component types.
void RegisterStudioComponents();
}  // namespace pelloria
