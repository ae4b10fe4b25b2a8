#pragma once
#include <memory>
#include <string>

#include "engine/audio/Sound_Source.h"
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"

namespace Engine {

class Audio_Service;

// A sound source on a scene object, set up in content. It uses the runtime's Audio_Service (see
// Install_Audio); without one it stays silent with one error line.
//  - Play() and Stop() behave as Sound_Source's; the fields are read at each Play, so a changed Clip,
//    Volume or Loop applies from the next one.
//  - With Play_On_Awake the clip starts whenever the component becomes enabled; disabling or destroying
//    the component stops it.
class Audio_Source : public Component {
public:
    std::string Clip; // a clip name in the service's clip directory
    float Volume = 1.0f;
    bool Loop = false;
    bool Play_On_Awake = false;

    static void Declare_Fields(Field_Table<Audio_Source>& table);

    void Play();
    void Stop();
    bool Is_Playing() const;
    // Null until the component has been created with a service present.
    const Sound_Source* Get_Source() const { return Source.get(); }

protected:
    void On_Create() override;
    void On_Enable() override;
    void On_Disable() override;
    void On_Destroy() override;

private:
    bool Bind();
    void Load();

    std::unique_ptr<Sound_Source> Source;
    std::string Loaded_Name;
    bool Warned = false;
};

} // namespace Engine
