#pragma once
// The occasional bonus wheel: offered by chance when the player leaves the editor, the background
// editor, the boutique or the story map's stage start; a watched advertisement spins it onto a
// segment drawn in advance by weight, and that segment's prize is paid.
#include <functional>
#include <string>
#include <vector>

#include "app/Popup.h"
#include "data/Enums.h"
#include "platform/core/StepSequence.h"
#include "platform/reactive/Subscription.h"

namespace pelloria {

class ParticleBurst;
class Text;
class UIButton;

class SpinWheel : public Component {
public:
    struct SpinItem {
        int chance = 1;
    };
    // What a segment pays.
    struct Prize {
        bool boutiqueDraw = false;
        MoneyType type = MoneyType::Cookie;
        int amount = 0;
    };
    static constexpr int kSegments = 8;
    static Prize PrizeOf(int segment);

    ParticleBurst* happyParticle = nullptr;
    Element* handle = nullptr;
    Element* wheel = nullptr;
    std::vector<SpinItem> items = std::vector<SpinItem>(kSegments);
    float minSpinSpeed = 40.0f;
    float spinSpeed = 400.0f;
    int spinRounds = 5;
    bool isSpinning = false, isSpinningFianl = false;
    bool tickSfxPlayed = false;
    float finalRotation = 0.0f;
    float finalSpinSpeed = 0.0f;
    float itemDegree = 45.0f;
    float rotationSpin = 0.0f;
    int selectedItem = 0;
    int spinCount = 0;
    // Runs when the win has been shown and the prize is due (the menu pays and closes).
    std::function<void(int segment)> onWon;

    // The segment a draw of r (0 to 999) selects; the count of segments when none is reached.
    int SegmentForDraw(int r) const;
    // The stop angle of a segment: the middle of it under the pointer.
    float StopAngle(int segment) const { return -0.5f * itemDegree - itemDegree * static_cast<float>(segment); }
    void Spin();
    // Starts a spin onto a given draw (the tests choose it; Spin draws it).
    void SpinWithDraw(int r);
    bool IsBusy() const { return isSpinning || isSpinningFianl || winning_; }
    int TicksPlayed() const { return ticks_; }

    void Update(float dt) override;
    void OnEnable() override;
    void BindFields(TemplateBinder& b) override;
    void Configure(const nlohmann::json& props) override;
    std::string TypeName() const override { return "SpinWheel"; }

private:
    void Turn(float degrees);
    void UpdatePointer();
    StepSequence Win();
    bool winning_ = false;
    int ticks_ = 0;
};

class SpinWheelMenu : public Popup<SpinWheelMenu> {
public:
    enum class OpenType { ExitEditCharacter = 0, ExitEditBackground = 1, ExitBoutique = 2, ExitCloverWorld = 3 };

    Element* menu = nullptr;
    SpinWheel* spinWheel = nullptr;
    UIButton* acceptButton = nullptr;
    UIButton* rejectButton = nullptr;
    Text* noticeText = nullptr;  // told after an advertisement closed early; may be absent
    std::string logType;

    // Opens with a chance of 10 % per whole 30 s since the last offer (none after an accepted one).
    // `draw` stands for the roll of 0 to 99 (drawn when negative). Returns whether it opened.
    bool OpenByChance(OpenType openType, int draw = -1);
    // The offer when leaving one of the four places, for the screens that close there.
    static void OfferOnLeaving(OpenType openType);
    void Accept();
    void Close(bool isAccept);
    bool IsWheelRunning() const { return adShown_; }

    void BindFields(TemplateBinder& b) override;
    std::string TypeName() const override { return "SpinWheelMenu"; }

protected:
    void InitializeSelf() override;
    void OnOpened() override;

private:
    void Pay(int segment);
    bool adShown_ = false;
    Subscription adClosedSub_;
};

std::string_view OpenTypeName(SpinWheelMenu::OpenType type);

}  // namespace pelloria
