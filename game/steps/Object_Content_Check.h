#pragma once

namespace Frosting {

class Choco_Balloon;
class Drag_Drop_Item;
class Drop_Small_Items;
struct Level_Check;

// The content rules of the object steps that no single field can check when it is read, on a level as
// built and not yet live (each step's Check_Content): what the step takes for granted when it starts,
// and which would otherwise show as a step that does nothing or never ends.
class Object_Content_Check {
public:
    // At least one cup, a bowl and a dip kind for every cup, each cup and bowl set, the balloon set
    // with a parent (the node every move of the balloon is applied to).
    static void Check(const Choco_Balloon& step, Level_Check& check);
    // A rigid body on the step or below it, a start template whose root has a direct child
    // "Start_Pos", the shadow camera and holder templates, and the guide's render layer.
    static void Check(const Drag_Drop_Item& step, Level_Check& check);
    // With Drop_Count above 0, a list of item templates with every entry set.
    static void Check(const Drop_Small_Items& step, Level_Check& check);
};

} // namespace Frosting
