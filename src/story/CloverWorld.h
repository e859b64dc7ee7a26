#pragma once
// The story map: a picture that scrolls sideways with a button for every episode and the pawn on
// the chosen one. Locked episodes ignore taps; the newest glows; cleared ones show their grade.
#include <map>

#include "app/Popup.h"
#include "platform/core/StepSequence.h"
#include "platform/tween/Tween.h"

namespace pelloria {

class Text;
class UIButton;
class UIImage;

class EpisodeButton : public Component {
public:
    UIImage* glow = nullptr;
    Text* episodeNumber = nullptr;
    int episodeId = 0;
    UIImage* image = nullptr;

    // Newest playable, cleared with a grade, or locked as the map draws it.
    void Refresh();
    bool IsLocked() const;
    void OnClicked();

    void OnCreated() override;
    void OnFirstEnabled() override { Refresh(); }
    void OnDestroy() override;
    void BindFields(TemplateBinder& b) override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "EpisodeButton"; }

private:
    StepSequence SelectThenOpen();
    std::shared_ptr<Tween> glowTween;
    float glowAlpha = 1.0f;
};

class CloverWorld : public Popup<CloverWorld> {
public:
    Element* mapRoot = nullptr;
    UIButton* backButton = nullptr;
    Element* characterPawn = nullptr;
    Element* maps = nullptr;
    Element* content = nullptr;
    std::map<int, EpisodeButton*> episodeButtons;

    void OnSelectedEpisode(EpisodeButton* episodeButton);
    void Refresh(int episodeId);
    EpisodeButton* ButtonOf(int episodeId) const;
    void OnClickedBackButton();

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "CloverWorld"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;
};

}  // namespace pelloria
