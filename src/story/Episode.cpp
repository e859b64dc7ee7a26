#include "story/Episode.h"

#include "app/BgmPlayer.h"
#include "app/MainCharacter.h"
#include "app/UIButton.h"
#include "character/Actor.h"
#include "data/StoryLinesData.h"
#include "platform/core/Log.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/Element.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Graphics.h"
#include "save/SaveData.h"
#include "story/Dialog.h"
#include "story/StoryRequests.h"

namespace pelloria {

namespace {

glm::vec2 Vec2(const nlohmann::json& v, glm::vec2 fallback = {0, 0}) {
    if (!v.is_array() || v.size() < 2 || !v[0].is_number() || !v[1].is_number()) return fallback;
    return {v[0].get<float>(), v[1].get<float>()};
}

float Number(const nlohmann::json& j, const char* key, float fallback) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<float>() : fallback;
}

// Ids are read as whole numbers: a costume id such as 31000807 does not survive a float.
int WholeNumber(const nlohmann::json& j, const char* key) {
    const auto it = j.find(key);
    if (it == j.end()) return 0;
    if (it->is_number_integer()) return it->get<int>();
    if (it->is_number_float()) return static_cast<int>(std::llround(it->get<double>()));
    return 0;
}

// The size of a figure on the stage, world units per unit of the rig.
constexpr float kFigureScale = 0.0082f;
// A prop's picture: world units per reference pixel.
constexpr float kPropScale = 0.01f;

}  // namespace

void Episode::OnCreated() {}

void Episode::Configure(const nlohmann::json& props) {
    const auto it = props.find("script");
    if (it == props.end() || !it->is_object()) return;
    script_ = *it;
    episodeIndex = WholeNumber(script_, "episodeIndex");
    lastCutIndex = WholeNumber(script_, "lastCutIndex");
    nameAfter_ = WholeNumber(script_, "nameAfter");
    const std::string kind = script_.value("kind", std::string("normal"));
    kind_ = kind == "prologue" ? Kind::Prologue : kind == "naming" ? Kind::Naming : Kind::Normal;
}

void Episode::OnDestroy() {
    for (auto& weak : tweens_)
        if (auto t = weak.lock()) t->Kill();
    tweens_.clear();
}

int Episode::CountTableLines(int index) {
    int n = 0;
    while (StoryLinesData::Find(index + n + 1)) ++n;
    return n;
}

const StoryLinesData* Episode::LineFor(int cutIndex) const { return StoryLinesData::Find(episodeIndex + cutIndex + 1); }

Actor* Episode::FindActor(const std::string& role) const {
    for (Actor* a : actors)
        if (a->GetElement().Name() == role) return a;
    return nullptr;
}

Element* Episode::FindProp(const std::string& name) const { return GetElement().FindPath(name); }

void Episode::Missing(const std::string& what) {
    if (!reported_.insert(what).second) return;
    Log::Warning("Episode " + GetElement().Name() + ": " + what + "; the episode plays on");
}

void Episode::Track(std::shared_ptr<Tween> tween) {
    if (tween) tweens_.push_back(tween);
}

void Episode::Initialize(Camera* camera, BgmPlayer* bgm, std::function<void()> completed) {
    episodeCamera = camera;
    bgmPlayer = bgm;
    onCompleted = std::move(completed);
    actors.clear();
    GetElement().FindAllInChildren<Actor>(actors, true);
    for (Actor* a : actors)
        if (!a->GetCharacter()) MainCharacter::Mount(a->GetElement());
    // The prologue waits for a tap on its text.
    if (Element* text = FindProp("text"))
        if (auto* button = text->FindInChildren<UIButton>(true)) button->onPointerClick = [this] { TapText(); };
}

void Episode::PlaceCamera(glm::vec3 position) {
    if (!episodeCamera) return;
    episodeCamera->GetElement().usesRect = false;
    episodeCamera->GetElement().localPosition = {position.x, position.y};
    episodeCamera->z = position.z;
}

void Episode::Play(float poseMixDuration, float interval) {
    poseMixDuration_ = poseMixDuration;
    PlaceCamera({0, 0, -9.35f});
    poseChangeInterval = interval;
    for (Actor* a : actors) a->Initialize(poseMixDuration, false);
    // The table decides how many lines the episode has; the asset only says what happens on them.
    if (const int lines = CountTableLines(episodeIndex); lines > 0) {
        if (lastCutIndex != lines && lastCutIndex != 0)
            Log::Info("Episode " + GetElement().Name() + ": the story table has " + std::to_string(lines) + " lines (the script knows " +
                      std::to_string(lastCutIndex) + ")");
        lastCutIndex = lines;
    } else if (lastCutIndex <= 0) {
        Missing("no line of the story table from " + std::to_string(episodeIndex + 1));
    }
    if (kind_ == Kind::Normal) {
        if (SaveData* save = SaveData::Instance()) Localization::Instance().SetToken("PlayerName", save->PlayerName());
        if (Dialog* dialog = Dialog::Instance()) dialog->Open(this);
    }
    for (const auto& name : script_.value("hidden", nlohmann::json::array())) {
        if (!name.is_string()) continue;
        if (Element* e = FindProp(name.get<std::string>())) e->SetActive(false);
        else Missing("no prop or actor \"" + name.get<std::string>() + "\"");
    }
    if (const auto cam = script_.find("camera"); cam != script_.end() && cam->is_array() && cam->size() == 3)
        PlaceCamera({(*cam)[0].get<float>(), (*cam)[1].get<float>(), (*cam)[2].get<float>()});
    if (const auto music = script_.find("music"); music != script_.end() && music->is_string()) {
        if (auto type = ParseEnum<BgmSourceType>(music->get<std::string>())) ChangeBgm(*type, 0, 0);
    }
    Sequences().Start(CutScene());
}

void Episode::ChangeBgm(BgmSourceType bgmType, float prevFadeOutTime, float currFadeInTime) {
    if (bgmPlayer) bgmPlayer->ChangeBgm(bgmType, prevFadeOutTime, currFadeInTime);
}

void Episode::OnCompleted() {
    if (completed_) return;
    completed_ = true;
    if (Dialog* dialog = Dialog::Instance(); dialog && dialog->CurrentEpisode() == this) dialog->Close();
    for (Actor* a : actors) a->Talking(false);
    PlaceCamera({0, 0, -9.35f});
    if (onCompleted) {
        auto callback = onCompleted;
        callback();
    } else {
        Log::Info("OnCompleted");
    }
}

StepSequence Episode::WaitNext(int cutIndex) {
    if (cutIndex > 0) co_await Until([this, cutIndex] { return currentCutIndex >= cutIndex || completed_; });
    if (completed_) co_return;
    if (currentCutIndex >= lastCutIndex) {
        OnCompleted();
        co_return;
    }
    const StoryLinesData* row = LineFor(cutIndex);
    if (!row) Missing("no story line " + std::to_string(episodeIndex + cutIndex + 1));
    for (Actor* a : actors) a->Talking(row && a->actorType == row->NpcTypeActor());
    if (Dialog* dialog = Dialog::Instance()) Sequences().Start(dialog->SetLine(row));
}

StepSequence Episode::Blink(Element* prop, int count) {
    for (int i = 0; i < count; ++i) {
        prop->SetActive(true);
        co_await Seconds(0.15f);
        prop->SetActive(false);
        co_await Seconds(0.1f);
    }
}

StepSequence Episode::CutScene() {
    if (kind_ == Kind::Prologue) {
        co_await Until([this] { return isNext_; });
        if (Dialog* dialog = Dialog::Instance()) dialog->Open(this);
    }
    const nlohmann::json start = script_.value("start", nlohmann::json::array());
    co_await RunActions(start);
    if (kind_ == Kind::Naming)
        if (Dialog* dialog = Dialog::Instance()) dialog->Open(this);
    const nlohmann::json lines = script_.value("lines", nlohmann::json::object());
    for (int k = 0; !completed_; ++k) {
        if (kind_ == Kind::Naming && k == nameAfter_ && k > 0) {
            co_await Until([this, k] { return currentCutIndex >= k || completed_; });
            if (completed_) co_return;
            bool named = false;
            StoryRequests::RequestPlayerName([this, &named] { named = true; });
            co_await Until([&named] { return named; });
            if (SaveData* save = SaveData::Instance()) Localization::Instance().SetToken("PlayerName", save->PlayerName());
            if (Dialog* dialog = Dialog::Instance()) dialog->RefreshSkip();
        }
        co_await WaitNext(k);
        if (completed_) co_return;
        const std::string key = std::to_string(k);
        if (lines.contains(key)) {
            const nlohmann::json actions = lines[key];
            co_await RunActions(actions);
        }
    }
}

StepSequence Episode::RunActions(const nlohmann::json& actions) {
    if (!actions.is_array()) co_return;
    for (const nlohmann::json& step : actions) {
        if (completed_) co_return;
        if (!step.is_object()) continue;
        if (const auto wait = step.find("wait"); wait != step.end()) {
            const float seconds = wait->is_string() ? poseChangeInterval : wait->is_number() ? wait->get<float>() : 0.0f;
            co_await Seconds(seconds);
            continue;
        }
        if (const auto music = step.find("music"); music != step.end()) {
            if (auto type = ParseEnum<BgmSourceType>(music->get<std::string>())) ChangeBgm(*type, 0, 0);
            else Missing("no music " + music->dump());
            continue;
        }
        if (const auto cam = step.find("camera"); cam != step.end() && cam->is_array() && cam->size() == 3) {
            PlaceCamera({(*cam)[0].get<float>(), (*cam)[1].get<float>(), (*cam)[2].get<float>()});
            continue;
        }
        if (const auto bg = step.find("background"); bg != step.end() && bg->is_string()) {
            Element* back = FindProp("background");
            UIImage* image = back ? back->FindInChildren<UIImage>(true) : nullptr;
            const Sprite* sprite = SpriteLibrary::Find("BackgroundImages", bg->get<std::string>());
            if (image && sprite) image->SetSprite(sprite);
            else Missing("no background \"" + bg->get<std::string>() + "\"");
            continue;
        }
        if (const auto actorName = step.find("actor"); actorName != step.end() && actorName->is_string()) {
            Actor* actor = FindActor(actorName->get<std::string>());
            if (!actor) {
                Missing("no actor \"" + actorName->get<std::string>() + "\"");
                continue;
            }
            Element& e = actor->GetElement();
            if (step.value("show", false)) e.SetActive(true);
            if (step.value("hide", false)) e.SetActive(false);
            if (step.value("flip", false)) actor->Flip();
            if (const auto place = step.find("place"); place != step.end()) e.SetPositionInParent(Vec2(*place));
            // Scale as a share of the figure's size on the stage, keeping the way it faces.
            if (const auto scale = step.find("scale"); scale != step.end() && scale->is_number()) {
                const float s = scale->get<float>() * kFigureScale;
                e.localScale = glm::vec3(e.localScale.x < 0 ? -s : s, s, 1.0f);
            }
            std::shared_ptr<Tween> walk;
            if (const auto move = step.find("move"); move != step.end())
                walk = actor->Move(Vec2(*move), Number(step, "time", actor->PoseMixDuration()));
            if (const auto to = step.find("moveTo"); to != step.end())
                walk = actor->Move(Vec2(*to) - e.PositionInParent(), Number(step, "time", 0.5f));
            if (walk) {
                if (step.value("linear", false)) walk->SetEase(Ease::Linear);
                Track(walk);
            }
            if (const int costume = WholeNumber(step, "costume"); costume != 0) actor->EquipCostume(costume);
            if (const auto off = step.find("unequip"); off != step.end() && off->is_string()) {
                if (auto sub = ParseEnum<PartsSubType>(off->get<std::string>())) actor->UnequipCostume(*sub);
                else Missing("no part sub-type " + off->dump());
            }
            if (const int pose = WholeNumber(step, "pose"); pose != 0) actor->SetPose(pose, Number(step, "blend", -1.0f));
            if (const int facial = WholeNumber(step, "facial"); facial != 0) {
                if (!actor->SetFacial(facial))
                    Missing("no facial " + std::to_string(facial) + " for " + std::string(EnumName(actor->actorType)));
            }
            if (walk && step.value("await", false)) co_await Seconds(Number(step, "time", 0.5f));
            continue;
        }
        // Steps on props.
        auto propOf = [&](const char* key) -> Element* {
            const auto it = step.find(key);
            if (it == step.end() || !it->is_string()) return nullptr;
            Element* p = FindProp(it->get<std::string>());
            if (!p) Missing("no prop \"" + it->get<std::string>() + "\"");
            return p;
        };
        if (step.contains("show")) {
            if (Element* p = propOf("show")) p->SetActive(true);
        } else if (step.contains("place")) {
            if (Element* p = propOf("place")) {
                p->SetWorldPosition(Vec2(step.value("at", nlohmann::json())));
                if (step.contains("scale")) {
                    const float s = Number(step, "scale", 1.0f) * kPropScale;
                    p->localScale = glm::vec3(s, s, 1.0f);
                }
            }
        } else if (step.contains("hide")) {
            if (Element* p = propOf("hide")) p->SetActive(false);
        } else if (step.contains("blink")) {
            if (Element* p = propOf("blink")) Sequences().Start(Blink(p, WholeNumber(step, "count")));
        } else if (step.contains("stop")) {
            if (Element* p = propOf("stop")) {
                for (auto& weak : propTweens_[p])
                    if (auto t = weak.lock()) t->Kill();
                propTweens_[p].clear();
            }
        } else if (step.contains("fade") || step.contains("grow") || step.contains("spin") || step.contains("fly")) {
            const char* key = step.contains("fade") ? "fade" : step.contains("grow") ? "grow" : step.contains("spin") ? "spin" : "fly";
            Element* p = propOf(key);
            if (!p) continue;
            p->SetActive(true);
            const float time = Number(step, "time", 0.5f);
            const bool yoyo = step.value("yoyo", false);
            std::shared_ptr<Tween> tween;
            if (step.contains("fade")) {
                if (step.contains("from")) p->groupAlpha = Number(step, "from", 1.0f);
                tween = Tween::To<float>([p] { return p->groupAlpha; }, [p](float a) { p->groupAlpha = a; }, Number(step, "to", 1.0f), time);
            } else if (step.contains("grow")) {
                // Sizes are shares of the prop's own picture size.
                if (step.contains("from")) p->localScale = glm::vec3(glm::vec2(Number(step, "from", 1.0f) * kPropScale), 1.0f);
                tween = Tween::To<float>([p] { return p->localScale.y; },
                                         [p](float s) { p->localScale = glm::vec3(s, s, 1.0f); }, Number(step, "to", 1.0f) * kPropScale, time);
            } else if (step.contains("spin")) {
                tween = Tween::To<float>([p] { return p->localRotation; }, [p](float r) { p->localRotation = r; }, p->localRotation - 360.0f, 2.0f);
                tween->SetEase(Ease::Linear).SetLoops(-1, LoopType::Incremental);
            } else {
                // Flies off to a world position and shrinks away.
                const glm::vec2 target = p->Parent() ? p->Parent()->WorldToLocal(Vec2(step["to"])) : Vec2(step["to"]);
                auto seq = Sequence::Create();
                seq->Append(Tween::To<glm::vec2>([p] { return p->PositionInParent(); }, [p](glm::vec2 v) { p->SetPositionInParent(v); }, target, time));
                seq->Append(Tween::To<float>([p] { return p->localScale.y; }, [p](float s) { p->localScale = glm::vec3(s, s, 1.0f); }, 0.0f,
                                             Number(step, "shrink", 0.2f))
                                ->SetEase(Ease::InBack));
                tween = seq;
            }
            if (yoyo) tween->SetLoops(-1, LoopType::Yoyo);
            tween->SetLink(p->LifeToken());
            propTweens_[p].push_back(tween);
            Track(tween);
        } else {
            Missing("a step it cannot read: " + step.dump());
        }
    }
}

}  // namespace pelloria
