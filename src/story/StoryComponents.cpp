/*
 * Links each story component class to a name in the shared component registry, so that templates
 * can create it by that name.
 */
#include "story/StoryComponents.h"

#include "character/Actor.h"
#include "platform/scene/Template.h"
#include "story/CloverWorld.h"
#include "story/CodiQuest.h"
#include "story/Dialog.h"
#include "story/Episode.h"
#include "story/StageAutoRewardList.h"
#include "story/StageStart.h"

namespace pelloria {

// Must run before a template using these names is instantiated. A new component needs a line here,
// with the same string its TypeName returns, as for Episode.
void RegisterStoryComponents() {
    ComponentRegistry& r = ComponentRegistry::Instance();
    r.Add<Actor>("Actor");
    r.Add<Episode>("Episode");
    r.Add<Dialog>("Dialog");
    r.Add<DialogLog>("DialogLog");
    r.Add<StageStart>("StageStart");
    r.Add<StageAutoReward>("StageAutoReward");
    r.Add<StageAutoRewardList>("StageAutoRewardList");
    r.Add<EpisodeButton>("EpisodeButton");
    r.Add<CloverWorld>("CloverWorld");
    r.Add<CodiQuestStart>("CodiQuestStart");
    r.Add<CodiQuestResult>("CodiQuestResult");
    r.Add<StyleInfoText>("StyleInfoText");
}

}  // namespace pelloria
