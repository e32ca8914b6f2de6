# The page: redline.js, redline.wasm and redline.data (the fonts the game reads, at the paths
# it reads them from) beside web/index.html, all in the build folder that scripts/web.sh serves.
set(web_fonts
  /usr/share/fonts/opentype/inter/Inter-SemiBold.otf
  /usr/share/fonts/opentype/inter/Inter-Bold.otf
  /usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf)
set(web_preload)
foreach(font ${web_fonts})
  if(NOT EXISTS ${font})
    message(FATAL_ERROR "the page packages ${font}: install fonts-inter and fonts-font-awesome")
  endif()
  list(APPEND web_preload "SHELL:--preload-file ${font}@${font}")
endforeach()

set_target_properties(redline PROPERTIES SUFFIX ".js" LINK_DEPENDS "${web_fonts}")
target_link_options(redline PRIVATE
  -sENVIRONMENT=web
  -sMIN_WEBGL_VERSION=2
  -sMAX_WEBGL_VERSION=2
  -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=67108864
  -sFORCE_FILESYSTEM=1
  -sEXPORTED_RUNTIME_METHODS=FS,addRunDependency,removeRunDependency
  -lidbfs.js
  ${web_preload})

configure_file(${PROJECT_SOURCE_DIR}/web/index.html ${CMAKE_BINARY_DIR}/index.html COPYONLY)
