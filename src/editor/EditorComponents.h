#pragma once
// Makes the editor's component types known to the layouts.
namespace pelloria {
void RegisterEditorComponents();
}
