#include "engine/audio/Audio_Source.h"

#include "engine/audio/Audio_Service.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene_Object.h"

namespace Engine {

void Audio_Source::Declare_Fields(Field_Table<Audio_Source>& table) {
    // A clip that is not there is a content error at load, named with the file and object, rather than a
    // silent source found at its first play. Without an audio service there is nothing to check against.
    table
        .Add_Checked_On<std::string>(
            "Clip", &Audio_Source::Clip,
            [](const Audio_Source& source, const std::string& clip, std::string& why) {
                const auto* service = source.Get_Runtime().Find_Service<Audio_Service>();
                return clip.empty() || !service || service->Has_Clip(clip, why);
            })
        .Add_In_Range("Volume", &Audio_Source::Volume, 0.0f, 1.0f)
        .Add("Loop", &Audio_Source::Loop)
        .Add("Play_On_Awake", &Audio_Source::Play_On_Awake);
}

bool Audio_Source::Bind() {
    if (Source) return true;
    auto* service = Get_Runtime().Find_Service<Audio_Service>();
    if (!service) {
        if (!Warned)
            Log_Error("Audio_Source on \"" + Get_Object().Get_Path() + "\": no audio service, silent");
        Warned = true;
        return false;
    }
    Source = std::make_unique<Sound_Source>(*service);
    return true;
}

void Audio_Source::Load() {
    // Remembered even when it fails, so a missing clip is reported once, not at every play.
    Loaded_Name = Clip;
    Source->Set_Clip(Get_Runtime().Find_Service<Audio_Service>()->Load_Clip(Clip));
}

void Audio_Source::Play() {
    if (!Is_Active_And_Enabled() || !Bind()) return;
    if (Clip != Loaded_Name) Load();
    Source->Set_Volume(Volume);
    Source->Set_Looping(Loop);
    Source->Play();
}

void Audio_Source::Stop() {
    if (Source) Source->Stop();
}

bool Audio_Source::Is_Playing() const {
    return Source && Source->Is_Playing();
}

void Audio_Source::On_Create() {
    // Load the clip up front so a missing one is reported when the scene loads, not at the first play.
    if (Bind()) Load();
}

void Audio_Source::On_Enable() {
    if (Play_On_Awake) Play();
}

void Audio_Source::On_Disable() {
    Stop();
}

void Audio_Source::On_Destroy() {
    Source.reset();
}

} // namespace Engine
