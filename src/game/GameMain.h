#pragma once
// The composition root: the only code that knows every part of the game. Makes the component
// types known to templates, connects the screens to the frame's signals and opens the first scene.
#include <string>

namespace pelloria {

void RegisterGameComponents();
// Opens the start scene (or another scene by name, e.g. "MainScene" straight away).
bool StartGame(const std::string& firstScene = "StartScene");
// The episode the story maker scene plays: "Episode_02_05" (the prologue when never set).
void SetStoryMakerEpisode(const std::string& episode);
// Ends the run: singletons are no longer made, the connections go, the save store is closed.
void EndGame();

}  // namespace pelloria
