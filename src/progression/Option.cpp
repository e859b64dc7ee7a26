/*
 * Applies the player's switches, opens outside links and moves the save to and from the cloud.
 * InitializeSelf builds the addresses and wires the buttons; OnOpened then sets the switches from
 * the current state. GotoMarket and GotoSocial are also called by the mission shortcuts, so the
 * addresses must be set before either runs. The popup and the credits take turns: opening the
 * credits from here closes it, and their closing signal opens it again.
 */
#include "progression/Option.h"

#include "app/BgmPlayer.h"
#include "app/Credit.h"
#include "app/MainScene.h"
#include "app/MessageBox.h"
#include "app/MissionReports.h"
#include "app/UIButton.h"
#include "app/palette/ColorClassMarks.h"
#include "platform/i18n/Localization.h"
#include "platform/runtime/Application.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/services/CloudSave.h"
#include "platform/services/Services.h"
#include "platform/ui/Text.h"
#include "save/SaveData.h"

namespace pelloria {

namespace {
void Notice(const char* key) {
    if (MessageBox* box = MessageBox::Instance()) box->Open(Tr("MessageBox/Notice"), Tr(key));
}
// Being signed in but offline counts as unreachable too, and both cases lead to the same notice.
bool CloudReachable() {
    const CloudSave& cloud = Services::CloudSave();
    return cloud.IsSignedIn() && cloud.Connection() == ConnectionStatus::Connected;
}
void ShowToggle(ToggleButton* toggle, bool on) {
    if (!toggle) return;
    on ? toggle->OnEnabled() : toggle->OnDisabled();
}
}  // namespace

void Option::BindFields(TemplateBinder& b) {
    b.Field("pushButton", pushButton);
    b.Field("soundButton", soundButton);
    b.Field("fullscreenButton", fullscreenButton);
    b.Optional("colorMarksButton", colorMarksButton);
    b.Field("closeButton", closeButton);
    b.Field("creditButton", creditButton);
    b.Field("evaluationButton", evaluationButton);
    b.Field("loadButton", loadButton);
    b.Field("saveButton", saveButton);
    b.Field("socialButton", socialButton);
    b.Field("termsButton", termsButton);
    b.Optional("cloudStatusText", cloudStatusText);
}

void Option::InitializeSelf() {
    const Application& app = Application::Instance();
    // On Android the market scheme is handled by the store app, which finds the page by the
    // application's identifier.
    marketUrl = "market://details?id=" + app.Identifier();
    socialUrl = app.Settings().officialChannelUrl;
    termsUrl = app.Settings().termsUrl;
    if (pushButton) {
        pushButton->onEnabled = [this] { SetPush(true); };
        pushButton->onDisabled = [this] { SetPush(false); };
    }
    if (soundButton) {
        soundButton->onEnabled = [this] { SetSound(true); };
        soundButton->onDisabled = [this] { SetSound(false); };
    }
    if (fullscreenButton) {
        fullscreenButton->onEnabled = [this] { SetFullscreen(true); };
        fullscreenButton->onDisabled = [this] { SetFullscreen(false); };
    }
    if (colorMarksButton) {
        colorMarksButton->onEnabled = [] { ColorClassMarks::SetEnabled(true); };
        colorMarksButton->onDisabled = [] { ColorClassMarks::SetEnabled(false); };
    }
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
    if (evaluationButton) evaluationButton->onPointerClick = [this] { GotoMarket(); };
    if (socialButton) socialButton->onPointerClick = [this] { GotoSocial(); };
    if (termsButton) termsButton->onPointerClick = [this] { GotoTerms(); };
    if (loadButton) loadButton->onPointerClick = [this] { OnLoadButton(); };
    if (saveButton) saveButton->onPointerClick = [this] { OnSaveButton(); };
    if (creditButton) creditButton->onPointerClick = [this] {
        Close();
        if (Credit* credit = Credit::Instance()) credit->Open();
    };
    // Reacts whenever the credits signal their closing, whoever opened them. The lambda uses this
    // object, so the subscription is kept as a member.
    creditClosedSub_ = Credit::Closed().Connect([this] { Open(); });
}

void Option::OnOpened() { ShowSwitches(); }

// Reads the state anew on each opening. The colour marks come from ColorClassMarks, the other
// switches from the save; without a save nothing is updated.
void Option::ShowSwitches() {
    const SaveData* save = SaveData::Instance();
    if (!save) return;
    ShowToggle(pushButton, save->option.push);
    ShowToggle(soundButton, save->option.sound);
    ShowToggle(fullscreenButton, save->Fullscreen());
    ShowToggle(colorMarksButton, ColorClassMarks::Enabled());
    if (cloudStatusText)
        cloudStatusText->SetText(Tr(Services::CloudSave().IsSignedIn() ? "Option/CloudSignedIn" : "Option/CloudSignedOut"));
}

void Option::SetSound(bool on) {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    // Without a save the music is left alone as well, so what is heard and what is stored do not
    // part. Without a scene or player the option is still stored.
    if (MainScene* scene = MainScene::Instance(); scene && scene->bgmPlayer) on ? scene->bgmPlayer->UnPause() : scene->bgmPlayer->Pause();
    save->option.sound = on;
    save->SaveOptions();
}

void Option::SetPush(bool on) {
    SaveData* save = SaveData::Instance();
    if (!save) return;
    save->option.push = on;
    save->SaveOptions();
}

void Option::SetFullscreen(bool on) {
    SaveData* save = SaveData::Instance();
    Application::Instance().SetFullscreen(on);
    // The window mode has changed by now even without a save; it is then just not stored.
    if (save) save->SetFullscreen(on);
}

void Option::GotoMarket() {
    Services::OpenURL(marketUrl);
    // Counts the visit to the store page; whether a review was written is not checked.
    MissionReports::ReportProgress(MissionKind::WriteReview, 1);
}

void Option::GotoSocial() {
    if (!socialUrl.empty()) Services::OpenURL(socialUrl);
    MissionReports::ReportProgress(MissionKind::FollowOfficial, 1);
}

void Option::GotoTerms() {
    if (!termsUrl.empty()) Services::OpenURL(termsUrl);
}

// Checks in order: the connection, a stored cloud copy, the player's consent. Nothing is loaded
// until the confirmation's callback runs, and that callback looks up the save itself, as the
// answer comes later.
void Option::OnLoadButton() {
    if (!CloudReachable()) return Notice("Option/IsNotSignedIn");
    if (!Services::CloudSave().HasCloudSave()) {
        if (MessageBox* box = MessageBox::Instance()) box->Open(Tr("MessageBox/Notice"), Tr("Option/CloudSaveNotFound"));
        return;
    }
    if (MessageBoxYesNoWithLong* box = MessageBoxYesNoWithLong::Instance())
        box->Open(Tr("Option/ConfirmLoadFromCloud"), [] {
            if (SaveData* save = SaveData::Instance()) save->LoadFromCloud();
        }, nullptr);
}

void Option::OnSaveButton() {
    // Unlike loading, saving asks for no confirmation and needs no existing cloud copy.
    if (!CloudReachable()) return Notice("Option/IsNotSignedIn");
    if (SaveData* save = SaveData::Instance()) save->SaveToCloud();
}

}  // namespace pelloria
