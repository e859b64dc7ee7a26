/*
 * Enters the component types of the studio and its neighbouring screens in the one
 * ComponentRegistry, each under a string key.
 */
#include "studio/StudioComponents.h"

#include "platform/scene/Template.h"
#include "studio/Background.h"
#include "studio/Entity.h"
#include "studio/BackgroundEditor.h"
#include "studio/ObjectManipulation.h"
#include "studio/PoseSelector.h"
#include "studio/ScreenShotOrShare.h"
#include "studio/Studio.h"

namespace pelloria {

void RegisterStudioComponents() {
    auto& r = ComponentRegistry::Instance();
    // The key is a plain string that the compiler does not check against the type. Here each one
    // spells its class name, and for Studio, StudioSelector and StudioCharacterSlot it is also
    // what TypeName() returns, so a renamed class needs its key and its TypeName() changed
    // together.
    r.Add<Entity>("Entity");
    r.Add<TextBox>("TextBox");
    r.Add<Background>("Background");
    r.Add<DragHandler>("DragHandler");
    r.Add<RotateScaleButton>("RotateScaleButton");
    r.Add<SelectedObjectMenu>("SelectedObjectMenu");
    r.Add<SceneItemSlot>("SceneItemSlot");
    r.Add<BackgroundItemSelector>("BackgroundItemSelector");
    r.Add<BackgroundEditor>("BackgroundEditor");
    r.Add<BackgroundSlot>("BackgroundSlot");
    r.Add<BackgroundSelector>("BackgroundSelector");
    r.Add<StudioCharacterSlot>("StudioCharacterSlot");
    r.Add<StudioSelector>("StudioSelector");
    r.Add<Studio>("Studio");
    r.Add<PoseSlot>("PoseSlot");
    r.Add<PoseSelector>("PoseSelector");
    r.Add<RatioButton>("RatioButton");
    r.Add<ImportedImage>("ImportedImage");
    r.Add<ScreenShotOrShare>("ScreenShotOrShare");
}

}  // namespace pelloria
