// Haptic pulses with no device present: what is recorded, and patterns stepped by explicit time.
#include <gtest/gtest.h>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/haptics/Haptics_Runtime.h"
#include "engine/haptics/Haptics_Service.h"

using namespace Engine;

namespace {

struct Haptics : ::testing::Test {
    static void SetUpTestSuite() { Log_Set_Console(false); }
    // Without devices the service still records requests and pulses, and that record is what these
    // tests read.
    Haptics_Service Service{{.Use_Devices = false}};

    // Send times in the order of sending, so a test can compare a whole sequence at once.
    std::vector<double> Pulse_Times() const {
        std::vector<double> times;
        for (const auto& pulse : Service.Get_Pulses())
            times.push_back(pulse.Time);
        return times;
    }
};

// What one kind should produce: the number of pulses in its whole pattern, and the length of the
// first one only.
struct Kind_Case {
    e_Haptic_Kind Kind;
    std::size_t Pulses;
    int First_Duration_Ms;
};

class Each_Kind : public Haptics, public ::testing::WithParamInterface<Kind_Case> {};

TEST_P(Each_Kind, Is_Recorded_And_Sends_Its_First_Pulse_At_Once) {
    // Update takes the absolute time, not a step. Moving to 3.0 first shows that records carry the
    // service's clock and not a default of zero.
    Service.Update(3.0);
    Service.Play(GetParam().Kind);
    ASSERT_EQ(Service.Get_Recorded().size(), 1u);
    EXPECT_EQ(Service.Get_Recorded()[0].Kind, GetParam().Kind);
    EXPECT_DOUBLE_EQ(Service.Get_Recorded()[0].Time, 3.0);
    ASSERT_EQ(Service.Get_Pulses().size(), 1u) << "before any Update";
    EXPECT_EQ(Service.Get_Pulses()[0].Kind, GetParam().Kind);
    EXPECT_DOUBLE_EQ(Service.Get_Pulses()[0].Time, 3.0);
    EXPECT_EQ(Service.Get_Pulses()[0].Duration_Ms, GetParam().First_Duration_Ms);
    // Far past the end of every pattern, so the whole of it has been sent and nothing is left
    // running.
    Service.Update(10.0);
    EXPECT_EQ(Service.Get_Pulses().size(), GetParam().Pulses);
    EXPECT_EQ(Service.Get_Running_Count(), 0u);
    EXPECT_EQ(Service.Get_Recorded().size(), 1u) << "one request, however many pulses";
}

// These counts and durations repeat the service's patterns, so retuning a pattern means changing
// its row here.
INSTANTIATE_TEST_SUITE_P(Kinds, Each_Kind,
                         ::testing::Values(Kind_Case{e_Haptic_Kind::Heavy_Impact, 1, 80},
                                           Kind_Case{e_Haptic_Kind::Medium_Impact, 1, 40},
                                           Kind_Case{e_Haptic_Kind::Success, 2, 40},
                                           Kind_Case{e_Haptic_Kind::Failure, 3, 50},
                                           Kind_Case{e_Haptic_Kind::Light_Tick, 1, 12}));

TEST_F(Haptics, A_Heavy_Impact_Is_Stronger_And_Longer_Than_A_Medium_One) {
    // Patterns are static data, so no playing is needed to compare them.
    const auto heavy = Haptics_Service::Get_Pattern(e_Haptic_Kind::Heavy_Impact);
    const auto medium = Haptics_Service::Get_Pattern(e_Haptic_Kind::Medium_Impact);
    ASSERT_EQ(heavy.size(), 1u);
    ASSERT_EQ(medium.size(), 1u);
    EXPECT_GT(heavy[0].Strength, medium[0].Strength);
    EXPECT_GT(heavy[0].Duration_Ms, medium[0].Duration_Ms);
    const auto tick = Haptics_Service::Get_Pattern(e_Haptic_Kind::Light_Tick);
    ASSERT_EQ(tick.size(), 1u);
    EXPECT_LT(tick[0].Strength, medium[0].Strength) << "a tick is felt less than any impact";
    EXPECT_LT(tick[0].Duration_Ms, medium[0].Duration_Ms);
    // Limits that hold for each kind: strength above 0 and at most 1, and the last pulse over
    // within half a second of the start.
    for (auto kind : {e_Haptic_Kind::Heavy_Impact, e_Haptic_Kind::Medium_Impact, e_Haptic_Kind::Success,
                      e_Haptic_Kind::Failure, e_Haptic_Kind::Light_Tick})
        for (const auto& step : Haptics_Service::Get_Pattern(kind)) {
            EXPECT_GT(step.Strength, 0.0f);
            EXPECT_LE(step.Strength, 1.0f);
            // Offsets are in seconds and durations in milliseconds, hence the division.
            EXPECT_LE(step.Offset + step.Duration_Ms / 1000.0, 0.5) << "a one-shot stays short";
        }
}

TEST_F(Haptics, Success_Sends_Its_Second_Pulse_When_Update_Reaches_It) {
    Service.Update(1.0);
    Service.Play(e_Haptic_Kind::Success);
    // Read from the pattern, so the test keeps working when the offset is retuned.
    const double second = 1.0 + Haptics_Service::Get_Pattern(e_Haptic_Kind::Success)[1].Offset;
    Service.Update(second - 0.01);
    EXPECT_EQ(Pulse_Times(), (std::vector<double>{1.0}));
    Service.Update(second);
    // Exact comparison works because a pulse is stamped with the time given to Update.
    EXPECT_EQ(Pulse_Times(), (std::vector<double>{1.0, second})) << "due exactly now counts";
    Service.Update(second + 1.0);
    EXPECT_EQ(Service.Get_Pulses().size(), 2u) << "no pulse is sent twice";
}

TEST_F(Haptics, Failure_Steps_Through_Its_Pulses_Frame_By_Frame) {
    // Played before any Update, at time 0, so pulse times can be compared directly with pattern
    // offsets.
    Service.Play(e_Haptic_Kind::Failure);
    // 30 frames make 0.5 s, the longest that a pattern may last.
    for (int frame = 1; frame <= 30; ++frame)
        Service.Update(frame / 60.0);
    const auto pattern = Haptics_Service::Get_Pattern(e_Haptic_Kind::Failure);
    ASSERT_EQ(Service.Get_Pulses().size(), pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // Each pulse goes out in the first frame at or after its offset.
        EXPECT_GE(Service.Get_Pulses()[i].Time, pattern[i].Offset - 1e-9) << i;
        // Late by less than one frame; a pulse that missed its frame would fail here.
        EXPECT_LT(Service.Get_Pulses()[i].Time, pattern[i].Offset + 1.0 / 60.0) << i;
        EXPECT_FLOAT_EQ(Service.Get_Pulses()[i].Strength, pattern[i].Strength) << i;
    }
}

TEST_F(Haptics, A_Long_Gap_Sends_The_Overdue_Pulses_Once_In_Order) {
    Service.Play(e_Haptic_Kind::Failure);
    Service.Update(5.0);
    // The first pulse went out in Play. The other two were both overdue and carry the time of the
    // Update that sent them, not the time they were due.
    EXPECT_EQ(Pulse_Times(), (std::vector<double>{0.0, 5.0, 5.0}));
    Service.Update(6.0);
    EXPECT_EQ(Service.Get_Pulses().size(), 3u);
}

// Playing a kind again does not restart or replace the pattern already running.
TEST_F(Haptics, Overlapping_Patterns_Each_Run_To_The_End) {
    Service.Play(e_Haptic_Kind::Success);
    Service.Update(0.05);
    Service.Play(e_Haptic_Kind::Success);
    EXPECT_EQ(Service.Get_Running_Count(), 2u);
    Service.Update(0.12);
    Service.Update(0.17);
    // The second pulse comes 0.12 s after its start, so the pattern begun at 0.05 sends its own at
    // 0.17. The two patterns interleave.
    EXPECT_EQ(Pulse_Times(), (std::vector<double>{0.0, 0.05, 0.12, 0.17}));
    EXPECT_EQ(Service.Get_Running_Count(), 0u);
}

TEST_F(Haptics, Keeps_Only_The_Latest_Records) {
    // A medium impact is a single pulse sent at once, so requests and pulses both pass the limit
    // by ten without an Update.
    for (std::size_t i = 0; i < Haptics_Service::Record_Limit + 10; ++i)
        Service.Play(e_Haptic_Kind::Medium_Impact);
    EXPECT_EQ(Service.Get_Recorded().size(), Haptics_Service::Record_Limit);
    // The limit applies to each list separately.
    EXPECT_EQ(Service.Get_Pulses().size(), Haptics_Service::Record_Limit);
    Service.Clear_Records();
    EXPECT_TRUE(Service.Get_Recorded().empty());
    EXPECT_TRUE(Service.Get_Pulses().empty());
}

TEST(Haptics_Devices, Looking_For_Devices_Leaves_Recording_And_Stepping_As_They_Are) {
    Log_Set_Console(false);
    Haptics_Service service; // opens SDL's controller and haptic support and scans (none on a CI machine)
    // Holds with or without hardware: there is a name exactly when there is a device.
    EXPECT_EQ(service.Has_Device(), !service.Get_Device_Name().empty());
    service.Play(e_Haptic_Kind::Success);
    service.Update(0.5);
    service.Update(3.0); // past the rescan interval
    // Both pulses are recorded whatever the scan found.
    EXPECT_EQ(service.Get_Pulses().size(), 2u);
}

TEST(Haptics_Runtime, Steps_Patterns_On_The_Runtime_Clock) {
    Runtime run{Runtime_Options{.Fixed_Frame_Time = 0.05f}};
    // Once installed, the service is stepped by the runtime's frames; this test never calls Update
    // itself.
    Haptics_Service& service = Install_Haptics(run, {.Use_Devices = false});
    EXPECT_EQ(run.Find_Service<Haptics_Service>(), &service);
    run.Run_Frames(2);
    service.Play(e_Haptic_Kind::Success);
    run.Run_Frames(2); // 0.2 s: not yet 0.12 s after 0.1 s
    EXPECT_EQ(service.Get_Pulses().size(), 1u);
    run.Run_Frame(); // 0.25 s
    ASSERT_EQ(service.Get_Pulses().size(), 2u);
    EXPECT_NEAR(service.Get_Pulses()[0].Time, 0.1, 1e-6);
    // The second pulse is due at 0.1 + 0.12 = 0.22 s, and the frame at 0.25 s is the first to
    // reach it.
    EXPECT_NEAR(service.Get_Pulses()[1].Time, 0.25, 1e-6);
}

} // namespace
