#pragma once
#include "engine/audio/Audio_Runtime.h"
#include "engine/audio/Audio_Source.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/haptics/Haptics_Runtime.h"
#include "engine/render/Material.h"
#include "engine/tween/Tween_Service.h"
#include "game/base/Tazu.h"
#include "game/services/Audio_Control.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace Frosting_Test {

// A level scene on a fixed frame of 1/64 s (so that the tools' and the countdown's times fall on whole
// frames exactly), with tweens, silent audio and haptics, and an Audio_Control in the registry whose
// sauce and powder sources play the generated loops.
struct Paint_Core_Scene : ::testing::Test {
    static constexpr float Frame = 1.0f / 64.0f;

    Engine::Runtime Run{Engine::Runtime_Options{.Fixed_Frame_Time = Frame}};
    Engine::Audio_Service& Audio = Engine::Install_Audio(Run, FROSTING_CLIP_DIR, {.Open_Device = false});
    Engine::Haptics_Service& Haptics = Engine::Install_Haptics(Run, {.Use_Devices = false});
    Engine::Tween_Service& Tweens = Engine::Install_Tweens(Run);
    Engine::Scene& Level = Run.Get_Scenes().Create_Scene("Level");
    Frosting::Audio_Control* Audio_Control = Make_Audio_Control();

    Frosting::Audio_Control* Make_Audio_Control() {
        Engine::Scene_Object* object = Level.Create_Object("Audio_Control");
        auto* control = object->Add_Component<Frosting::Audio_Control>();
        for (auto [field, clip] : {std::pair{&Frosting::Audio_Control::Sauce, "Sauce_Loop"},
                                   std::pair{&Frosting::Audio_Control::Powder, "Powder_Loop"}}) {
            // The clip is named before the source is created, which loads it.
            Engine::Scene_Object* holder = object->Create_Child(clip);
            holder->Set_Active(false);
            auto* source = holder->Add_Component<Engine::Audio_Source>();
            source->Clip = clip;
            source->Loop = true;
            holder->Set_Active(true);
            control->*field = source;
        }
        Frosting::Tazu::Audio_Control = control;
        return control;
    }
    ~Paint_Core_Scene() override { Frosting::Tazu::Audio_Control.Reset(); }

    int Plays(const std::string& clip) const { return Count(Audio.Get_Played(), clip); }
    int Stops(const std::string& clip) const { return Count(Audio.Get_Stopped(), clip); }
    int Medium_Pulses() const {
        return static_cast<int>(std::count_if(Haptics.Get_Recorded().begin(), Haptics.Get_Recorded().end(),
                                              [](const Engine::Haptic_Record& record) {
                                                  return record.Kind == Engine::e_Haptic_Kind::Medium_Impact;
                                              }));
    }
    // Frames that cover the given seconds exactly (the times used are whole frames).
    void Run_Seconds(double seconds) { Run.Run_Frames(static_cast<int>(std::lround(seconds / Frame))); }

    static std::shared_ptr<Engine::Material> White_Material(const std::string& name) {
        auto material = std::make_shared<Engine::Material>();
        material->Name = name;
        material->Set_Color("_BaseColor", Engine::Color(1.0f));
        return material;
    }

private:
    template <class Records> static int Count(const Records& records, const std::string& clip) {
        return static_cast<int>(std::count_if(records.begin(), records.end(),
                                              [&](const auto& record) { return record.Clip_Name == clip; }));
    }
};

} // namespace Frosting_Test
