/*
 * Makes the tool kinds, the progress bar, the cursor and the plate compositor available to content
 * files by name.
 */
#include "game/paint/Paint_Types.h"

#include "engine/core/Type_Registry.h"
#include "game/paint/Brush_Tool.h"
#include "game/paint/Cursor_Progress_Bar.h"
#include "game/paint/Paint_Cursor.h"
#include "game/paint/Plate_Paint_Composite.h"
#include "game/paint/Powder_Tool.h"
#include "game/paint/Sauce_Tool.h"

namespace Frosting {

// Paint_Tool is abstract: only its kinds are named in content.
void Register_Paint_Types(Engine::Type_Registry& types) {
    // Content refers to the string, not the C++ type, so a class can be renamed as long as its
    // string stays.
    types.Register<Brush_Tool>("Brush_Tool");
    types.Register<Powder_Tool>("Powder_Tool");
    types.Register<Sauce_Tool>("Sauce_Tool");
    types.Register<Cursor_Progress_Bar>("Cursor_Progress_Bar");
    types.Register<Paint_Cursor>("Paint_Cursor");
    types.Register<Plate_Paint_Composite>("Plate_Paint_Composite");
}

} // namespace Frosting
