# The browser's libraries are static builds (scripts/web.sh), whose CMake packages name their targets
# <name>::<name>-static: give them the names the engine links, visible to every folder.
foreach(_lib SDL2_mixer SDL2_ttf)
  find_package(${_lib} REQUIRED)
  if(NOT TARGET ${_lib}::${_lib})
    set_target_properties(${_lib}::${_lib}-static PROPERTIES IMPORTED_GLOBAL TRUE)
    add_library(${_lib}::${_lib} INTERFACE IMPORTED GLOBAL)
    target_link_libraries(${_lib}::${_lib} INTERFACE ${_lib}::${_lib}-static)
  endif()
endforeach()

# Stand-ins for headers the browser toolchain lacks or names otherwise (coroutines, epoxy's GL header).
include_directories(BEFORE SYSTEM ${CMAKE_CURRENT_LIST_DIR}/include)
# The compiler sees through the coroutine stand-in to std::experimental and says so.
add_compile_options(-Wno-deprecated-experimental-coroutine)
