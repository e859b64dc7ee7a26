#include "studio/StudioComponents.h"

#include "platform/scene/Template.h"
#include "studio/Background.h"
#include "studio/Entity.h"
#include "studio/ObjectManipulation.h"

namespace pelloria {

void RegisterStudioComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<Entity>("Entity");
    r.Add<TextBox>("TextBox");
    r.Add<Background>("Background");
    r.Add<DragHandler>("DragHandler");
    r.Add<RotateScaleButton>("RotateScaleButton");
    r.Add<SelectedObjectMenu>("SelectedObjectMenu");
}

}  // namespace pelloria
