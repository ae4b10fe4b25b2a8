#pragma once
#include "Tools_Fixture.h"

#include "engine/content/Content_Library.h"
#include "engine/core/Log.h"
#include "engine/particles/Particle_Types.h"
#include "engine/render/Render_Assets.h"
#include "engine/render/Render_Types.h"
#include "game/paint/Paint_Types.h"
#include "game/play/Play_Types.h"

#include <string>

namespace Frosting_Test {

// The shipped content (content/templates and content/assets) on the level scene of Paint_Core_Scene,
// without a renderer: what the templates make and how they are wired.
struct Paint_Content_Scene : Paint_Core_Scene {
    Engine::Log_Capture Log;
    Engine::Content_Library& Library = Install_Library();
    Engine::Scene_Object* Holder = Make_Holder();

    Engine::Content_Library& Install_Library() {
        Engine::Content_Library& library =
            Engine::Install_Content(Run, std::string(FROSTING_SOURCE_DIR) + "/content");
        Engine::Register_Render_Types(Run);
        Engine::Register_Particle_Types(Run);
        Engine::Register_Render_Asset_Kinds(library); // again is harmless: a kind is replaced
        Frosting::Register_Play_Types(Run.Get_Types());
        Frosting::Register_Paint_Types(Run.Get_Types());
        return library;
    }
    // Stands for a painting step's node: its x-y plane is the canvas lying on the cake, its z points up
    // (world y), as the tools, the cursor and the world's gravity expect.
    Engine::Scene_Object* Make_Holder() {
        Engine::Scene_Object* holder = Level.Create_Object("Step");
        holder->Get_Node().Set_Local_Euler(glm::vec3(-90.0f, 0.0f, 0.0f));
        return holder;
    }
    // An instance under the holder; null (and a failure) when the template cannot be made.
    Engine::Scene_Object* Instantiate(const std::string& name) {
        auto made = Library.Get_Template(name);
        EXPECT_NE(made, nullptr) << name;
        return made ? made->Instantiate(*Holder) : nullptr;
    }
    void Expect_No_Errors() const {
        for (const auto& line : Log.Lines())
            EXPECT_NE(line.Level, Engine::e_Log_Level::Error) << line.Text;
    }
};

} // namespace Frosting_Test
