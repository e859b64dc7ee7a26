#pragma once
// The dialog at the bottom of the story screen: who speaks, the line typed letter by letter, the
// mark that invites a tap, automatic mode, skip, and the log of the lines seen in this episode.
// A tap anywhere on it after a page is shown goes on.
#include <string>
#include <utility>
#include <vector>

#include "app/Popup.h"
#include "platform/core/StepSequence.h"

namespace pelloria {

class Episode;
class StoryLinesData;
class Text;
class UIButton;
class UIImage;

class Dialog : public Popup<Dialog> {
public:
    Element* nextMark = nullptr;
    Text* characterName = nullptr;
    Text* characterLines = nullptr;
    UIButton* autoButton = nullptr;
    UIButton* skipButton = nullptr;
    UIButton* logButton = nullptr;
    UIButton* nextButton = nullptr;
    int typingTextCount = 1;
    bool isAuto = false;
    float autoRemainTime = 0.0f;
    std::string remainText;

    void Open(Episode* episode);
    using Popup<Dialog>::Open;
    Episode* CurrentEpisode() const { return episode_; }
    // Shows the speaker and types the line; a missing row shows an empty line, so a tap goes on.
    StepSequence SetLine(const StoryLinesData* lineData);
    StepSequence TypingTextLine(std::string text);
    // Skip is offered once the heroine has a name.
    void RefreshSkip();

    void OnClickedNextButton();
    void OnClickedAutoButton();
    void OnClickedSkipButton();
    void OnClickedLogButton();
    bool IsWaitingForTap() const { return tapBound_; }
    // The lines seen so far in this episode: speaker and text, as shown.
    const std::vector<std::pair<std::string, std::string>>& History() const { return history_; }

    void Update(float dt) override;
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "Dialog"; }
    void Configure(const nlohmann::json& props) override;

protected:
    void InitializeSelf() override;
    void OnClosed() override;

private:
    void PageComplete(int steps);
    void RefreshAutoLook();
    Episode* episode_ = nullptr;
    bool tapBound_ = false;
    SequenceHandle pageTyping_;
    std::vector<std::pair<std::string, std::string>> history_;
};

// The log of the episode's lines, over the dialog; its close button and the back key close it.
class DialogLog : public Popup<DialogLog> {
public:
    Element* content = nullptr;
    UIButton* closeButton = nullptr;
    class ScrollRect* scrollRect = nullptr;

    void Show(const std::vector<std::pair<std::string, std::string>>& lines);
    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "DialogLog"; }

protected:
    void InitializeSelf() override;
};

}  // namespace pelloria
