/*
 * Fills the shared ComponentRegistry with pairs of a name and a component type, in one flat pass
 * that builds no component itself. Names that also stand in RegisterGameComponents() in
 * GameMain.cpp are tied to the same types there, so an entry changed in one list has to be changed
 * in the other.
 */
#include "app/FrameComponents.h"

#include "app/BgmPlayer.h"
#include "app/Credit.h"
#include "app/Loading.h"
#include "app/MainCanvas.h"
#include "app/MainScene.h"
#include "app/MessageBox.h"
#include "app/SafeArea.h"
#include "app/StartScene.h"
#include "app/StoryMakerScene.h"
#include "app/TouchEffect.h"
#include "app/UIButton.h"
#include "app/Wallet.h"
#include "app/palette/ColorPalette.h"
#include "app/palette/GetDyeingColorSlot.h"
#include "app/palette/PalettePresetButton.h"
#include "app/palette/PaletteSliders.h"
#include "app/palette/PresetGrids.h"
#include "platform/scene/Template.h"

namespace pelloria {

// The strings are written out by hand, so renaming a class does not rename its entry; where
// TypeName() is overridden, keep the two equal.
void RegisterFrameComponents() {
    auto& r = ComponentRegistry::Instance();
    r.Add<StartScene>("StartScene");
    r.Add<MainScene>("MainScene");
    r.Add<StoryMakerScene>("StoryMakerScene");
    r.Add<MainCanvas>("MainCanvas");
    // Derived from UIButton but entered separately: under the name "UIButton" it would lose its
    // newMark binding and its bounce.
    r.Add<MainButton>("MainButton");
    r.Add<BgmPlayer>("BgmPlayer");
    r.Add<UIButton>("UIButton");
    r.Add<ToggleButton>("ToggleButton");
    r.Add<TouchEffect>("TouchEffect");
    r.Add<TweenTouch>("TweenTouch");
    r.Add<SafeArea>("SafeArea");
    r.Add<LocalizedTextLineSpacing>("LocalizedTextLineSpacing");
    r.Add<CanvasDebugger>("CanvasDebugger");
    r.Add<MessageBox>("MessageBox");
    r.Add<MessageBoxYesNo>("MessageBoxYesNo");
    r.Add<MessageBoxYesNoWithLong>("MessageBoxYesNoWithLong");
    r.Add<Loading>("Loading");
    r.Add<Credit>("Credit");
    r.Add<Wallet>("Wallet");
    r.Add<ColorPalette>("ColorPalette");
    r.Add<UniColorPalette>("UniColorPalette");
    r.Add<MultiColorPalette>("MultiColorPalette");
    r.Add<GetDyeingColorSlot>("GetDyeingColorSlot");
    r.Add<PalettePresetButton>("PalettePresetButton");
    r.Add<PaletteSliders>("PaletteSliders");
}

}  // namespace pelloria
