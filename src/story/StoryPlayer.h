#pragma once
// The three ways an episode starts: from the stage start (then the style quest), the prologue on
// the first visit to the story map, and the story maker scene that shows one episode on its own.
#include <functional>
#include <string>

namespace pelloria {

class Episode;
class Element;
class StoryMakerScene;

class StoryPlayer {
public:
    // Builds the episode asset ("Episodes/Episode_02_07") under `parent`; none when it cannot.
    static Episode* Instantiate(const std::string& resourceName, Element* parent);
    // The cut-scene of a quest whose clovers are paid; its end opens the quest editor. When the
    // asset cannot be made the quest opens at once, so the paid clovers are not lost.
    static void PlayStoryEpisode(int episodeId);
    // The prologue, over the story map; at its end the map stays and the prologue is not shown again.
    static void PlayPrologue();
    // The scene's episode (by the command line's choice, or the prologue) without music or callback.
    static void PlayInStoryMaker(StoryMakerScene& scene, const std::string& resourceName);
    // The episode playing now, or none.
    static Episode* Current();
};

}  // namespace pelloria
