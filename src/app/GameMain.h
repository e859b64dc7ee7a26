#pragma once
// Start of the game: makes the game's component types known to templates and opens the first scene.
#include <string>

namespace pelloria {

void RegisterGameComponents();
// Opens the start scene (or another scene by name, e.g. "MainScene" straight away).
bool StartGame(const std::string& firstScene = "StartScene");

}  // namespace pelloria
