#include "Simulation.h"

#include <algorithm>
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
#include "data/MissionData.h"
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
#include "shop/Boutique.h"
#include "shop/MessageBoxWithStore.h"
#include "story/StageAutoRewardList.h"
#include "story/StoryComponents.h"
#include "story/StoryRequests.h"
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
        case Source::Auto: return "auto";
        case Source::Ad: return "ad";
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
// Cookies and the rest paid by missions since the start, wherever they were reported: what another
// source's booking leaves out.
Balances missionPaid;

Balances Read(const SaveData& s);

// What of the data's prices, rewards and chances the player has met, by name.
std::set<std::string> reached;
void Reach(const std::string& what) { reached.insert(what); }

// Closes the missions' reward popups a report opened, which runs their closing actions.
void CloseMissionRewards() {
    for (int guard = 0; guard < 16; ++guard) {
        MissionReward* reward = MissionReward::Instance();
        if (!reward || !reward->IsOpened()) break;
        Click(reward->closeButton);
    }
}

// A mission report as the screens send it; the reward popups it opens are closed, which pays.
void Report(MissionKind kind, int count) {
    if (count <= 0) return;
    MissionReports::ReportProgress(kind, count);
    CloseMissionRewards();
}

// Books what a step paid under `src`, less what missions reported within it paid (booked apart).
struct Booking {
    Source src;
    Balances before, missionsBefore;
    Booking(Source s, const SaveData& save) : src(s), before(Read(save)), missionsBefore(missionPaid) {}
    void Done(const SaveData& save, int extraClovers = 0) {
        if (!today) return;
        Balances after = Read(save);
        after.v[0] += extraClovers;
        for (int i = 0; i < 3; ++i) {
            const int gained = after.v[i] - before.v[i] - (missionPaid.v[i] - missionsBefore.v[i]);
            if (gained > 0) today->earned[static_cast<int>(src)][i] += gained;
        }
    }
};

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

// Rewarded advertisements the player watches in a day for free cookies: the first for the daily
// task, the rest only when a part it wants is a few cookies away.
constexpr int kCookieAdsPerDay = 3;
// Cookies kept back for the parts of the next quests while the story is not all Gold; the rest may
// go to the boutique's draws.
constexpr int kCookieReserve = 1000;
int adsToday = 0;

// A watched free-cookie advertisement: what its reward does once it has been seen to the end.
void WatchCookieAd() {
    ++adsToday;
    if (today) ++today->ads;
    Booking b(Source::Ad, *SaveData::Instance());
    MessageBoxWithStore::PayCookieAdReward();
    Reach("free-cookie advertisement");
    CloseMissionRewards();
    b.Done(*SaveData::Instance());
}

// Buys, for cookies, the part for sale that raises the quest's best score most; when the best one
// is a few cookies away, watches the free-cookie advertisement for them first. False when nothing
// affordable raises the score.
bool BuyForQuest(const StoryQuestData& q, SaveData& save) {
    const BestByCategory now = BestLook(q);
    const PartsData* best = nullptr;
    const PartsData* affordable = nullptr;
    int bestGain = 0, affordableGain = 0;
    for (const PartsData& p : PartsData::All()) {
        if (KeptInQuest(p.PartsSubType()) || !PartsItemSelector::IsForSale(p)) continue;
        const int gain = BestColouring(q, p, false).first - now.ScoreOf(p.PartsSubType());
        if (gain > bestGain) {
            best = &p;
            bestGain = gain;
        }
        if (p.RequireCookie() <= save.variables.Cookie.Value() && gain > affordableGain) {
            affordable = &p;
            affordableGain = gain;
        }
    }
    if (best && best != affordable) {
        const int missing = best->RequireCookie() - save.variables.Cookie.Value();
        if (missing <= (kCookieAdsPerDay - adsToday) * GameConst::GetCookieAmount) {
            while (save.variables.Cookie.Value() < best->RequireCookie() && adsToday < kCookieAdsPerDay) WatchCookieAd();
            if (save.variables.Cookie.Value() >= best->RequireCookie()) affordable = best;
        }
    }
    if (!affordable) return false;
    if (PurchasePartWithCookies(save, affordable->TypeId(), affordable->RequireCookie()) == PartPurchaseResult::NotEnoughCookies) return false;
    Reach("part price " + std::to_string(affordable->RequireCookie()));
    Report(MissionKind::GetPartsWithCookies, 1);
    return true;
}

// The boutique's packages, as its layout sets them up.
std::vector<BoutiquePackage> packages;

bool LoadPackages(std::string& error) {
    const auto text = ReadTextFile(std::string(PELLORIA_ASSET_DIR) + "/templates/Boutique.json");
    const nlohmann::json root = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    std::vector<const nlohmann::json*> open = {&root};
    while (!open.empty() && packages.empty()) {
        const nlohmann::json* n = open.back();
        open.pop_back();
        if (!n->is_object()) continue;
        if (const auto c = n->find("components"); c != n->end() && c->is_array())
            for (const auto& comp : *c)
                if (comp.value("type", "") == "Boutique") packages = BoutiquePackagesFrom(comp);
        if (const auto ch = n->find("children"); ch != n->end() && ch->is_array())
            for (const auto& child : *ch) open.push_back(&child);
    }
    if (packages.empty()) error = "the boutique's layout sets up no packages";
    return !packages.empty();
}

// A part just drawn made its boutique set complete: what the set popup reports when it closes.
bool CompletesSet(int partId, const std::set<int>& ownedBefore, const SaveData& save) {
    const PartsData* part = PartsData::Find(partId);
    if (!part || part->BoutiqueIndex() == 0) return false;
    bool before = true, now = true;
    for (const PartsData& r : PartsData::All()) {
        if (r.SetIndex() != part->SetIndex() || r.BoutiqueIndex() != part->BoutiqueIndex()) continue;
        before = before && ownedBefore.contains(r.TypeId());
        now = now && save.PurchasedItems().contains(r.TypeId());
    }
    return now && !before;
}

// One paid draw of a package, once or ten times, as the boutique's buttons run it, with the
// missions its popups report.
bool PaidDraw(GachaManager& gacha, SaveData& save, const BoutiquePackage& package, bool ten) {
    const int price = ten ? package.tenTimesPrice : package.oncePrice;
    if (save.variables.Cookie.Value() < price) return false;
    const std::set<int> owned = save.PurchasedItems();
    const auto r = ten ? gacha.DrawTen(package.index, package.oncePrice, package.tenTimesPrice)
                       : gacha.DrawOnce(package.index, package.oncePrice, false);
    if (r.ids.empty()) return false;
    if (today) today->paidDraws += static_cast<int>(r.ids.size());
    Reach("package " + std::to_string(package.index) + (ten ? " ten draws" : " one draw"));
    Report(MissionKind::GetPartsInBoutique, 1);
    for (int id : r.ids)
        if (CompletesSet(id, owned, save)) {
            Report(MissionKind::CollectSetParts, 1);
            break;
        }
    return true;
}

// The package whose pool, drawn once, raises the quest's best score most on average per cookie;
// none when no part left in any pool would raise it.
const BoutiquePackage* BestPackageFor(const StoryQuestData& q, const GachaManager& gacha) {
    const BestByCategory now = BestLook(q);
    const BoutiquePackage* pick = nullptr;
    double pickValue = 0;
    for (const BoutiquePackage& package : packages) {
        const std::vector<int>* pool = package.index == 0 ? &gacha.ItemIds() : gacha.SetItemIds(package.index);
        if (!pool || pool->empty() || package.oncePrice <= 0) continue;
        double gain = 0;
        for (int id : *pool) {
            const PartsData* p = PartsData::Find(id);
            // A part already worn gains nothing new (its spare copy is left out).
            if (!p || KeptInQuest(p->PartsSubType()) || PartsItemSelector::MayWear(*p)) continue;
            gain += std::max(0, BestColouring(q, *p, false).first - now.ScoreOf(p->PartsSubType()));
        }
        const double value = gain / static_cast<double>(pool->size()) / package.oncePrice;
        if (value > pickValue) {
            pick = &package;
            pickValue = value;
        }
    }
    return pick;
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
        "components":[{"type":"Canvas"}],"children":[{"template":"Attendance"},{"template":"MissionList"},{"template":"MissionReward"},{"template":"SpinWheelMenu"},{"template":"StageAutoRewardList"},{"template":"MessageBox"}]})");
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
    RegisterStoryComponents();
    const bool tables = LoadTables(error) && LoadPackages(error);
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
    // The mission list counts the reports, as the composition root connects it in the game; what
    // a finished mission pays is booked under missions, whoever reported it.
    Subscription missions = MissionReports::Reported().Connect([](MissionKind kind, int count, std::function<void()> onClosed) {
        const SaveData* s = SaveData::Instance();
        const Balances before = Read(*s);
        if (MissionList* list = MissionList::Instance()) list->ReportProgress(kind, count, std::move(onClosed));
        else if (onClosed) onClosed();
        const Balances after = Read(*s);
        if (after.v[1] > before.v[1]) Reach("mission " + std::string(MissionScriptNames()[static_cast<std::size_t>(kind)]));
        for (int i = 0; i < 3; ++i) {
            if (after.v[i] <= before.v[i]) continue;
            missionPaid.v[i] += after.v[i] - before.v[i];
            if (today) today->earned[static_cast<int>(Source::Mission)][i] += after.v[i] - before.v[i];
        }
    });
    // The attendance's seventh day and the wheel's draw segments open the boutique on its first
    // page for a prize draw; the simulated player has no boutique screen, so the draw is the one
    // that page would make.
    Subscription prizeDraw = ProgressionRequests::FreeBoutiqueDraw().Connect([gacha] {
        if (gacha->DrawReward(RewardDrawOrder(packages, static_cast<int>(packages.size()) - 1)).id != 0 && today) ++today->prizeDraws;
    });
    // The quest's rewards, decided and granted by the gacha, as the game connects the draw.
    Subscription questReward = StoryRequests::DrawQuestReward().Connect([gacha](int episodeId, EpisodeClearGrade grade, QuestRewardView) {
        const StoryQuestData* quest = StoryQuestData::Find(episodeId);
        if (!quest) return;
        const auto r = gacha->SetQuestResult(*quest, grade);
        for (int id : {r.item1, r.item2})
            if (id) Reach("reward part " + std::to_string(id));
        if (r.item1) Reach("reward part 1 at " + std::string(EnumName(grade)));
        if (r.item2) Reach("reward part 2 at " + std::string(EnumName(grade)));
        Reach(r.goods == MoneyType::Cookie ? "quest goods cookies" : r.goodsCount >= 6 ? "quest goods 6-8 potions" : "quest goods 2-5 potions");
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
        // What the day opened with (the starting balances are booked as earned on the first).
        const Balances dayStart = day == 1 ? Balances{} : Read(*save);

        // Attendance, through its popup: opened when due, closed to be paid.
        Balances before = Read(*save);
        Attendance* attendance = Attendance::Instance();
        attendance->OpenIfDue();
        if (attendance->IsOpened()) {
            Click(attendance->closeButton);
            if (MessageBox* box = MessageBox::Instance(); box && box->IsOpened()) Click(box->confirmButton);
        }
        AddEarned(row, Source::Attendance, before, Read(*save));
        if (save->LastAttendanceDay() != lastAttendanceDay) Reach("attendance day " + std::to_string(save->LastAttendanceDay()));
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
        const auto dyeSpares = [&] {
            for (const auto& [id, extra] : std::map<int, int>(save->ItemExtraCount()))
                if (extra > 0) Report(MissionKind::Dyeing, static_cast<int>(DyeingConfirm::Dye(id, DyeingConfirm::MaxPotionCount(id)).size()));
        };
        dyeSpares();
        // The free-cookie advertisement, once for its daily task.
        adsToday = 0;
        WatchCookieAd();

        // Leaving a screen may offer the spin wheel; the player accepts and watches.
        const auto offerWheel = [&](SpinWheelMenu::OpenType from) {
            Booking wheelPaid(Source::Wheel, *save);
            SpinWheelMenu::OfferOnLeaving(from);
            if (SpinWheelMenu* wheel = SpinWheelMenu::Instance(); wheel && wheel->IsOpened() && wheel->spinWheel) {
                ++row.wheels;
                // What the watched advertisement's reward does: the wheel spins.
                wheel->spinWheel->Spin();
                Reach("wheel segment " + std::to_string(wheel->spinWheel->selectedItem));
                for (int i = 0; i < 60 * 120 && wheel->spinWheel->IsBusy(); ++i) Frame();
                for (int i = 0; i < 8; ++i) {
                    if (MessageBox* box = MessageBox::Instance(); box && box->IsOpened()) Click(box->confirmButton);
                    Frame();
                }
                if (wheel->IsOpened()) wheel->Close(true);
            }
            wheelPaid.Done(*save);
        };
        offerWheel(SpinWheelMenu::OpenType::ExitBoutique);  // after the free draw

        // Episodes in order while clovers last; a cleared episode is played again once the wardrobe
        // reaches a better grade than the stored one. Cookies buy the parts the next goal needs, or
        // draws in the boutique when no part for sale would help.
        bool progressed = false;
        bool blockedByLook = false;
        for (const StoryQuestData* q : quests) {
            const EpisodeClearGrade stored = save->GetEpisodeClearGrade(q->TypeId());
            if (stored == EpisodeClearGrade::Gold) continue;
            Verdict v = Judge(*q);
            bool drew = false;
            while (v.grade != EpisodeClearGrade::Gold) {
                if (BuyForQuest(*q, *save)) {
                    v = Judge(*q);
                    continue;
                }
                const BoutiquePackage* package = BestPackageFor(*q, *gacha);
                if (!package || !PaidDraw(*gacha, *save, *package, false)) break;
                drew = true;
                dyeSpares();
                v = Judge(*q);
            }
            if (drew) offerWheel(SpinWheelMenu::OpenType::ExitBoutique);
            if (Rank(v.grade) <= Rank(stored)) {
                if (stored == EpisodeClearGrade::None) {
                    blockedByLook = true;
                    break;  // the story waits on this episode
                }
                continue;
            }
            Booking questPaid(Source::Quest, *save);
            if (!PayEpisodeStart(*save)) break;
            ++row.starts;
            const QuestClear done = ClearQuest(*save, *q, v.score, {});
            CloseMissionRewards();
            Play(*save, kSecondsPerEpisode);
            questPaid.Done(*save, GameConst::ConsumeCloverPerEpisode);
            if (done.grade != v.grade || save->GetEpisodeClearGrade(q->TypeId()) != v.grade)
                result.faults.push_back("day " + std::to_string(day) + ": episode " + std::to_string(q->TypeId()) + " graded " +
                                        std::string(EnumName(v.grade)) + " but stored " +
                                        std::string(EnumName(save->GetEpisodeClearGrade(q->TypeId()))));
            progressed = true;
            dyeSpares();
            // Back on the story map.
            offerWheel(SpinWheelMenu::OpenType::ExitCloverWorld);
        }

        // Clovers beyond what the episodes not yet cleared need buy a Gold episode's automatic
        // rewards.
        int toRaise = 0, toClear = 0;
        for (const StoryQuestData* q : quests) {
            toRaise += save->GetEpisodeClearGrade(q->TypeId()) != EpisodeClearGrade::Gold;
            toClear += save->GetEpisodeClearGrade(q->TypeId()) == EpisodeClearGrade::None;
        }
        const int cloverReserve = GameConst::ConsumeCloverPerEpisode * toClear;
        for (int guard = 0; guard < 100; ++guard) {
            const int spare = save->variables.Clover.Value() - cloverReserve;
            if (spare < StageStart::AutoOnceCost) break;
            // A reward part still to come: one draw at a time for it. None left: once the story is
            // all Gold, the goods alone, saved up for ten at a time.
            const StoryQuestData* pick = nullptr;
            const StoryQuestData* anyGold = nullptr;
            for (const StoryQuestData* q : quests) {
                if (save->GetEpisodeClearGrade(q->TypeId()) != EpisodeClearGrade::Gold) continue;
                if (!anyGold) anyGold = q;
                const PartsData* r1 = PartsData::Find(q->RewardTypeId1());
                const PartsData* r2 = PartsData::Find(q->RewardTypeId2());
                if ((r1 && gacha->IsGachable(*r1)) || (r2 && gacha->IsGachable(*r2))) {
                    pick = q;
                    break;
                }
            }
            int count = 1;
            if (!pick) {
                if (toRaise > 0 || !anyGold || spare < StageStart::AutoTenTimesCost) break;
                pick = anyGold;
                count = 10;
            }
            Booking autoPaid(Source::Auto, *save);
            if (!PayAutoRewards(*save, pick->TypeId(), count)) break;
            if (StageAutoRewardList* list = StageAutoRewardList::Instance()) {
                list->Open(pick->TypeId(), count);
                list->Close();
            }
            row.autoRewards += count;
            Reach(count == 10 ? "auto rewards ten" : "auto rewards once");
            autoPaid.Done(*save, count == 10 ? StageStart::AutoTenTimesCost : StageStart::AutoOnceCost);
            dyeSpares();
        }

        // Cookies beyond what the next quest's shopping needs go to the boutique, to the package
        // with the most new parts left for its size.
        const int cookieReserve = toRaise > 0 ? kCookieReserve : 0;
        bool shopped = false;
        for (int guard = 0; guard < 100; ++guard) {
            const BoutiquePackage* pick = nullptr;
            std::size_t left = 0;
            double newShare = 0;
            for (const BoutiquePackage& package : packages) {
                const std::vector<int>* pool = package.index == 0 ? &gacha->ItemIds() : gacha->SetItemIds(package.index);
                if (!pool || pool->empty()) continue;
                const auto unowned = std::count_if(pool->begin(), pool->end(), [](int id) {
                    const PartsData* p = PartsData::Find(id);
                    return p && !PartsItemSelector::MayWear(*p);
                });
                const double share = static_cast<double>(unowned + 1) / static_cast<double>(pool->size());
                if (share > newShare) {
                    pick = &package;
                    left = pool->size();
                    newShare = share;
                }
            }
            if (!pick) break;
            const int cookies = save->variables.Cookie.Value() - cookieReserve;
            // Ten normal draws cost less per part: with ten or more left the player saves up for
            // them. A set (nine or ten parts) is drawn one part at a time.
            const bool saveUp = pick->index == 0 && left >= 10;
            const bool ten = saveUp && cookies >= pick->tenTimesPrice;
            if (!ten && (saveUp || cookies < pick->oncePrice)) break;
            if (!PaidDraw(*gacha, *save, *pick, ten)) break;
            shopped = true;
            dyeSpares();
        }
        if (shopped) offerWheel(SpinWheelMenu::OpenType::ExitBoutique);

        const Balances now = Read(*save);
        row.clover = now.v[0];
        row.cookie = now.v[1];
        row.potion = now.v[2];
        int* spent[3] = {&row.spentClovers, &row.spentCookies, &row.spentPotions};
        for (int i = 0; i < 3; ++i) {
            int earned = 0;
            for (const auto& src : row.earned) earned += src[i];
            *spent[i] = earned - (now.v[i] - dayStart.v[i]);
        }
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

    // Every price, reward and chance of the data, and whether the month met it.
    std::set<std::string> expected;
    for (const PartsData& p : PartsData::All())
        if (PartsItemSelector::IsForSale(p) && !KeptInQuest(p.PartsSubType())) expected.insert("part price " + std::to_string(p.RequireCookie()));
    for (const BoutiquePackage& package : packages)
        for (const char* n : {" one draw", " ten draws"}) expected.insert("package " + std::to_string(package.index) + n);
    for (const MissionData& m : MissionData::All())
        if (m.IsInApplication()) expected.insert("mission " + m.ScriptName());
    for (int i = 0; i < 8; ++i) expected.insert("wheel segment " + std::to_string(i));
    for (int i = 0; i < 7; ++i) expected.insert("attendance day " + std::to_string(i));
    for (const StoryQuestData* q : quests)
        for (int id : {q->RewardTypeId1(), q->RewardTypeId2()}) expected.insert("reward part " + std::to_string(id));
    for (const char* g : {"Bronze", "Silver", "Gold"}) expected.insert("reward part 1 at " + std::string(g));
    expected.insert("reward part 2 at Gold");
    for (const char* n : {"quest goods cookies", "quest goods 6-8 potions", "quest goods 2-5 potions", "auto rewards once",
                          "auto rewards ten", "free-cookie advertisement"})
        expected.insert(n);
    for (const std::string& e : expected)
        if (!reached.contains(e)) result.unreached.push_back(e);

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
    // "in D days": the day the story was finished, or every day played while it was not.
    int taken = days;
    for (const DayRow& row : r.rows) {
        stuck += row.stuck;
        if (row.cleared == episodes && episodes > 0 && taken == days) taken = row.day;
    }
    std::ostringstream s;
    s << "episodes cleared: " << last.cleared << "/" << episodes << " in " << taken << " days, gold: " << last.gold << "/" << episodes
      << ", stuck days: " << stuck;
    return s.str();
}

bool WriteCsv(const Result& r, const std::string& path) {
    std::ofstream f(path);
    if (!f) return false;
    f << "day,clover,cookie,potion,cleared,bronze,silver,gold,parts,variations,starts,wheels,prizedraws,paiddraws,ads,autorewards,"
         "spent_clover,spent_cookie,spent_potion,stuck";
    for (int s = 0; s < static_cast<int>(Source::Count); ++s)
        for (const char* c : {"clover", "cookie", "potion"}) f << "," << SourceName(static_cast<Source>(s)) << "_" << c;
    f << "\n";
    for (const DayRow& d : r.rows) {
        f << d.day << "," << d.clover << "," << d.cookie << "," << d.potion << "," << d.cleared << "," << d.bronze << "," << d.silver << ","
          << d.gold << "," << d.parts << "," << d.variations << "," << d.starts << "," << d.wheels << "," << d.prizeDraws << "," << d.paidDraws
          << "," << d.ads << "," << d.autoRewards << "," << d.spentClovers << "," << d.spentCookies << "," << d.spentPotions << ","
          << (d.stuck ? 1 : 0);
        for (const auto& src : d.earned)
            for (int v : src) f << "," << v;
        f << "\n";
    }
    return static_cast<bool>(f);
}

}  // namespace pelloria::sim
