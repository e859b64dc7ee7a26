#pragma once
// Makes the story's component types known to the templates.
namespace pelloria {
void RegisterStoryComponents();
}
