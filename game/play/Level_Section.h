#pragma once
#include "engine/core/Component.h"
#include "engine/core/Field_Table.h"
#include "game/base/Callback.h"
#include "game/play/Level_Check.h"

#include <glm/vec2.hpp>
#include <string>

namespace Frosting {

// A level step. Hidden until started (its object deactivates itself when created unless it was already
// started); started with a completion callback; receives the pointer events while it is current; ends
// by calling End_Section() exactly once, which reports analytics and invokes the callback (the next step
// starts inside that call).
//
// A step class overrides the protected Start_Section() and adds `using Level_Section::Start_Section;` so
// that the public form stays visible. A step that overrides End_Section() does its own clean-up first
// and calls Level_Section::End_Section() last; one that overrides On_Create() calls the base first.
class Level_Section : public Engine::Component {
public:
    Callback Section_Completed_Callback;

    // Keeps the callback, marks the step started, activates its object, runs the step's own start, and
    // reports the start to analytics.
    virtual void Start_Section(Callback section_completed);

protected:
    virtual void Start_Section() = 0;
    virtual void End_Section();

public:
    virtual void On_Pointer_Down(glm::vec2 pos) = 0; // pixels
    virtual void On_Drag(glm::vec2 pos) = 0;         // the drag movement in pixels
    virtual void On_Pointer_Up(glm::vec2 pos) = 0;   // pixels

    // The step kind's content rules beyond what its fields check when read: a rule broken here would
    // leave the step unable to finish. Called on the built level before it goes live, by the content
    // check; a kind adds each problem it finds to the check and calls its base's check first.
    virtual void Check_Content(Level_Check& check) const;

    bool Is_Started() const { return Started_Section; }
    // The step's class name without namespace ("Regular_Paint"), as analytics reports it: the name its
    // type is registered under, else the C++ class name.
    std::string Get_Section_Name() const;

protected:
    void On_Create() override;

private:
    bool Started_Section = false;
};

} // namespace Frosting
