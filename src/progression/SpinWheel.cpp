/*
 * Runs a prize wheel and the popup that offers it. The popup opens on a roll whose odds grow with
 * waiting time; accepting shows a rewarded advertisement, whose callback starts the spin. The
 * segment is drawn before the wheel moves, so the animation only travels to an angle already
 * fixed. After the win display the wheel calls back with the segment, and the popup pays first,
 * then closes. One popup flag spans advertisement and spin, blocking a second accept or a reject.
 */
#include "progression/SpinWheel.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/AdsManager.h"
#include "app/PushManager.h"
#include "app/SoundPlayer.h"
#include "app/UIButton.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/i18n/Localization.h"
#include "platform/scene/Element.h"
#include "platform/scene/Template.h"
#include "platform/scene/Handle.h"
#include "platform/ui/ParticleBurst.h"
#include "platform/ui/Text.h"
#include "progression/ProgressionRequests.h"
#include "save/SaveData.h"

namespace pelloria {

// ---- SpinWheel ----

SpinWheel::Prize SpinWheel::PrizeOf(int segment) {
    // Draw segments leave the amount at 0, so Pay tests the draw flag first. An index past the
    // last case pays nothing.
    switch (segment) {
        case 0: return {true, MoneyType::Cookie, 0};
        case 1: return {false, MoneyType::DyeingPotion, 25};
        case 2: return {false, MoneyType::Clover, 40};
        case 3: return {false, MoneyType::Cookie, 500};
        case 4: return {true, MoneyType::Cookie, 0};
        case 5: return {false, MoneyType::DyeingPotion, 50};
        case 6: return {false, MoneyType::Clover, 20};
        case 7: return {false, MoneyType::Cookie, 1000};
        default: return {false, MoneyType::Cookie, 0};
    }
}

void SpinWheel::BindFields(TemplateBinder& b) {
    b.Field("wheel", wheel);
    b.Field("handle", handle);
    b.Optional("happyParticle", happyParticle);
}

void SpinWheel::Configure(const nlohmann::json& props) {
    if (auto it = props.find("chances"); it != props.end() && it->is_array()) {
        items.clear();
        // The list replaces the default weights whole, so its length sets the segment count and
        // its order must match PrizeOf. Negative or non-integer weights become 0.
        for (const auto& c : *it) items.push_back({c.is_number_integer() ? std::max(0, c.get<int>()) : 0});
    }
    minSpinSpeed = props.value("minSpinSpeed", minSpinSpeed);
    spinSpeed = props.value("spinSpeed", spinSpeed);
    spinRounds = props.value("spinRounds", spinRounds);
}

void SpinWheel::OnEnable() {
    if (!items.empty()) itemDegree = 360.0f / static_cast<float>(items.size());
}

int SpinWheel::SegmentForDraw(int r) const {
    int sum = 0;
    for (const SpinItem& item : items) sum += item.chance;
    if (sum <= 0) return static_cast<int>(items.size());
    // Weights are scaled to a total of 1000: eight weights of 1 give a step of 125, so draws 0 to
    // 124 pick segment 0 and 125 picks segment 1.
    const float step = 1000.0f / static_cast<float>(sum);
    float total = 0.0f;
    for (std::size_t i = 0; i < items.size(); ++i) {
        total += step * static_cast<float>(items[i].chance);
        if (total > static_cast<float>(r)) return static_cast<int>(i);
    }
    return static_cast<int>(items.size());
}

void SpinWheel::Spin() { SpinWithDraw(Random::Range(0, 1000)); }

void SpinWheel::SpinWithDraw(int r) {
    if (!items.empty()) itemDegree = 360.0f / static_cast<float>(items.size());
    if (wheel) wheel->localRotation = 0.0f;
    if (handle) handle->localRotation = 0.0f;
    spinCount = 0;
    rotationSpin = 0.0f;
    ticks_ = 0;
    selectedItem = SegmentForDraw(r);
    // Uses the itemDegree refreshed above: at 45 degrees, segment 2 stops at -22.5 - 90 = -112.5.
    finalRotation = StopAngle(selectedItem);
    tickSfxPlayed = false;
    isSpinning = true;
    isSpinningFianl = false;
    winning_ = false;
}

void SpinWheel::Turn(float degrees) {
    // The angle runs down from 0 and wraps once per call, so a step must stay under 360 degrees.
    rotationSpin -= degrees;
    if (rotationSpin <= -360.0f) {
        rotationSpin += 360.0f;
        ++spinCount;
    }
}

void SpinWheel::Update(float dt) {
    if (isSpinning) {
        Turn(spinSpeed * dt);
        // With 5 rounds, full speed ends after 3 turns, leaving two turns plus the stop angle for
        // slowing down.
        if (spinCount >= spinRounds - 2) {
            isSpinning = false;
            isSpinningFianl = true;
            rotationSpin = 0.0f;
        }
    } else if (isSpinningFianl) {
        // With 5 rounds this starts at (3 - 5) * 360 + 720 = 0 and grows to whole, 832.5 for a
        // stop at -112.5. The speed falls evenly over that distance, from spinSpeed to
        // minSpinSpeed.
        const float covered = static_cast<float>(spinCount - spinRounds) * 360.0f + 720.0f - rotationSpin;
        const float whole = 720.0f - finalRotation;
        finalSpinSpeed = std::max(minSpinSpeed, minSpinSpeed + (spinSpeed - minSpinSpeed) * (1.0f - covered / whole));
        if (spinCount < spinRounds) {
            Turn(finalSpinSpeed * dt);
        } else {
            // Turn would wrap at -360, but the index for no match stops at -382.5 with eight
            // segments, so the last leg runs unwrapped.
            rotationSpin -= finalSpinSpeed * dt;
            if (rotationSpin <= finalRotation) {
                isSpinningFianl = false;
                winning_ = true;
                Sequences().Start(Win());
            }
        }
    } else {
        return;
    }
    if (wheel) wheel->localRotation = rotationSpin;
    UpdatePointer();
}

void SpinWheel::UpdatePointer() {
    if (itemDegree <= 0.0f) return;
    // The distance into the current segment: 5 at an angle of -50 with 45-degree segments. The
    // pointer rises over the first quarter, falls over the second and rests for the other half,
    // where the tick is rearmed. Stops lie mid-segment, so it ends at rest.
    float a = -std::fmod(rotationSpin, -itemDegree);
    const float half = itemDegree * 0.5f, quarter = itemDegree * 0.25f;
    if (a > half) {
        a = half;
        tickSfxPlayed = false;
    }
    float angle;
    if (a <= quarter) {
        angle = a / quarter * 45.0f;
        if (!tickSfxPlayed) {
            tickSfxPlayed = true;
            ++ticks_;
            // The player honours the sound switch.
            if (SoundPlayer* sp = SoundPlayer::Instance()) sp->PlaySound(SoundSourceType::Button);
        }
    } else {
        angle = 45.0f - (a - quarter) / quarter * 45.0f;
    }
    if (handle) handle->localRotation = angle;
}

StepSequence SpinWheel::Win() {
    if (happyParticle) happyParticle->Play();
    co_await Seconds(2.0f);
    // Cleared before the callback, so IsBusy is already false when the menu pays and closes.
    winning_ = false;
    if (onWon) onWon(selectedItem);
}

// ---- SpinWheelMenu ----

std::string_view OpenTypeName(SpinWheelMenu::OpenType type) {
    switch (type) {
        case SpinWheelMenu::OpenType::ExitEditCharacter: return "ExitEditCharacter";
        case SpinWheelMenu::OpenType::ExitEditBackground: return "ExitEditBackground";
        case SpinWheelMenu::OpenType::ExitBoutique: return "ExitBoutique";
        case SpinWheelMenu::OpenType::ExitCloverWorld: return "ExitCloverWorld";
    }
    return "?";
}

void SpinWheelMenu::BindFields(TemplateBinder& b) {
    b.Field("menu", menu);
    b.Field("spinWheel", spinWheel);
    b.Field("acceptButton", acceptButton);
    b.Field("rejectButton", rejectButton);
    b.Optional("noticeText", noticeText);
}

void SpinWheelMenu::InitializeSelf() {
    if (acceptButton) acceptButton->onPointerClick = [this] { Accept(); };
    if (rejectButton) rejectButton->onPointerClick = [this] { Close(false); };
    if (spinWheel) spinWheel->onWon = [this](int segment) {
        Pay(segment);
        Close(true);
    };
    // An advertisement closed before its end: no spin; the offer is there again.
    Handle<SpinWheelMenu> self(this);
    // The signal can fire when the menu is gone, closed or showed no advertisement, hence the
    // checks. Clearing adShown_ makes both buttons work again.
    adClosedSub_ = RewardedAds::ClosedWithoutReward().Connect([self] {
        SpinWheelMenu* m = self.Get();
        if (!m || !m->IsOpened() || !m->adShown_) return;
        m->adShown_ = false;
        if (m->menu) m->menu->SetActive(true);
        if (m->noticeText) {
            m->noticeText->GetElement().SetActive(true);
            m->noticeText->SetText(Tr("SpinWheel/WatchToTheEnd"));
        }
    });
}

bool SpinWheelMenu::OpenByChance(OpenType openType, int draw) {
    SaveData* save = SaveData::Instance();
    if (!save || IsOpened()) return false;
    // 95 s gives 3 periods, so rolls 0 to 29 open the popup; from 300 s every roll of 0 to 99
    // does. A negative time gives a negative count, which no roll passes.
    const int periods = static_cast<int>(std::floor(save->LastSpinWheelTime() / 30.0f));
    const int r = draw >= 0 ? draw : Random::Range(0, 100);
    if (r >= periods * 10) return false;
    // Kept for the analytics event in Close, for example ExitBoutique|3.
    logType = std::string(OpenTypeName(openType)) + "|" + std::to_string(periods);
    Popup<SpinWheelMenu>::Open();
    return true;
}

void SpinWheelMenu::OfferOnLeaving(OpenType openType) {
    if (SpinWheelMenu* m = Instance()) m->OpenByChance(openType);
}

void SpinWheelMenu::OnOpened() {
    adShown_ = false;
    if (menu) menu->SetActive(true);
    if (noticeText) noticeText->GetElement().SetActive(false);
}

void SpinWheelMenu::Accept() {
    if (adShown_ || !spinWheel) return;
    AdsManager* ads = AdsManager::Instance();
    if (!ads) return;
    Handle<SpinWheelMenu> self(this);
    const bool shown = ads->MyRewardedAds.Show([self] {
        SpinWheelMenu* m = self.Get();
        if (m && m->IsOpened() && m->spinWheel) m->spinWheel->Spin();
    });
    // With no advertisement shown, the offer stays up and can be accepted again.
    if (!shown) return;
    adShown_ = true;
    if (menu) menu->SetActive(false);
}

void SpinWheelMenu::Pay(int segment) {
    const SpinWheel::Prize prize = SpinWheel::PrizeOf(segment);
    if (prize.boutiqueDraw) {
        ProgressionRequests::RequestFreeBoutiqueDraw();
        return;
    }
    if (prize.amount <= 0) return;
    // Credited before the request, which expects a currency already in the balance.
    if (SaveData* save = SaveData::Instance()) save->Credit(prize.type, prize.amount);
    ProgressionRequests::RequestCurrencyReward(prize.type, prize.amount, nullptr);
}

void SpinWheelMenu::Close(bool isAccept) {
    // Once the advertisement was watched, the wheel is not left before its prize is paid.
    if (!isAccept && adShown_) return;
    AnalyticsEvents::Send(isAccept ? "spinwheel_accept" : "spinwheel_reject", {{"raw_data", logType}});
    if (SaveData* save = SaveData::Instance()) save->OnSpinWheelClosed(isAccept);
    adShown_ = false;
    Popup<SpinWheelMenu>::Close();
}

}  // namespace pelloria
