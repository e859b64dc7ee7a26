#include "story/Dialog.h"

#include <nlohmann/json.hpp>

#include "app/UIButton.h"
#include "data/StoryLinesData.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Template.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "save/SaveData.h"
#include "story/DialogText.h"
#include "story/Episode.h"

namespace pelloria {

namespace {

// A translation with the heroine's name put in as plain text: whatever she is called, the name
// cannot open a tag or break a page.
std::string LineText(const std::string& key) {
    if (key.empty()) return {};
    Localization& loc = Localization::Instance();
    const std::string* token = loc.Token("PlayerName");
    const std::string raw = token ? *token : std::string();
    loc.SetToken("PlayerName", EscapeLineText(raw));
    std::string text = loc.Get(key);
    loc.SetToken("PlayerName", raw);
    return text;
}

}  // namespace

void Dialog::BindFields(TemplateBinder& b) {
    b.Field("nextMark", nextMark);
    b.Field("characterName", characterName);
    b.Field("characterLines", characterLines);
    b.Field("autoButton", autoButton);
    b.Field("skipButton", skipButton);
    b.Optional("logButton", logButton);
    nextButton = GetElement().Find<UIButton>();
}

void Dialog::Configure(const nlohmann::json& props) { typingTextCount = std::max(1, props.value("typingTextCount", typingTextCount)); }

void Dialog::InitializeSelf() {
    if (autoButton) autoButton->onPointerClick = [this] { OnClickedAutoButton(); };
    if (skipButton) skipButton->onPointerClick = [this] { OnClickedSkipButton(); };
    if (logButton) logButton->onPointerClick = [this] { OnClickedLogButton(); };
    if (nextMark) {
        Element* mark = nextMark;
        Tween::To<float>([mark] { return mark->localRotation; }, [mark](float r) { mark->localRotation = r; }, -360.0f, 2.0f)
            ->SetEase(Ease::Linear)
            .SetLoops(-1, LoopType::Incremental)
            .SetLink(mark->LifeToken());
    }
    RefreshAutoLook();
}

void Dialog::Open(Episode* episode) {
    Popup<Dialog>::Open();
    episode_ = episode;
    history_.clear();
    tapBound_ = false;
    remainText.clear();
    autoRemainTime = 0;
    if (characterName) characterName->SetText("");
    if (characterLines) characterLines->SetText("");
    if (nextMark) nextMark->SetActive(false);
    if (nextButton) nextButton->onPointerClick = nullptr;
    RefreshSkip();
    RefreshAutoLook();
}

void Dialog::OnClosed() {
    pageTyping_.Stop();
    tapBound_ = false;
    autoRemainTime = 0;
    episode_ = nullptr;
    if (DialogLog* log = DialogLog::Instance(); log && log->IsOpened()) log->Close();
}

void Dialog::RefreshSkip() {
    if (!skipButton) return;
    const SaveData* save = SaveData::Instance();
    if (save && !save->PlayerName().empty()) skipButton->Enable();
    else skipButton->Disable();
}

StepSequence Dialog::SetLine(const StoryLinesData* lineData) {
    std::string name = lineData ? LineText(lineData->NpcNameLocaleKey()) : std::string();
    // A speaker whose name is the heroine's before she has one (the story maker scene plays
    // without a save) is the nameless one, never a blank plate.
    if (name.empty() && lineData && !lineData->NpcNameLocaleKey().empty()) name = Tr("NpcName/Nameless");
    const std::string text = lineData ? LineText(lineData->LineLocaleKey()) : std::string();
    if (characterName) characterName->SetText(name);
    // The log shows the whole line, its pages run together.
    std::string whole = text;
    for (char& c : whole)
        if (c == '|') c = ' ';
    history_.emplace_back(name, whole);
    co_await TypingTextLine(text);
}

StepSequence Dialog::TypingTextLine(std::string text) {
    if (characterLines) characterLines->SetText("");
    tapBound_ = false;
    if (nextMark) nextMark->SetActive(false);
    const TypedPage page = TypePage(text, typingTextCount);
    remainText = page.remainText;
    int steps = 0;
    for (const std::string& shown : page.steps) {
        if (characterLines) characterLines->SetText(shown);
        ++steps;
        if (steps < static_cast<int>(page.steps.size())) co_await RealSeconds(0.01f);
    }
    PageComplete(steps);
}

void Dialog::PageComplete(int steps) {
    if (nextMark) nextMark->SetActive(true);
    tapBound_ = true;
    if (nextButton) nextButton->onPointerClick = [this] { OnClickedNextButton(); };
    if (isAuto) autoRemainTime = AutoAdvanceSeconds(steps);
}

void Dialog::OnClickedNextButton() {
    if (!tapBound_) return;
    tapBound_ = false;
    autoRemainTime = 0;
    if (nextMark) nextMark->SetActive(false);
    if (nextButton) nextButton->onPointerClick = nullptr;
    if (!remainText.empty()) {
        std::string rest = std::move(remainText);
        remainText.clear();
        pageTyping_ = Sequences().Start(TypingTextLine(std::move(rest)));
        return;
    }
    if (episode_) episode_->Next();
}

void Dialog::OnClickedAutoButton() {
    isAuto = !isAuto;
    RefreshAutoLook();
    if (isAuto) {
        if (tapBound_) OnClickedNextButton();
    } else {
        autoRemainTime = 0;
    }
}

void Dialog::RefreshAutoLook() {
    if (!autoButton || !autoButton->image) return;
    if (const Sprite* s = SpriteLibrary::Find("UISprites", isAuto ? "btn_round_blue" : "btn_round2")) autoButton->image->SetSprite(s);
}

void Dialog::OnClickedSkipButton() {
    if (episode_) episode_->OnCompleted();
}

void Dialog::OnClickedLogButton() {
    if (DialogLog* log = DialogLog::Instance()) log->Show(history_);
}

void Dialog::Update(float dt) {
    if (autoRemainTime <= 0) return;
    // The automatic mode waits while the player reads the log.
    if (DialogLog* log = DialogLog::Instance(); log && log->IsOpened()) return;
    autoRemainTime -= dt;
    if (autoRemainTime <= 0) {
        autoRemainTime = 0;
        OnClickedNextButton();
    }
}

void DialogLog::BindFields(TemplateBinder& b) {
    b.Field("content", content);
    b.Field("closeButton", closeButton);
    b.Optional("scrollRect", scrollRect);
}

void DialogLog::InitializeSelf() {
    if (closeButton) closeButton->onPointerClick = [this] { Close(); };
}

void DialogLog::Show(const std::vector<std::pair<std::string, std::string>>& lines) {
    Open();
    if (!content) return;
    std::vector<Element*> rows;
    for (const auto& child : content->Children()) rows.push_back(child.get());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        Element* row = i < rows.size() ? rows[i] : Templates::Instance().Instantiate("DialogLogEntry", content);
        if (!row) return;
        row->SetActive(true);
        if (Element* speaker = row->FindPath("speaker"))
            if (auto* t = speaker->Find<Text>()) t->SetText(lines[i].first);
        if (Element* line = row->FindPath("line"))
            if (auto* t = line->Find<Text>()) t->SetText(lines[i].second);
    }
    for (std::size_t i = lines.size(); i < rows.size(); ++i) rows[i]->SetActive(false);
    if (auto* layout = content->Find<LayoutGroup>()) layout->Arrange();
    // The newest line at the bottom of the view.
    if (scrollRect) scrollRect->SetNormalizedPosition(1.0f);
}

}  // namespace pelloria
