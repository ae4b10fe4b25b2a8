# The browser build of the game (scripts/web.sh): a page, its script, the WebAssembly, and the content
# packed as one data file the page preloads. Only the link knows about the browser.
set(_web ${CMAKE_CURRENT_LIST_DIR})
get_property(_clips GLOBAL PROPERTY FROSTING_CLIP_DIR)
set(FROSTING_WEB_FONT_DIR "/usr/share/fonts/truetype/quicksand" CACHE PATH "The fonts packed into the page")
set_target_properties(frosting PROPERTIES SUFFIX ".html")
target_link_options(frosting PRIVATE
  -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sFULL_ES3=1
  -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728 -sTOTAL_STACK=8388608
  -sENVIRONMENT=web -sFORCE_FILESYSTEM=1 -sMINIFY_HTML=0 -lidbfs.js
  # SDL's browser audio calls these from its own script: resuming audio on the first gesture, its callback.
  -sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${_web}/library_funcs.json
  "SHELL:--shell-file ${_web}/shell.html" "SHELL:--pre-js ${_web}/pre.js"
  "SHELL:--preload-file ${PROJECT_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${_clips}@/content/sounds"
  "SHELL:--preload-file ${FROSTING_WEB_FONT_DIR}@/usr/share/fonts/quicksand")
# The data file is packed at the link: any content change links again.
file(GLOB_RECURSE _web_content CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/content/*)
set_property(TARGET frosting APPEND PROPERTY LINK_DEPENDS ${_web}/shell.html ${_web}/pre.js
  ${_web}/library_funcs.json ${_web_content})

# The sound clips are made at build time by a program of the build: in a browser build it is
# WebAssembly too, run by node with the host's file system (in one file: no fetch of a .wasm).
target_link_options(frosting_clipgen PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sSINGLE_FILE=1)
