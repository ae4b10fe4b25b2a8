/*
 * Tests what the object steps rely on once started and adds one finding to the Level_Check per
 * broken rule, changing nothing on the step itself. A step reaches its overload through its own
 * Check_Content, as Drop_Small_Items does after the base class check. A failed rule does not end
 * the pass, so one run can report several faults of the same step. Findings name the field at
 * fault, or pass an empty field when the cause lies in the step's objects, the main scene's
 * Settings or the layer table.
 */
#include "game/steps/Object_Content_Check.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scene_Object.h"
#include "engine/physics/Rigid_Body.h"
#include "game/base/Settings.h"
#include "game/play/Level_Check.h"
#include "game/steps/Choco_Balloon.h"
#include "game/steps/Drag_Drop_Item.h"
#include "game/steps/Drop_Small_Items.h"
#include "game/steps/Object_Guide.h"

#include <string>
#include <vector>

namespace Frosting {
namespace {

std::string Count(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Entries of a list of objects that the content left unset (or pointing at nothing).
void Check_Entries(const std::vector<Engine::Ref<Engine::Scene_Object>>& list, std::size_t used,
                   const std::string& field, Level_Check& check) {
    // Stops at the shorter of the two lengths. With 3 cups and 5 bowls, bowls [3] and [4] may stay
    // unset because no dip reaches them; with 2 bowls, the missing third is left to the caller's
    // size comparison.
    for (std::size_t i = 0; i < list.size() && i < used; ++i)
        if (!list[i].Get()) check.Add(field, "[" + std::to_string(i) + "]: not set");
}

// Whether the template's root, as the step instantiates it, has a direct child of that name: built into
// a scratch scene that never goes live, so no component is made.
bool Root_Has_Child(Engine::Template& made, Engine::Runtime& runtime, const std::string& child) {
    // The scratch scene is a local and owns what is instantiated in it, so only the yes or no may
    // leave this function, never the root pointer.
    Engine::Scene scratch(runtime, "Content_Check_Scratch");
    Engine::Scene_Object* parent = scratch.Create_Object("Parent");
    const Engine::Scene_Object* root = parent ? made.Instantiate(*parent) : nullptr;
    return root && root->Find_Child(child);
}

} // namespace

void Object_Content_Check::Check(const Choco_Balloon& step, Level_Check& check) {
    // The cup count sets how many entries the other lists need. At 0 the size comparisons below
    // cannot fail, so an empty step gets the cup finding and not three.
    const std::size_t dips = step.Choco_Cups.size();
    if (dips == 0)
        check.Add("Choco_Cups", "a balloon step needs at least one cup (one per dip): none is listed");
    Check_Entries(step.Choco_Cups, dips, "Choco_Cups", check);
    if (step.Choco_Bowls.size() < dips)
        check.Add("Choco_Bowls", "lists " + Count(step.Choco_Bowls.size(), "bowl", "bowls") + " for " +
                                     Count(dips, "cup", "cups") + ": every dip needs its bowl");
    Check_Entries(step.Choco_Bowls, dips, "Choco_Bowls", check);
    if (step.Dip_Animations.size() < dips)
        check.Add("Dip_Animations", "lists " + Count(step.Dip_Animations.size(), "dip kind", "dip kinds") +
                                        " for " + Count(dips, "cup", "cups") + ": every dip needs its kind");
    // The parent is looked at only once the balloon is known to be set, so an unset balloon gives
    // one finding instead of two.
    if (!step.Balloon.Get())
        check.Add("Balloon", "a balloon step needs its balloon: none is set");
    else if (!step.Get_Balloon_Root())
        check.Add("Balloon", "the balloon has no parent: its moves are applied to the parent node");
}

void Object_Content_Check::Check(const Drag_Drop_Item& step, Level_Check& check) {
    const Engine::Scene_Object& object = step.Get_Object();
    if (!object.Get_Component_In_Children<Engine::Rigid_Body>(true))
        check.Add({}, "no Rigid_Body on the step or below it: there is nothing to carry");
    // The null test must come first, since the next branch dereferences the template to build it.
    if (!step.Start_Pos_Root_Template)
        check.Add("Start_Pos_Root_Template", "a drag step needs a start template: none is set");
    else if (!Root_Has_Child(*step.Start_Pos_Root_Template, object.Get_Runtime(), "Start_Pos"))
        check.Add("Start_Pos_Root_Template",
                  "the template's root has no direct child \"Start_Pos\": the object has no place to wait");
    if (const Settings* settings = check.Settings) {
        if (!settings->Shadow_Camera_Template)
            check.Add({}, "Settings \"Shadow_Camera_Template\" in the main scene is not set: the step has no "
                          "guide or shadow");
        // A step's own holder replaces the shared one only with both the flag and the template
        // set; a template with Custom_Holder off still needs the one in Settings.
        if (!settings->Drag_Drop_Holder_Template && !(step.Custom_Holder && step.Drag_Drop_Holder_Template))
            check.Add({}, "Settings \"Drag_Drop_Holder_Template\" in the main scene is not set and the step "
                          "has no holder of its own");
    }
    if (Object_Guide::Find_Drag_Drop_Layer(object) < 0)
        check.Add({}, "the content's layer table has no render layer \"" +
                          std::string(Object_Guide::Drag_Drop_Layer_Name) +
                          "\" (content/layers.json): the step has no guide or shadow");
}

void Object_Content_Check::Check(const Drop_Small_Items& step, Level_Check& check) {
    // With a count of 0 or less, Init_Objects returns before it reads the list, so an empty list
    // is no fault here.
    if (step.Drop_Count <= 0) return;
    if (step.Drop_Object_List.empty())
        check.Add("Drop_Object_List",
                  "no template to make " + std::to_string(step.Drop_Count) + " items from (Drop_Count)");
    // A null entry does not stop the step: each draw that picks it makes no item, so fewer than
    // Drop_Count fall.
    for (std::size_t i = 0; i < step.Drop_Object_List.size(); ++i)
        if (!step.Drop_Object_List[i]) check.Add("Drop_Object_List", "[" + std::to_string(i) + "]: not set");
}

} // namespace Frosting
