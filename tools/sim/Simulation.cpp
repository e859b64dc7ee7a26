#include "Simulation.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "app/FrameComponents.h"
#include "app/GameDay.h"
#include "app/MissionReports.h"
#include "app/MessageBox.h"
#include "app/Popup.h"
#include "app/UIButton.h"
#include "character/ColorVariationManager.h"
#include "data/ColorVariationData.h"
#include "data/GameConst.h"
#include "data/PartsData.h"
#include "data/StoryQuestData.h"
#include "data/Tables.h"
#include "editor/CharacterEditor.h"
#include "editor/DyeingConfirm.h"
#include "editor/PartPurchase.h"
#include "editor/PartsItemSelector.h"
#include "platform/core/Clock.h"
#include "platform/core/Files.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/tween/TweenManager.h"
#include "platform/i18n/Localization.h"
#include "platform/prefs/Preferences.h"
#include "platform/reactive/Subscription.h"
#include "platform/scene/Canvas.h"
#include "platform/scene/PointerInput.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Widgets.h"
#include "progression/Attendance.h"
#include "progression/MissionList.h"
#include "progression/SpinWheel.h"
#include "progression/ProgressionComponents.h"
#include "progression/ProgressionRequests.h"
#include "save/SaveData.h"
#include "save/SaveSettings.h"
#include "shop/GachaManager.h"
#include "story/CodiQuest.h"
#include "story/StageStart.h"

namespace pelloria::sim {

const char* SourceName(Source s) {
    switch (s) {
        case Source::Start: return "start";
        case Source::Attendance: return "attendance";
        case Source::Mission: return "mission";
        case Source::Quest: return "quest";
        case Source::Wheel: return "wheel";
        case Source::Count: break;
    }
    return "?";
}

namespace {

// How long one episode keeps the player in the game: its cut-scene and the dressing.
constexpr float kSecondsPerEpisode = 240.0f;

struct Balances {
    int v[3] = {0, 0, 0};
};

Balances Read(const SaveData& s) {
    return {{s.variables.Clover.Value(), s.variables.Cookie.Value(), s.variables.DyeingPotion.Value()}};
}

void AddEarned(DayRow& row, Source src, const Balances& before, const Balances& after) {
    for (int i = 0; i < 3; ++i)
        if (after.v[i] > before.v[i]) row.earned[static_cast<int>(src)][i] += after.v[i] - before.v[i];
}

void Click(UIButton* b) {
    if (!b) return;
    PointerEvent e;
    b->OnPointerClick(e);
}

// A mission report as the screens send it; the reward popups it opens are closed, which pays.
// One frame of the game loop without drawing, as the headless game runs it.
void Frame(float dt = 1.0f / 60.0f) {
    Time::BeginFrame(dt);
    PointerInput::Instance().BeginFrame();
    auto& sm = SceneManager::Instance();
    sm.Update(Time::DeltaTime(), Time::UnscaledDeltaTime());
    TweenManager::Instance().Tick(Time::DeltaTime(), Time::UnscaledDeltaTime());
    while (Time::NextFixedStep()) sm.FixedUpdate(Time::fixedDeltaTime);
    sm.LateUpdate(Time::DeltaTime());
    sm.FlushDestroyed();
}

// Time spent playing, as the save store's play clock counts it (the spin wheel's offer grows with it).
void Play(SaveData& save, float seconds) {
    for (float t = 0; t < seconds; t += 0.5f) save.OnFixedStep(0.5f);
}

// The day being played, so a mission's reward is booked under missions wherever it is reported.
DayRow* today = nullptr;

Balances Read(const SaveData& s);

void Report(MissionKind kind, int count) {
    if (count <= 0) return;
    const SaveData* save = SaveData::Instance();
    const Balances before = Read(*save);
    MissionReports::ReportProgress(kind, count);
    for (int guard = 0; guard < 16; ++guard) {
        MissionReward* reward = MissionReward::Instance();
        if (!reward || !reward->IsOpened()) break;
        Click(reward->closeButton);
    }
    if (today) {
        const Balances after = Read(*save);
        for (int i = 0; i < 3; ++i)
            if (after.v[i] > before.v[i]) today->earned[static_cast<int>(Source::Mission)][i] += after.v[i] - before.v[i];
    }
}

// The quest keeps the heroine's face and hair, as the editor's hint does.
bool KeptInQuest(PartsSubType sub) {
    static const std::set<PartsSubType> kept = {PartsSubType::Eye, PartsSubType::Brow, PartsSubType::Mouth, PartsSubType::Deco,
                                                PartsSubType::Mustache, PartsSubType::HairFront, PartsSubType::HairBack, PartsSubType::Skin};
    return kept.count(sub) > 0;
}

// The best score a part can bring to a quest in a colouring the player has (or, for a part not
// yet bought, in its first colouring), and that colouring.
std::pair<int, int> BestColouring(const StoryQuestData& quest, const PartsData& p, bool owned) {
    const auto* vars = ColorVariationManager::Instance().GetData(p.TypeId());
    std::pair<int, int> best = {CharacterEditor::LookScore(quest, {{p.TypeId(), 0}}), 0};
    if (!vars || vars->empty()) return best;
    best = {-1, 0};
    for (const ColorVariationData* v : *vars) {
        if (owned ? !ColorVariationManager::Instance().HasColor(*v) : v != vars->front()) continue;
        const int score = CharacterEditor::LookScore(quest, {{p.TypeId(), v->Key()}});
        if (score > best.first) best = {score, v->Key()};
    }
    if (best.first < 0) best = {CharacterEditor::LookScore(quest, {{p.TypeId(), vars->front()->Key()}}), vars->front()->Key()};
    return best;
}

// The best look the player may wear for a quest, by the editor's own score: the score is a sum over
// the parts worn, so the best look wears, in each sub-category, the wearable part and colouring
// that score most.
struct BestByCategory {
    std::map<PartsSubType, std::pair<int, std::pair<int, int>>> best;  // sub -> score, (part, colour)
    CharacterEditor::QuestLook Look() const {
        CharacterEditor::QuestLook look;
        for (const auto& [sub, entry] : best) look.push_back(entry.second);
        return look;
    }
    int ScoreOf(PartsSubType sub) const {
        const auto it = best.find(sub);
        return it == best.end() ? 0 : it->second.first;
    }
};

BestByCategory BestLook(const StoryQuestData& quest) {
    BestByCategory b;
    for (const PartsData& p : PartsData::All()) {
        if (KeptInQuest(p.PartsSubType()) || !PartsItemSelector::MayWear(p)) continue;
        const auto [score, colour] = BestColouring(quest, p, true);
        auto it = b.best.find(p.PartsSubType());
        if (it == b.best.end() || score > it->second.first) b.best[p.PartsSubType()] = {score, {p.TypeId(), colour}};
    }
    return b;
}

struct Verdict {
    int score = 0;
    EpisodeClearGrade grade = EpisodeClearGrade::None;
};

// The grade the quest's result would give the best look, by the editor's and the quest's rules.
Verdict Judge(const StoryQuestData& q) {
    bool fulfils = false;
    const int score = CharacterEditor::LookScore(q, BestLook(q).Look(), &fulfils);
    const QuestResultAndReason r = CharacterEditor::QuestResult(score, q.RequireColor(), fulfils);
    return {score, r == QuestResultAndReason::Success ? GradeFor(score, q) : EpisodeClearGrade::None};
}

// Buys, for cookies, the part for sale that raises the quest's best score most; false when none
// affordable raises it. A part that would fulfil a missing required colour counts first.
bool BuyForQuest(const StoryQuestData& q, SaveData& save) {
    const BestByCategory now = BestLook(q);
    bool fulfils = false;
    CharacterEditor::LookScore(q, now.Look(), &fulfils);
    const PartsData* pick = nullptr;
    int pickGain = 0;
    for (const PartsData& p : PartsData::All()) {
        if (KeptInQuest(p.PartsSubType()) || !PartsItemSelector::IsForSale(p)) continue;
        if (p.RequireCookie() > save.variables.Cookie.Value()) continue;
        const int gain = BestColouring(q, p, false).first - now.ScoreOf(p.PartsSubType());
        if (gain > pickGain) {
            pick = &p;
            pickGain = gain;
        }
    }
    if (!pick) return false;
    if (PurchasePartWithCookies(save, pick->TypeId(), pick->RequireCookie()) == PartPurchaseResult::NotEnoughCookies) return false;
    Report(MissionKind::GetPartsWithCookies, 1);
    return true;
}

int Rank(EpisodeClearGrade g) {
    switch (g) {
        case EpisodeClearGrade::Gold: return 3;
        case EpisodeClearGrade::Silver: return 2;
        case EpisodeClearGrade::Bronze: return 1;
        default: return 0;
    }
}

bool LoadTables(std::string& error) {
    const std::string dir = std::string(PELLORIA_ASSET_DIR) + "/tables";
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        const auto text = ReadTextFile(entry.path().string());
        if (!text || !LoadTableByName(entry.path().stem().string(), *text)) {
            error = "cannot load table " + entry.path().filename().string();
            return false;
        }
    }
    ColorVariationManager::Instance().Initialize();
    return true;
}

bool LoadLayouts(std::string& error) {
    for (const auto& f : std::filesystem::directory_iterator(std::string(PELLORIA_ASSET_DIR) + "/templates")) {
        if (f.path().extension() != ".json") continue;
        auto data = ParseTemplate(f.path().stem().string(), f.path().string(), error);
        if (!data) return false;
        Templates::Instance().Add(std::move(*data));
    }
    auto node = nlohmann::json::parse(R"({"name":"popupCanvas","rect":{"anchor":[0.5,0.5],"size":[1920,1080]},
        "components":[{"type":"Canvas"}],"children":[{"template":"Attendance"},{"template":"MissionList"},{"template":"MissionReward"},{"template":"SpinWheelMenu"},{"template":"MessageBox"}]})");
    Element& e = SceneManager::Instance().ActiveScene().AddRoot(Templates::Build(node, "sim.json"));
    Templates::Finish(e);
    PopupManager::Instance()->Initialize();
    return Attendance::Instance() != nullptr;
}

}  // namespace

bool Run(const Options& options, Result& result, std::string& error) {
    Random::Seed(options.seed);
    Log::StartCapture();
    RegisterSceneComponents();
    RegisterUiComponents();
    RegisterFrameComponents();
    RegisterProgressionComponents();
    const bool tables = LoadTables(error);
    Log::StopCapture();
    if (!tables) return false;
    if (!Localization::Instance().LoadAll(std::string(PELLORIA_ASSET_DIR) + "/locale")) {
        error = "cannot load the locale";
        return false;
    }
    Localization::Instance().SetCurrentLanguage("en");
    const auto start = Clock::ParseLocal("2027-01-04 09:00:00");
    Clock::Set(*start);
    GameDay::Reset();

    const std::string dataDir = options.out + "/save";
    std::filesystem::remove_all(dataDir);
    std::filesystem::create_directories(dataDir);
    auto settings = SaveSettings::Load(&error);
    if (!settings) return false;
    auto prefs = Preferences::Open(dataDir, &error);
    if (!prefs) return false;
    auto save = std::make_unique<SaveData>(*prefs, dataDir, *settings);
    save->Load();
    if (!LoadLayouts(error)) return false;
    GachaManager* gacha = GachaManager::Instance();
    gacha->Build(*save);
    // The mission list counts the reports, as the composition root connects it in the game.
    Subscription missions = MissionReports::Reported().Connect([](MissionKind kind, int count, std::function<void()> onClosed) {
        if (MissionList* list = MissionList::Instance()) list->ReportProgress(kind, count, std::move(onClosed));
        else if (onClosed) onClosed();
    });
    // The attendance's seventh day and the wheel's draw segments ask the boutique for a prize draw;
    // the simulated player has no boutique screen, so the part comes from the gacha's prize draw.
    Subscription prizeDraw = ProgressionRequests::FreeBoutiqueDraw().Connect([gacha] {
        if (gacha->DrawReward({}).id != 0 && today) ++today->prizeDraws;
    });

    std::vector<const StoryQuestData*> quests;
    for (const StoryQuestData& q : StoryQuestData::All()) quests.push_back(&q);
    result.episodes = static_cast<int>(quests.size());

    Balances startBalances = Read(*save);
    int lastAttendanceDay = save->LastAttendanceDay();
    for (int day = 1; day <= options.days; ++day) {
        Clock::Set(*start + std::chrono::hours(24 * (day - 1)));
        DayRow row;
        row.day = day;
        today = &row;
        if (day > 1) {
            // Each login is a new run of the game on the stored save.
            const std::map<int, EpisodeClearGrade> graded = save->EpisodeClearGrades();
            if (!prefs->Save()) {
                error = "cannot write the simulated save under " + dataDir;
                return false;
            }
            save.reset();
            prefs = Preferences::Open(dataDir, &error);
            if (!prefs) return false;
            save = std::make_unique<SaveData>(*prefs, dataDir, *settings);
            save->Load();
            gacha->Build(*save);
            if (save->EpisodeClearGrades() != graded)
                result.faults.push_back("day " + std::to_string(day) + ": the stored grades differ from those graded");
        }
        if (day == 1)
            for (int i = 0; i < 3; ++i) row.earned[static_cast<int>(Source::Start)][i] = startBalances.v[i];

        // Attendance, through its popup: opened when due, closed to be paid.
        Balances before = Read(*save);
        Attendance* attendance = Attendance::Instance();
        attendance->OpenIfDue();
        if (attendance->IsOpened()) {
            Click(attendance->closeButton);
            if (MessageBox* box = MessageBox::Instance(); box && box->IsOpened()) Click(box->confirmButton);
        }
        AddEarned(row, Source::Attendance, before, Read(*save));
        if (save->LastAttendanceDay() != lastAttendanceDay && Attendance::CanAttendance())
            result.faults.push_back("day " + std::to_string(day) + ": attendance still due after it was paid");
        lastAttendanceDay = save->LastAttendanceDay();
        // A second visit on the same day pays nothing.
        before = Read(*save);
        attendance->OpenIfDue();
        if (attendance->IsOpened()) {
            Click(attendance->closeButton);
            if (MessageBox* box = MessageBox::Instance(); box && box->IsOpened()) Click(box->confirmButton);
        }
        if (Read(*save).v[0] != before.v[0] || Read(*save).v[1] != before.v[1] || Read(*save).v[2] != before.v[2])
            result.faults.push_back("day " + std::to_string(day) + ": attendance paid twice");

        // The free daily draw (a part, no currency).
        if (GachaManager::IsFreeDrawDue(*save)) {
            if (!gacha->DrawOnce(0, 0, true).ids.empty()) Report(MissionKind::GetPartsInBoutique, 1);
            if (GachaManager::IsFreeDrawDue(*save))
                result.faults.push_back("day " + std::to_string(day) + ": the free draw is still due after it was taken");
        }

        // The daily tasks that cost nothing: the look saved and shared, a background saved.
        Report(MissionKind::SaveCharacter, 1);
        Report(MissionKind::ShareCharacter, 1);
        Report(MissionKind::SaveBackground, 1);
        // A daily task done again the same day pays nothing more.
        before = Read(*save);
        Report(MissionKind::SaveCharacter, 1);
        if (Read(*save).v[1] != before.v[1]) result.faults.push_back("day " + std::to_string(day) + ": a daily mission paid twice");
        // Spare copies become colourings while potions last.
        for (const auto& [id, extra] : std::map<int, int>(save->ItemExtraCount()))
            if (extra > 0) Report(MissionKind::Dyeing, static_cast<int>(DyeingConfirm::Dye(id, DyeingConfirm::MaxPotionCount(id)).size()));

        // Episodes in order while clovers last; a cleared episode is played again once the wardrobe
        // reaches a better grade than the stored one. Cookies buy the parts the next goal needs.
        bool progressed = false;
        bool blockedByLook = false;
        for (const StoryQuestData* q : quests) {
            const EpisodeClearGrade stored = save->GetEpisodeClearGrade(q->TypeId());
            if (stored == EpisodeClearGrade::Gold) continue;
            Verdict v = Judge(*q);
            while (v.grade != EpisodeClearGrade::Gold && BuyForQuest(*q, *save)) v = Judge(*q);
            if (Rank(v.grade) <= Rank(stored)) {
                if (stored == EpisodeClearGrade::None) {
                    blockedByLook = true;
                    break;  // the story waits on this episode
                }
                continue;
            }
            before = Read(*save);
            if (!PayEpisodeStart(*save)) break;
            ++row.starts;
            bool raised = false;
            {
                auto change = save->BeginChange();
                gacha->SetQuestResult(*q, v.grade);
                raised = save->UpdateEpisodeClearGrade(q->TypeId(), v.grade);
            }
            Balances after = Read(*save);
            if (raised && v.grade == EpisodeClearGrade::Gold) Report(MissionKind::EpisodeGoldClear, 1);
            Play(*save, kSecondsPerEpisode);
            after.v[0] += GameConst::ConsumeCloverPerEpisode;
            AddEarned(row, Source::Quest, before, after);
            if (save->GetEpisodeClearGrade(q->TypeId()) != v.grade)
                result.faults.push_back("day " + std::to_string(day) + ": episode " + std::to_string(q->TypeId()) + " graded " +
                                        std::string(EnumName(v.grade)) + " but stored " +
                                        std::string(EnumName(save->GetEpisodeClearGrade(q->TypeId()))));
            progressed = true;
            // Back on the story map: the wheel may be offered, and the player accepts and watches.
            before = Read(*save);
            SpinWheelMenu::OfferOnLeaving(SpinWheelMenu::OpenType::ExitCloverWorld);
            if (SpinWheelMenu* wheel = SpinWheelMenu::Instance(); wheel && wheel->IsOpened() && wheel->spinWheel) {
                ++row.wheels;
                // What the watched advertisement's reward does: the wheel spins.
                wheel->spinWheel->Spin();
                for (int i = 0; i < 60 * 120 && wheel->spinWheel->IsBusy(); ++i) Frame();
                for (int i = 0; i < 8; ++i) {
                    if (MessageBox* box = MessageBox::Instance(); box && box->IsOpened()) Click(box->confirmButton);
                    Frame();
                }
                if (wheel->IsOpened()) wheel->Close(true);
            }
            AddEarned(row, Source::Wheel, before, Read(*save));
        }

        const Balances now = Read(*save);
        row.clover = now.v[0];
        row.cookie = now.v[1];
        row.potion = now.v[2];
        for (int i = 0; i < 3; ++i)
            if (now.v[i] < 0) result.faults.push_back("day " + std::to_string(day) + ": a balance is negative");
        for (const StoryQuestData* q : quests) {
            const int r = Rank(save->GetEpisodeClearGrade(q->TypeId()));
            if (r > 0) ++row.cleared;
            row.bronze += r == 1;
            row.silver += r == 2;
            row.gold += r == 3;
        }
        row.parts = static_cast<int>(save->PurchasedItems().size());
        row.variations = static_cast<int>(save->VariationColors().size());
        // Stuck: nothing moved today, and not for want of clovers but because the owned wardrobe
        // cannot pass the next episode.
        row.stuck = !progressed && blockedByLook && row.gold < static_cast<int>(quests.size());
        if (!result.clearedOnDay && row.cleared == static_cast<int>(quests.size())) result.clearedOnDay = day;
        if (!result.goldOnDay && row.gold == static_cast<int>(quests.size())) result.goldOnDay = day;
        today = nullptr;
        result.rows.push_back(row);
    }

    // What was graded is what the store keeps after a restart.
    std::map<int, EpisodeClearGrade> graded = save->EpisodeClearGrades();
    if (!prefs->Save()) {
        error = "cannot write the simulated save under " + dataDir;
        return false;
    }
    save.reset();
    prefs = Preferences::Open(dataDir, &error);
    if (!prefs) return false;
    save = std::make_unique<SaveData>(*prefs, dataDir, *settings);
    save->Load();
    if (save->EpisodeClearGrades() != graded) result.faults.push_back("the stored grades differ after the last restart");
    save.reset();
    prefs.reset();
    return true;
}

std::string SummaryLine(const Result& r, int days) {
    const int episodes = static_cast<int>(StoryQuestData::All().size());
    const DayRow last = r.rows.empty() ? DayRow{} : r.rows.back();
    int stuck = 0;
    for (const DayRow& row : r.rows) stuck += row.stuck;
    std::ostringstream s;
    s << "episodes cleared: " << last.cleared << "/" << episodes << " in " << days << " days, gold: " << last.gold << "/" << episodes
      << ", stuck days: " << stuck;
    return s.str();
}

bool WriteCsv(const Result& r, const std::string& path) {
    std::ofstream f(path);
    if (!f) return false;
    f << "day,clover,cookie,potion,cleared,bronze,silver,gold,parts,variations,starts,wheels,prizedraws,stuck";
    for (int s = 0; s < static_cast<int>(Source::Count); ++s)
        for (const char* c : {"clover", "cookie", "potion"}) f << "," << SourceName(static_cast<Source>(s)) << "_" << c;
    f << "\n";
    for (const DayRow& d : r.rows) {
        f << d.day << "," << d.clover << "," << d.cookie << "," << d.potion << "," << d.cleared << "," << d.bronze << "," << d.silver << ","
          << d.gold << "," << d.parts << "," << d.variations << "," << d.starts << "," << d.wheels << "," << d.prizeDraws << "," << (d.stuck ? 1 : 0);
        for (const auto& src : d.earned)
            for (int v : src) f << "," << v;
        f << "\n";
    }
    return static_cast<bool>(f);
}

}  // namespace pelloria::sim
