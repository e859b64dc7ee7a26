// The scene as the background editor and the studio use it: placing, colours of letters and text
// boxes, a background slot saved and read back with its thumbnail, text boxes' plain text, the
// studio record across a restart, the locked background, a picture from the gallery.
#include <fstream>
#include <set>

#include "StudioFixture.h"
#include "character/Thumbnail.h"
#include "data/BackgroundData.h"
#include "platform/i18n/Localization.h"
#include "platform/ui/Text.h"
#include "studio/BackgroundEditor.h"
#include "studio/Entity.h"
#include "studio/ObjectManipulation.h"
#include "studio/SceneRules.h"
#include "studio/ScreenShotOrShare.h"
#include "studio/Studio.h"
#include "studio/StudioRequests.h"
#include "app/MissionReports.h"
#include "platform/services/Services.h"
#include "platform/services/Share.h"

namespace pelloria::test {
namespace {

// AddObject has to know these three ids, since the tests use the entities it returns without
// checking for null.
constexpr int kObject = 1001;
constexpr int kLetter = 2001;
constexpr int kPet = 3001;

class SceneTest : public StudioFixture {
protected:
    // Slot 0 without a record opens a new background; a slot id with its record opens a stored
    // one. The returned reference is to the one shared editor, so a second call opens that editor
    // again and its former scene must not be expected to remain.
    BackgroundEditor& OpenEditor(int slot = 0, const SaveData::Background* record = nullptr) {
        BackgroundEditor* e = BackgroundEditor::Instance();
        e->Open(slot, record, false);
        return *e;
    }
};

TEST_F(SceneTest, PlacementsCycleAndLettersTakeTheLetterColour) {
    Background& scene = *OpenEditor().background;
    std::vector<glm::vec2> at;
    // Both axes move by the same offset, so the eleventh entity sits at (100, 100) and the twelfth
    // is back at the start.
    for (int i = 0; i < 12; ++i) at.push_back(scene.AddObject(kObject)->GetElement().anchoredPosition);
    EXPECT_EQ(at[0], glm::vec2(0, 0));
    EXPECT_EQ(at[10], glm::vec2(100, 100));
    EXPECT_EQ(at[11], glm::vec2(0, 0));
    scene.Reset();
    // The twelfth placement used offset 0, so the next is 10. Had the reset also cleared the
    // counter, this one would land on (0, 0).
    EXPECT_EQ(scene.AddObject(kObject)->GetElement().anchoredPosition, glm::vec2(10, 10)) << "a reset keeps the offset";

    scene.SetAlphabetColor({1, 0, 0, 1});
    Entity* red = scene.AddObject(kLetter);
    // A letter takes the scene's letter colour at the moment it is placed.
    EXPECT_EQ(red->GetColor(), (Color{1, 0, 0, 1}));
    Entity* green = scene.AddObject(kLetter);
    green->ChangeColor({0, 1, 0, 1});
    Color heard{};
    // Connected after both colours have been set, so what is heard can come just from the
    // selection: choosing a letter makes its colour the one for the next letters.
    auto sub = scene.AlphabetColorSubject().Connect([&](const Color& c) { heard = c; });
    scene.OnSelectedEntity(green);
    EXPECT_EQ(scene.AlphabetColor(), (Color{0, 1, 0, 1}));
    EXPECT_EQ(heard, (Color{0, 1, 0, 1}));
    EXPECT_EQ(scene.entities.back(), green) << "the selected one is drawn last";
}

TEST_F(SceneTest, LettersPlacedFromTheirTabTakeOneOfTheLetterColours) {
    BackgroundEditor& editor = OpenEditor();
    editor.itemSelector->SelectMainCategory(BackgroundType::Alphabet);
    ASSERT_FALSE(editor.itemSelector->itemSlots.empty());
    std::set<std::size_t> seen;
    for (int i = 0; i < 60; ++i) {
        editor.itemSelector->OnSelectedItemSlot(*editor.itemSelector->itemSlots[0]);
        const Color c = editor.background->entities.back()->GetColor();
        // Looks for an exactly equal colour, so a shade mixed or rounded on its way to the entity
        // would count as not found.
        const auto at = std::find(scene::LetterColors.begin(), scene::LetterColors.end(), c);
        ASSERT_NE(at, scene::LetterColors.end()) << ToHexColor(c);
        seen.insert(static_cast<std::size_t>(at - scene::LetterColors.begin()));
    }
    // The set holds each palette index once, so its size is the number of different colours. Sixty
    // picks against a bar of half the palette leave plenty of room for chance repeats.
    EXPECT_GT(seen.size(), scene::LetterColors.size() / 2) << "chosen at random, not one colour";
}

TEST_F(SceneTest, SavedBackgroundReadsBackWithOrderTurnsAndThumbnail) {
    BackgroundEditor& editor = OpenEditor();
    Background& scene = *editor.background;
    EXPECT_TRUE(scene.IsDirty()) << "a new background can be saved at once";
    Entity* plant = scene.AddObject(kObject);
    Entity* letter = scene.AddObject(kLetter);
    Entity* pet = scene.AddObject(kPet);
    // Set directly on the element and outside the usual range, to show that saving brings the
    // angle to 360 - 10 = 350.
    plant->GetElement().localRotation = -10.0f;
    // Selecting moves the plant to the end of the list, turning plant, letter, pet into letter,
    // pet, plant. The flip that follows acts on the selected entity, so this has to come first.
    scene.OnSelectedEntity(plant);
    scene.selectedObjectMenu->OnClickedFlip();
    Click(editor.saveButton);
    // The first save of a new background gives it a slot; the second must find that slot again and
    // not ask for another.
    Click(editor.saveButton);
    ASSERT_EQ(save->BackgroundSlots().size(), 1u) << "saving twice keeps one slot";
    EXPECT_FALSE(scene.IsDirty());

    // From here on the values come from what was written to storage, not from the records held in
    // memory.
    Restart();
    auto record = save->GetBackgroundSaveData(1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->backgroundImageId, BackgroundEditor::NewBackgroundImage);
    ASSERT_EQ(record->entities.size(), 3u);
    EXPECT_EQ(record->entities[0].typeId, kLetter);
    EXPECT_EQ(record->entities[1].typeId, kPet);
    EXPECT_EQ(record->entities[2].typeId, kObject) << "the last selected is saved last";
    EXPECT_FLOAT_EQ(record->entities[2].rotateAngle, 350.0f);
    // The flip is stored as a negative width factor, so mirroring needs no field of its own.
    EXPECT_FLOAT_EQ(record->entities[2].scaleX, -1.0f);
    (void)letter;
    (void)pet;

    // The thumbnail is the whole scene made small, not a corner of the screen.
    const auto stored = save->BackgroundSlots().front();
    // Decoded under the size limit for thumbnails, so a picture too large for a card would fail
    // here before its measurements are compared.
    auto thumb = Image::DecodePng(stored->thumbnail, "thumbnail", ThumbnailLimit);
    ASSERT_TRUE(thumb);
    EXPECT_EQ(thumb->Width(), Background::ThumbnailWidth);
    EXPECT_EQ(thumb->Height(), Background::ThumbnailHeight);

    Background& again = *OpenEditor(1, &*record).background;
    // Loading places entities too, but that must not count as a change; a new background, by
    // contrast, starts out dirty.
    EXPECT_FALSE(again.IsDirty());
    ASSERT_EQ(again.entities.size(), 3u);
    EXPECT_FLOAT_EQ(again.entities[2]->GetElement().localRotation, 350.0f);
}

TEST_F(SceneTest, ItemsTheGameDoesNotHaveAreKeptInTheirSlot) {
    SaveData::Background record;
    record.backgroundImageId = 101;
    SaveData::Entity known, unknown;
    known.typeId = kObject;
    unknown.typeId = 987654;
    // A value other than the default, so the comparison at the end would notice an entity rebuilt
    // from its type id alone.
    unknown.positionX = 33;
    record.entities = {known, unknown};
    // The returned record replaces the local one because it carries the slot id given on saving,
    // which the editor needs to write to the same slot.
    record = *save->SaveBackgroundSlot(record);
    BackgroundEditor& editor = OpenEditor(record.slotId, &record);
    // The unknown item gets no entity on the screen, so the editor has to carry its record
    // separately until the next save.
    EXPECT_EQ(editor.background->entities.size(), 1u);
    // A background just loaded is not dirty; marking it by hand stands in for an edit, so that the
    // click has something to write.
    editor.background->SetDirty();
    Click(editor.saveButton);
    auto back = save->GetBackgroundSaveData(record.slotId);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->entities.size(), 2u);
    EXPECT_EQ(back->entities[1], unknown);
}

TEST_F(SceneTest, DamagedThumbnailShowsANoticeOnItsCard) {
    SaveData::Background record;
    record.backgroundImageId = 101;
    // Begins like a PNG but breaks off, so the card has a thumbnail that is present and yet cannot
    // be decoded, which is a different case from an empty one.
    record.thumbnail = {0x89, 'P', 'N', 'G', 1, 2, 3};
    save->SaveBackgroundSlot(record);
    BackgroundSelector* list = BackgroundSelector::Instance();
    list->Open();
    ASSERT_EQ(list->slots.size(), 1u);
    EXPECT_TRUE(list->slots[0]->damagedNotice->ActiveSelf());
    // Showing the card must not clean up the save: the bytes are compared after the list has tried
    // to read them.
    EXPECT_EQ(save->GetBackgroundSaveData(1)->thumbnail, record.thumbnail) << "the stored bytes stay";
}

TEST_F(SceneTest, TextBoxesReadTheirColourKeepPlainTextAndStayReadableMirrored) {
    Studio* studio = Studio::Instance();
    studio->Open(false);
    // AddTextBox hands back the general entity; the cast gives access to the input field and also
    // proves the type.
    auto* box = dynamic_cast<TextBox*>(studio->AddTextBox(1));
    ASSERT_NE(box, nullptr);
    box->ChangeColor({0.2f, 0.2f, 0.2f, 1});
    // The text colour is derived from the box's own: 0.2 is dark and gives white, 0.9 is light and
    // gives black.
    EXPECT_EQ(box->inputField->textComponent->color, glm::vec4(1, 1, 1, 1));
    box->ChangeColor({0.9f, 0.9f, 0.9f, 1});
    EXPECT_EQ(box->inputField->textComponent->color, glm::vec4(0, 0, 0, 1));
    // With rich text off, typed tags are drawn as characters, which matches the cleaning that
    // leaves them in the text.
    EXPECT_FALSE(box->inputField->textComponent->richText);

    box->inputField->Focus();
    box->inputField->InsertText("<b>Hi</b>\x01\t!");
    // The text is compared after the field has lost focus. The control character and the tab are
    // gone by then, while the tags and the exclamation mark remain.
    box->inputField->Unfocus();
    EXPECT_EQ(box->GetText(), "<b>Hi</b>!");

    SaveData::Entity mirrored = box->Save();
    mirrored.scaleX = -1.0f;
    box->Load(mirrored);
    // The box is mirrored by -1 and each child by -1 again; the product is 1, so the writing reads
    // the right way round on a mirrored box.
    for (const auto& child : box->GetElement().Children()) EXPECT_EQ(child->localScale.x, -1.0f);
    EXPECT_EQ(box->GetText(), "<b>Hi</b>!");
    studio->Close();
}

TEST_F(SceneTest, StudioRecordIsWrittenAtTheNextFrameAndReadBackAfterARestart) {
    Studio* studio = Studio::Instance();
    studio->Open(false);
    EXPECT_EQ(studio->background->ImageTypeId(), Studio::DefaultImage);
    auto* box = dynamic_cast<TextBox*>(studio->AddTextBox(2));
    ASSERT_NE(box, nullptr);
    box->SetText("Hello");
    box->GetElement().anchoredPosition = {120, -40};
    studio->SetDirty();
    // SetDirty just marks the record; nothing is written until a frame runs, so several changes
    // within one frame need a single write.
    EXPECT_TRUE(save->StudioEntities().empty());
    Frame();
    ASSERT_EQ(save->StudioEntities().size(), 1u);
    studio->Close();
    // One more frame after closing, so that anything still marked is written before the restart
    // reads the save.
    Frame();

    Restart();
    studio->Open(false);
    // Exactly one child: opening must build the box from the record without adding to what an
    // earlier opening left behind.
    ASSERT_EQ(studio->textBoxRoot->ChildCount(), 1u);
    auto* back = studio->textBoxRoot->Child(0)->Find<TextBox>();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->GetText(), "Hello");
    EXPECT_EQ(back->GetElement().anchoredPosition, glm::vec2(120, -40));
    studio->Close();
}

TEST_F(SceneTest, LockedBackgroundRefusesObjectsAndADeletedSlotFallsBackToTheDefaultPicture) {
    SaveData::Background record;
    record.backgroundImageId = 101;
    // Takes over the slot id given on saving; the removal and the message to the studio below both
    // need it.
    record = *save->SaveBackgroundSlot(record);
    Studio* studio = Studio::Instance();
    studio->Open(true);
    studio->SetBackground(record);
    Entity* box = studio->AddTextBox(1);
    // The button toggles. While locked, a touch on the box is refused and reported as false; the
    // second click makes the same touch work again.
    studio->OnClickedLockBackgroundButton();
    EXPECT_EQ(studio->background->lastSelectedEntity, nullptr) << "locking puts a selected box down";
    EXPECT_FALSE(studio->OnEntityTouched(*box));
    studio->OnClickedLockBackgroundButton();
    EXPECT_TRUE(studio->OnEntityTouched(*box));

    save->RemoveBackgroundSlot(record.slotId);
    // The slot is removed from the save before the studio is told, so the studio cannot fall back
    // on the stored record and has to take the default picture and slot id 0.
    studio->OnDeletedBackgroundSlot(record.slotId);
    EXPECT_EQ(studio->background->ImageTypeId(), Studio::DefaultImage);
    EXPECT_EQ(studio->selectedBackgroundSlotId, 0);
    studio->Close();
}

TEST_F(SceneTest, GalleryPictureThatIsNoPictureOrTooLargeIsToldAndNothingIsLaidOver) {
    ScreenShotOrShare* photo = ScreenShotOrShare::Instance();
    photo->Open();
    const std::string notPng = dir->Path() + "/notes.png";
    // The stream is a temporary, so the file is closed and complete at the end of this statement.
    // The name ends in .png on purpose: the content has to decide, not the extension.
    std::ofstream(notPng) << "not a picture";
    // A PNG header that claims 5000 x 5000 pixels.
    const std::string huge = dir->Path() + "/huge.png";
    {
        // The inner block closes the stream before the file is read. Each side is stored with the
        // high byte first: 0x13 * 256 + 0x88 = 5000. No picture data follows, so the refusal for
        // size has to come from the header alone.
        std::ofstream f(huge, std::ios::binary);
        const unsigned char head[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                      0, 0, 0x13, 0x88, 0, 0, 0x13, 0x88, 8, 6, 0, 0, 0, 0, 0, 0, 0};
        f.write(reinterpret_cast<const char*>(head), sizeof head);
    }
    struct Case {
        std::string path, key;
    };
    for (const Case& c : {Case{notPng, "Studio/PictureUnreadable"}, Case{huge, "Studio/PictureTooLarge"}}) {
        photo->OnLoadImage(c.path);
        MessageBox* box = MessageBox::Instance();
        ASSERT_TRUE(box->IsOpened()) << c.path;
        EXPECT_EQ(box->message->GetText(), Tr(c.key));
        // Closed within the loop, so the second case has to open the box itself and cannot pass on
        // the one left by the first.
        box->Close();
        EXPECT_FALSE(photo->importedImage->HasPicture());
    }
    photo->Close();
}

}  // namespace
}  // namespace pelloria::test

namespace pelloria::test {
namespace {

// The device's share sheet as the studio sees it: what it was handed, and whether it took it.
class RecordingShare : public Share {
public:
    bool accept = true;
    std::string fileName, subject, text;
    std::vector<std::uint8_t> bytes;
    bool ShareFile(const std::string& name, std::span<const std::uint8_t> data, const std::string& s,
                   const std::string& t) override {
        fileName = name;
        // The span just refers to the caller's memory, so the bytes are copied; the test reads
        // them after ShareScreen has returned.
        bytes.assign(data.begin(), data.end());
        subject = s;
        text = t;
        return accept;
    }
};

TEST_F(SceneTest, SharingHandsTheSceneOverAndCountsOnlyWhatWasHandedOver) {
    for (bool accept : {true, false}) {
        auto share = std::make_unique<RecordingShare>();
        // The raw pointer is taken before ownership moves to Services and stays usable while
        // Services keeps the object. The next round installs a new share and takes a new pointer.
        RecordingShare* seen = share.get();
        seen->accept = accept;
        Services::Install(std::move(share));
        int reported = 0;
        // Connected anew in each round and dropped at its end, because the handler writes to that
        // round's own counter.
        auto sub = MissionReports::Reported().Connect([&](MissionKind kind, int n, const std::function<void()>& done) {
            if (kind == MissionKind::ShareCharacter) reported += n;
            if (done) done();
        });
        Studio* studio = Studio::Instance();
        studio->ShareScreen();
        EXPECT_EQ(seen->fileName, "SharedImage.png");
        EXPECT_EQ(seen->subject, "Pelloria");
        EXPECT_EQ(seen->text, " #pelloria");
        // The size is read from the PNG header, so the picture need not be decoded.
        const auto size = Image::ReadPngSize(seen->bytes);
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, size->height) << "the square shape comes first";
        EXPECT_GE(size->height, 2 * 64) << "twice the screen at least";
        // The mission counts when the share accepts the file; a refusal receives the same bytes
        // but reports nothing.
        EXPECT_EQ(reported, accept ? 1 : 0);
        ScreenShotOrShare::Instance()->Close();
        studio->Close();
        Frame();
    }
}

// The card's profile button: shown only while a profile screen answers; the name the profile is
// left with shows on the card at once, and the next opening starts from the stored record.
TEST_F(SceneTest, ACharactersProfileOpensFromItsCardAndItsNewNameShowsAtOnce) {
    SaveData::Character look;
    look.slotId = 1;
    look.name = "Ari";
    // The width of 8 serves as a mark: it is how the sprite handed to the profile is recognised
    // further down.
    Image picture(8, 12);
    picture.Fill({200, 120, 160, 255});
    look.thumbnail = picture.EncodePng();
    ASSERT_TRUE(save->SaveCharacterSlot(look));
    ASSERT_TRUE(save->SaveCharacterSlot(look));  // a new slot takes its default name first
    Studio* studio = Studio::Instance();

    // Looks the card up by name each time, so no pointer from an earlier opening of the studio is
    // kept. It gives null when the slot has no card.
    auto cardOf = [&] {
        Element* e = studio->studioSelector->characterSlotsRoot->FindDescendant("characterSlot1");
        return e ? e->Find<StudioCharacterSlot>() : nullptr;
    };
    studio->Open(false);
    StudioCharacterSlot* card = cardOf();
    ASSERT_NE(card, nullptr);
    ASSERT_NE(card->profileButton, nullptr);
    EXPECT_FALSE(card->profileButton->GetElement().ActiveSelf()) << "nobody to answer: no button";
    studio->Close();

    std::vector<std::string> openedWith;
    const Sprite* shown = nullptr;
    // Answers as the profile screen does: stores the edited record, then tells the name.
    auto profile = StudioRequests::OpenProfile().Connect(
        [&](const Sprite* sprite, const StudioRequests::CharacterRecord& record, const StudioRequests::NameChanged& closed) {
            shown = sprite;
            openedWith.push_back(record->name);
            SaveData::Character edited = *record;
            // Each name depends on the one received: Ari becomes Mina, and anything else becomes
            // Mina Rose. The second name can therefore appear just when the second opening was
            // given the stored Mina.
            edited.name = record->name == "Ari" ? "Mina" : "Mina Rose";
            save->SaveCharacterSlot(edited);
            closed(edited.name);
        });
    // Opened again after the subscription exists, since the earlier opening had found nobody to
    // answer and hidden the button.
    studio->Open(false);
    card = cardOf();
    ASSERT_TRUE(card->profileButton->GetElement().ActiveSelf());
    Click(card->profileButton);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->originalWidth, 8) << "the card's own picture";
    EXPECT_EQ(card->characterName->GetText(), "Mina");
    Click(card->profileButton);
    // Two clicks on the same card, without reopening the studio: the second passes Mina, so the
    // record is fetched at the click and not kept from when the card was built.
    EXPECT_EQ(openedWith, (std::vector<std::string>{"Ari", "Mina"}));
    EXPECT_EQ(card->characterName->GetText(), "Mina Rose");
    studio->Close();
}

}  // namespace
}  // namespace pelloria::test
