// The Audio_Source component: fields from content, play on awake, stop on disable, the runtime clock.
#include <memory>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "Audio_Fixture.h"
#include "engine/audio/Audio_Runtime.h"
#include "engine/audio/Audio_Source.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"

using namespace Engine;

namespace {

// One scalar value as a content file would give it.
class Value_Source final : public Field_Source {
public:
    explicit Value_Source(std::variant<bool, double, std::string> value) : Value(std::move(value)) {}
    bool Is_Null() const override { return false; }
    // The three scalar readers share the template below; the type of the output argument decides
    // which kind of value is asked for.
    bool Read_Bool(bool& out) const override { return Read(out); }
    bool Read_Number(double& out) const override { return Read(out); }
    bool Read_String(std::string& out) const override { return Read(out); }
    bool Is_Array() const override { return false; }
    bool Is_Object() const override { return false; }
    std::size_t Size() const override { return 0; }
    std::unique_ptr<Field_Source> At(std::size_t) const override { return nullptr; }
    std::unique_ptr<Field_Source> Member(std::string_view) const override { return nullptr; }
    std::vector<std::string> Member_Names() const override { return {}; }
    Scene_Object* Resolve_Object(std::string_view) const override { return nullptr; }
    std::shared_ptr<Asset> Resolve_Asset(std::string_view) const override { return nullptr; }

private:
    template <class T> bool Read(T& out) const {
        // Only the exact kind held can be read, with no conversion. The number 1.0 is thus refused
        // for a true-or-false field, which the wrong-kind cases below depend on. On failure the
        // output is left untouched.
        if (!std::holds_alternative<T>(Value)) return false;
        out = std::get<T>(Value);
        return true;
    }
    std::variant<bool, double, std::string> Value;
};

// Run must be declared first, because Audio and Main are references obtained from it while the
// members are initialised. The frame time of 0.25 s is exact in binary, so recorded times can be
// compared without a tolerance.
struct Audio_Scene : Audio_Fixture {
    Runtime Run{Runtime_Options{.Fixed_Frame_Time = 0.25f}};
    Audio_Service& Audio = Install_Audio(Run, Clip_Dir);
    Scene& Main = Run.Get_Scenes().Create_Scene("Main");

    // An inactive object, so fields can be set before the component is created (as the loader does).
    Audio_Source* Make_Source(const std::string& clip, bool play_on_awake, bool loop = true) {
        // The object is returned still inactive: nothing plays until the test activates it, even
        // with play on awake set.
        Scene_Object* object = Main.Create_Object(clip + "_Object");
        object->Set_Active(false);
        auto* source = object->Add_Component<Audio_Source>();
        source->Clip = clip;
        source->Loop = loop;
        source->Play_On_Awake = play_on_awake;
        return source;
    }
};

TEST_F(Audio_Scene, Content_Sets_Its_Four_Fields_By_Name) {
    const Component_Type* type = Run.Get_Types().Find("Audio_Source");
    ASSERT_NE(type, nullptr);
    // Starts with an empty clip name and both switches off, so that each of the values read below
    // makes a visible change.
    Audio_Source* source = Make_Source("", false, false);
    const std::pair<const char*, std::variant<bool, double, std::string>> values[] = {
        {"Clip", std::string("Bell")}, {"Volume", 0.4}, {"Loop", true}, {"Play_On_Awake", true}};
    for (const auto& [name, value] : values) {
        const auto* field = type->Fields->Find(name);
        ASSERT_NE(field, nullptr) << name;
        std::string error;
        // Goes through the component type's field table, by name, and not through the members
        // directly, so a field that is renamed or not registered fails here.
        EXPECT_TRUE(field->Read(*source, Value_Source(value), error)) << name << ": " << error;
    }
    EXPECT_EQ(source->Clip, "Bell");
    EXPECT_FLOAT_EQ(source->Volume, 0.4f);
    EXPECT_TRUE(source->Loop);
    EXPECT_TRUE(source->Play_On_Awake);
    // A value of the wrong kind: the error says what the field expects, and the field keeps its value.
    const std::tuple<const char*, std::variant<bool, double, std::string>, std::string> bad[] = {
        {"Volume", std::string("loud"), "expected a number"},
        {"Loop", 1.0, "expected true or false"},
        {"Clip", true, "expected a string"},
        {"Volume", 1.5, "must be between 0 and 1"},
        {"Volume", -0.1, "must be between 0 and 1"},
        {"Clip", std::string("Bel"), "no sound clip \"Bel\" (" + (Clip_Dir / "Bel.wav").string() + ")"},
        {"Clip", std::string("../Bell"), "sound clip name not allowed: \"../Bell\""}};
    for (const auto& [name, value, expected] : bad) {
        std::string error;
        EXPECT_FALSE(type->Fields->Find(name)->Read(*source, Value_Source(value), error)) << name;
        // The whole message is compared, so its wording is part of what is tested. A well-formed
        // name without a file is answered with the path that was looked up, while a name with a
        // path in it is refused as a name.
        EXPECT_EQ(error, expected) << name;
    }
    // Still the values from the first loop: not one of the failed reads may have written to its
    // field, not even with a number that was merely out of range.
    EXPECT_EQ(source->Clip, "Bell");
    EXPECT_FLOAT_EQ(source->Volume, 0.4f);
    EXPECT_TRUE(source->Loop);
}

TEST_F(Audio_Scene, Play_On_Awake_Plays_On_Each_Enable_And_Disabling_Stops) {
    Audio_Source* source = Make_Source("Sauce_Loop", true);
    // The object is still inactive, so setting Play_On_Awake has not started anything yet.
    EXPECT_TRUE(Audio.Get_Played().empty());
    source->Get_Object().Set_Active(true);
    EXPECT_TRUE(source->Is_Playing());
    source->Set_Enabled(false);
    EXPECT_FALSE(source->Is_Playing());
    source->Set_Enabled(true);
    EXPECT_TRUE(source->Is_Playing());
    // Activation and the later enabling each make a play record. The only stop comes from the
    // disabling, as the second sound is still going on.
    EXPECT_EQ(Audio.Get_Played().size(), 2u);
    EXPECT_EQ(Audio.Get_Stopped().size(), 1u);
}

TEST_F(Audio_Scene, Without_Play_On_Awake_It_Waits_For_Play) {
    Audio_Source* source = Make_Source("Powder_Loop", false);
    source->Get_Object().Set_Active(true);
    EXPECT_FALSE(source->Is_Playing());
    source->Play();
    EXPECT_TRUE(source->Is_Playing());
    source->Stop();
    source->Stop();
    EXPECT_FALSE(source->Is_Playing());
    // The second Stop finds nothing sounding and must not add a record.
    EXPECT_EQ(Audio.Get_Stopped().size(), 1u);
}

TEST_F(Audio_Scene, Changed_Fields_Apply_From_The_Next_Play) {
    Audio_Source* source = Make_Source("Sauce_Loop", false);
    source->Get_Object().Set_Active(true);
    source->Play();
    // The fields are plain members, so changing them notifies nobody; Play has to read them afresh
    // each time. Here it is called while the first sound still loops, and replaces it with the new
    // settings.
    source->Clip = "Powder_Loop";
    source->Volume = 0.3f;
    source->Loop = false;
    source->Play();
    ASSERT_EQ(Audio.Get_Played().size(), 2u);
    EXPECT_EQ(Audio.Get_Played()[1].Clip_Name, "Powder_Loop");
    EXPECT_FLOAT_EQ(Audio.Get_Played()[1].Volume, 0.3f);
    EXPECT_FALSE(Audio.Get_Played()[1].Looping);
}

TEST_F(Audio_Scene, Records_Carry_The_Runtime_Clock) {
    Audio_Source* source = Make_Source("Bell", false, false);
    source->Get_Object().Set_Active(true);
    Run.Run_Frames(3);
    source->Play();
    ASSERT_EQ(Audio.Get_Played().size(), 1u);
    // Three frames of 0.25 s put the runtime's clock at 0.75, and the play must be recorded with
    // that time and not with real time.
    EXPECT_DOUBLE_EQ(Audio.Get_Played()[0].Time, 0.75);
}

TEST_F(Audio_Scene, A_Missing_Clip_Is_Reported_Once_When_Created) {
    Audio_Source* source = Make_Source("Not_A_Clip", false);
    source->Get_Object().Set_Active(true);
    // The line appears on activation, before any Play. The two plays that follow must not repeat
    // it, so the count is checked again at the end.
    EXPECT_EQ(Log.Count("Sound clip \"Not_A_Clip\" not found: " + (Clip_Dir / "Not_A_Clip.wav").string()), 1);
    source->Play();
    source->Play();
    EXPECT_FALSE(source->Is_Playing());
    EXPECT_TRUE(Audio.Get_Played().empty());
    EXPECT_EQ(Log.Count("Sound clip \"Not_A_Clip\" not found: " + (Clip_Dir / "Not_A_Clip.wav").string()), 1);
}

TEST_F(Audio_Scene, Destroying_The_Object_Stops_Its_Sound) {
    Audio_Source* source = Make_Source("Sauce_Loop", true);
    source->Get_Object().Set_Active(true);
    source->Get_Object().Destroy();
    // One frame is run before looking, so the test holds whether the object goes at once or at the
    // end of a frame.
    Run.Run_Frame();
    ASSERT_EQ(Audio.Get_Stopped().size(), 1u);
    EXPECT_EQ(Audio.Get_Stopped()[0].Clip_Name, "Sauce_Loop");
}

TEST_F(Audio_Fixture, Without_A_Service_An_Audio_Source_Stays_Silent_With_One_Error_Line) {
    // This runtime has no audio service installed, which is why the test uses the plain fixture.
    // Play must then do no more than log an error, and no underlying sound source is created.
    Runtime run;
    Scene& scene = run.Get_Scenes().Create_Scene("Main");
    auto* source = scene.Create_Object("Speaker")->Add_Component<Audio_Source>();
    source->Clip = "Bell";
    source->Play();
    source->Play();
    EXPECT_FALSE(source->Is_Playing());
    EXPECT_EQ(source->Get_Source(), nullptr);
    EXPECT_TRUE(Log.Contains("no audio service", e_Log_Level::Error));
}

} // namespace
