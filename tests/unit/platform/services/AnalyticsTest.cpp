/*
 * Checks the local analytics service through the file it writes and the callbacks it raises.
 * Events are read back from the data directory and compared as JSON, one object per line. The
 * dependency answer and the registration token arrive in a later frame, so those tests call
 * Frame() before they check them. The token must reach its handler and must not turn up in the log
 * or in the file.
 */
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "ServicesFixture.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/services/LocalAnalytics.h"

namespace pelloria::test {
namespace {

class AnalyticsTest : public ServicesTest {
protected:
    // One test fixes the clock, which outlives the fixture, so the system clock is put back after
    // each test.
    void TearDown() override {
        Clock::UseSystemClock();
        ServicesTest::TearDown();
    }
    // Opens the file afresh on each call, while the service under test is still alive, so an event
    // must have reached the file without waiting for the service to be destroyed. A missing file
    // gives an empty list.
    std::vector<std::string> Lines() const {
        std::ifstream in(env.dataDir + "/" + LocalAnalytics::fileName);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }
    // The raw text, for finding a string wherever it stands in the file.
    std::string FileText() const {
        std::ifstream in(env.dataDir + "/" + LocalAnalytics::fileName);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

struct EventCase {
    std::string name;
    AnalyticsParameters parameters;
    nlohmann::json expected;  // the parameters object as read back
};

// The raw_data value holds quotes and a line break. Both have to be escaped, or that event would
// take two lines and the count of lines would no longer match the count of cases. The byte 0xff is
// not valid UTF-8 and reads back as U+FFFD, the bytes EF BF BD.
TEST_F(AnalyticsTest, EachEventIsOneJsonLineWithItsParameters) {
    Clock::Set(*Clock::ParseLocal("2024-05-01 09:30:00"));
    const std::vector<EventCase> cases = {
        {"gacha_1x", {{"boutique_index", "2"}}, {{"boutique_index", "2"}}},
        {"episode_clear", {{"episode_id", "101"}, {"raw_data", "{\"grade\":3,\n\"score\":\"A\"}"}},
         {{"episode_id", "101"}, {"raw_data", "{\"grade\":3,\n\"score\":\"A\"}"}}},
        {"spinwheel_accept", {}, nlohmann::json::object()},
        {"add_character_slot", {{"slot_count", "한글 5"}}, {{"slot_count", "한글 5"}}},
        // Text that is not UTF-8 still makes a valid line.
        {"purchase_item", {{"purchase_item_id", "12\xff"}}, {{"purchase_item_id", "12\xef\xbf\xbd"}}},
    };
    LocalAnalytics analytics;
    for (const auto& c : cases) analytics.LogEvent(c.name, c.parameters);
    const auto lines = Lines();
    // An ASSERT, because the loop below uses the index of a case to pick its line.
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        // With exceptions switched off, a bad line gives a discarded value, which the next check
        // reports together with the text.
        const auto j = nlohmann::json::parse(lines[i], nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << lines[i];
        EXPECT_EQ(j.value("name", ""), cases[i].name);
        // The first 23 characters run from the year to the milliseconds; whatever follows them is
        // not compared.
        EXPECT_EQ(j.value("time", "").substr(0, 23), "2024-05-01T09:30:00.000");
        // An event without parameters still needs an empty object here, as at() throws when the
        // key is missing.
        EXPECT_EQ(j.at("parameters"), cases[i].expected);
    }
}

TEST_F(AnalyticsTest, TheAnswerAndTheTokenComeLaterAndTheTokenIsNeverWritten) {
    LocalAnalytics analytics;
    std::vector<DependencyStatus> answers;
    analytics.CheckAndFixDependencies([&](DependencyStatus s) { answers.push_back(s); });
    EXPECT_TRUE(answers.empty()) << "the answer comes on a later frame";
    // Capturing starts before registration is switched on, so a token logged at any point up to
    // the event below would be found.
    Log::StartCapture();
    analytics.SetTokenRegistrationOnInitEnabled(true);
    std::string token;
    analytics.onTokenReceived = [&](const std::string& t) { token = t; };  // subscribed after switching on
    Frame();
    analytics.LogEvent("episode_start", {{"episode_id", "101"}});
    const std::string logged = Log::StopCapture();
    EXPECT_EQ(answers, std::vector<DependencyStatus>{DependencyStatus::Available});
    // Shows that a token really arrived; without one the two searches below would prove nothing.
    ASSERT_GE(token.size(), 32u);
    EXPECT_EQ(logged.find(token), std::string::npos);
    EXPECT_EQ(FileText().find(token), std::string::npos);
}

// Waits the same single frame in which the test above receives its token, so the silence means
// something.
TEST_F(AnalyticsTest, RegistrationOffRequestsNoToken) {
    LocalAnalytics analytics;
    bool received = false;
    analytics.onTokenReceived = [&](const std::string&) { received = true; };
    analytics.SetTokenRegistrationOnInitEnabled(false);
    Frame();
    EXPECT_FALSE(received);
    EXPECT_FALSE(analytics.TokenRegistrationEnabled());
}

// The status given to the constructor is the one handed to the callback.
TEST_F(AnalyticsTest, UnavailableAnswerCarriesItsName) {
    LocalAnalytics analytics(DependencyStatus::UnavailableMissing);
    std::string name;
    analytics.CheckAndFixDependencies([&](DependencyStatus s) { name = std::string(DependencyStatusName(s)); });
    Frame();
    EXPECT_EQ(name, "UnavailableMissing");
}

}  // namespace
}  // namespace pelloria::test
