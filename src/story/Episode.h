#pragma once
// A story episode: a stage of actors and props with a script that drives them in step with the
// numbered dialog lines. One component plays every episode; what each one does line by line is
// the asset's own script (made by tools/story from the story table), so an episode's lines, music,
// actors and special steps are data. The number of lines comes from the story table itself: a line
// added there is played without touching the asset.
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "data/Enums.h"
#include "platform/core/StepSequence.h"
#include "platform/scene/Component.h"

namespace pelloria {

class Actor;
class BgmPlayer;
class Camera;
class StoryLinesData;
class Tween;

class Episode : public Component {
public:
    // How the episode begins: the common way (dialog at once), the prologue (the dialog waits for
    // a tap on the "text" prop), or the naming (the name popup before line `nameAfter`).
    enum class Kind { Normal, Prologue, Naming };

    Camera* episodeCamera = nullptr;
    float poseChangeInterval = 0.6f;
    int episodeIndex = 0;
    int lastCutIndex = 0;
    std::function<void()> onCompleted;
    std::vector<Actor*> actors;
    BgmPlayer* bgmPlayer = nullptr;
    int currentCutIndex = 0;

    void Initialize(Camera* camera, BgmPlayer* bgm, std::function<void()> completed);
    void Play(float poseMixDuration, float poseChangeInterval);
    void ChangeBgm(BgmSourceType bgmType, float prevFadeOutTime, float currFadeInTime);
    void Next() { ++currentCutIndex; }
    bool IsWaiting(int cutIndex) const { return currentCutIndex < cutIndex; }
    // Ends the episode (the last tap, or the dialog's skip); the callback runs once.
    void OnCompleted();
    bool IsCompleted() const { return completed_; }

    Kind GetKind() const { return kind_; }
    // The line row shown for a cut, or none when the table has no such line.
    const StoryLinesData* LineFor(int cutIndex) const;
    // Lines of this episode in the story table: rows episodeIndex + 1, + 2, ... without a gap.
    static int CountTableLines(int episodeIndex);
    Actor* FindActor(const std::string& role) const;
    Element* FindProp(const std::string& name) const;
    // The tap on the prologue's "text" prop.
    void TapText() { isNext_ = true; }

    void OnCreated() override;
    void Configure(const nlohmann::json& props) override;
    void OnDestroy() override;
    std::string TypeName() const override { return "Episode"; }

private:
    StepSequence CutScene();
    StepSequence WaitNext(int cutIndex);
    StepSequence RunActions(const nlohmann::json& actions);
    StepSequence Blink(Element* prop, int count);
    void PlaceCamera(glm::vec3 position);
    // Says once what a step asked for that this episode does not have; the episode plays on.
    void Missing(const std::string& what);
    void Track(std::shared_ptr<Tween> tween);

    nlohmann::json script_;
    Kind kind_ = Kind::Normal;
    int nameAfter_ = 0;
    float poseMixDuration_ = 0.4f;
    bool completed_ = false;
    bool isNext_ = false;
    std::set<std::string> reported_;
    std::vector<std::weak_ptr<Tween>> tweens_;
    std::map<Element*, std::vector<std::weak_ptr<Tween>>> propTweens_;
};

}  // namespace pelloria
