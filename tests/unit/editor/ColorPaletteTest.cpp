// The palette as a screen opens it: presets applied exactly, slider changes sent once a frame,
// hair's two parts, and the owner told when it closes.
#include <vector>

#include "EditorFixture.h"
#include "app/palette/ColorPalette.h"
#include "app/palette/PalettePresetButton.h"
#include "app/palette/PaletteSliders.h"
#include "app/palette/PresetGrids.h"
#include "character/ColorPreset.h"

namespace pelloria::test {
namespace {

class ColorPaletteTest : public EditorFixture {
protected:
    // The base SetUp comes first, then the canvas is built from the ColorPalette template, and
    // only after that is the instance looked up.
    void SetUp() override {
        EditorFixture::SetUp();
        Build(R"({"name":"paletteCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},
                  "components":[{"type":"Canvas"}],"children":[{"template":"ColorPalette"}]})");
        palette = ColorPalette::Instance();
        ASSERT_TRUE(palette);
    }
    // The callback only records into sent and leaves colour alone, so sent.size() counts the
    // changes reported. The fixture's address serves as the owner that IsOpenFor is asked about.
    PaletteRequest OneColor() {
        PaletteRequest r = PaletteRequest::ForOneColor(
            "tabicon_04", [this] { return colour; }, [this](const Color& c) { sent.push_back(c); }, this);
        r.onClosed = [this] { ++closed; };
        return r;
    }
    ColorPalette* palette = nullptr;
    Color colour{0.5f, 0.5f, 0.5f, 1.0f};
    std::vector<Color> sent;
    int closed = 0;
};

TEST_F(ColorPaletteTest, APresetIsAppliedExactlyAndStaysSo) {
    palette->OpenFor(OneColor());
    EXPECT_TRUE(palette->IsOpenFor(this));
    // The mid grey of 0.5 reads as 50 on the slider's scale.
    EXPECT_EQ(palette->sliders->valueSlider->Value(), 50.0f);
    ASSERT_GE(palette->uniColor->buttons.size(), 28u);
    // The one-colour grid starts with the seven second hair colours.
    palette->uniColor->buttons[3]->OnSelect();
    // The extra frames give a pending slider change time to go out. A single entry shows the exact
    // preset was not followed by a colour worked out again from the sliders.
    Frames(3);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], ColorPreset::MultiColorPaletteB[3]);
}

// Two sliders move before any frame runs, so both changes must arrive merged in one colour. The
// value of 50 in the expected colour is the untouched one from the opening grey.
TEST_F(ColorPaletteTest, ASliderSendsItsColourOnceOnTheNextFrame) {
    palette->OpenFor(OneColor());
    palette->sliders->hueSlider->SetValue(40.0f);
    palette->sliders->saturationSlider->SetValue(60.0f);
    EXPECT_TRUE(sent.empty());
    Frames(2);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], PaletteSliders::ColorAt(40, 60, 50));
}

TEST_F(ColorPaletteTest, HairOpensOnPartAAndTheSlidersEditThePartChosen) {
    std::vector<std::pair<PalettePart, Color>> parts;
    std::vector<std::pair<Color, Color>> both;
    PaletteRequest r;
    r.grid = PaletteRequest::Grid::Hair;
    r.current = [] { return Color{1, 0, 0, 1}; };
    r.currentB = [] { return Color{0, 0, 1, 1}; };
    r.onChangePart = [&](PalettePart p, const Color& c) { parts.emplace_back(p, c); };
    r.onChangeBoth = [&](const Color& a, const Color& b) { both.emplace_back(a, b); };
    r.owner = this;
    palette->OpenFor(r);
    EXPECT_EQ(palette->selectedPart, PalettePart::A);
    EXPECT_TRUE(palette->multiColor->GetElement().ActiveSelf());
    EXPECT_FALSE(palette->uniColor->GetElement().ActiveSelf());
    EXPECT_EQ(palette->sliders->hueSlider->Value(), 0.0f);

    palette->multiColor->OnClickedPart(PalettePart::B);
    // Blue has a hue of 240 of 360 degrees, which is 66.67 on a scale of 100, and the slider shows
    // the whole number 66. Red above gives 0.
    EXPECT_EQ(palette->sliders->hueSlider->Value(), 66.0f);
    // A hair preset sets both parts in one call, even though part B is the one selected.
    palette->multiColor->buttons[0]->OnSelect();
    ASSERT_EQ(both.size(), 1u);
    EXPECT_EQ(both[0].first, ColorPreset::MultiColorPaletteA[0]);
    EXPECT_EQ(both[0].second, ColorPreset::MultiColorPaletteB[0]);
    palette->sliders->valueSlider->SetValue(20.0f);
    Frames(2);
    // The single entry comes from the slider: the preset click before it went through onChangeBoth
    // and must not show up here as well.
    ASSERT_EQ(parts.size(), 1u);
    EXPECT_EQ(parts[0].first, PalettePart::B);

    // Opened again, it starts on part A whatever was chosen before.
    palette->OpenFor(r);
    EXPECT_EQ(palette->selectedPart, PalettePart::A);
}

TEST_F(ColorPaletteTest, TheOwnerIsToldWhenThePanelClosesOrIsTakenOver) {
    palette->OpenFor(OneColor());
    int otherClosed = 0;
    // The address of otherClosed is used only as a second owner, distinct from the fixture.
    PaletteRequest other = PaletteRequest::ForOneColor("tabicon_45", [] { return Color{}; }, [](const Color&) {}, &otherClosed);
    other.onClosed = [&] { ++otherClosed; };
    palette->OpenFor(other);
    // Taking the palette over counts as closing it for the first owner, whose onClosed has run by
    // the time OpenFor returns.
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(palette->IsOpenFor(&otherClosed));
    palette->Close(true);
    // The owner is told as soon as Close returns, while the panel gets 30 frames to reach its
    // closed position and go inactive.
    EXPECT_EQ(otherClosed, 1);
    Frames(30);
    EXPECT_FALSE(palette->IsOpened());
    EXPECT_FALSE(palette->GetElement().ActiveSelf());
    EXPECT_FLOAT_EQ(palette->rectTransform->anchoredPosition.x, palette->ClosedX());
}

}  // namespace
}  // namespace pelloria::test

#include "character/Character.h"
#include "editor/CharacterEditor.h"
#include "editor/CategoryButtons.h"
#include "editor/EditorPalette.h"
#include "editor/PartsItemSelector.h"
#include "platform/ui/Widgets.h"

namespace pelloria::test {
namespace {

// Plays a whole drag through the editor: nine values from 10 to 90, each given its own frame so
// the character can follow, then a single Undo.
TEST_F(ColorPaletteTest, ASliderDragInTheEditorIsOneUndoStep) {
    CharacterEditor* editor = CharacterEditor::Instance();
    ASSERT_TRUE(editor);
    editor->Open(0, nullptr, 0);
    PartsItemSelector* parts = editor->itemSelector;
    parts->MainButton(PartsMainType::Face)->Select();
    parts->subButtons[2]->Select();  // the brows
    ASSERT_EQ(parts->SelectedSubCategory(), PartsSubType::Brow);
    auto request = EditorPaletteRequest(parts, editor->character);
    ASSERT_TRUE(request);
    palette->OpenFor(std::move(*request));
    Frames(20);
    const Color before = editor->character->BrowColor();

    // The press comes before the first value, as in a real drag, so the moves after it can be
    // taken as one gesture.
    palette->sliders->valueSlider->onPointerDown();
    for (int v = 10; v <= 90; v += 10) {
        palette->sliders->valueSlider->SetValue(static_cast<float>(v));
        Frame();
    }
    EXPECT_NE(editor->character->BrowColor(), before);
    editor->Undo();
    EXPECT_EQ(editor->character->BrowColor(), before);
    // Nothing is left after one Undo, so the nine moves made a single step, and choosing the tabs
    // and opening the palette added none.
    EXPECT_FALSE(editor->History().CanUndo());
}

// Reopening for the same selector must replace the earlier request. If the brow callbacks stayed
// in use, the preset below would colour the brows instead of the skin.
TEST_F(ColorPaletteTest, TheSkinTabAfterTheBrowsColoursTheSkin) {
    CharacterEditor* editor = CharacterEditor::Instance();
    editor->Open(0, nullptr, 0);
    PartsItemSelector* parts = editor->itemSelector;
    parts->MainButton(PartsMainType::Face)->Select();
    parts->subButtons[2]->Select();
    palette->OpenFor(std::move(*EditorPaletteRequest(parts, editor->character)));
    Frames(20);
    parts->subButtons[0]->Select();  // the skin: the palette was asked for again by the same selector
    palette->OpenFor(std::move(*EditorPaletteRequest(parts, editor->character)));
    Frames(20);
    // Read just before the preset is chosen, so the last check sees only what that click changes.
    const Color brows = editor->character->BrowColor();
    palette->uniColor->buttons[5]->OnSelect();
    EXPECT_EQ(editor->character->SkinColor(), palette->uniColor->buttons[5]->colorA);
    EXPECT_EQ(editor->character->BrowColor(), brows);
}

}  // namespace
}  // namespace pelloria::test
