# The browser build of TELVARO: its page beside the program's .js and .wasm,
# Qt's loader, the icons, and the help files inside the page's own files, in the
# folder the program takes for its own.
set(web_dir ${CMAKE_CURRENT_LIST_DIR})
set(help_dir ${PROJECT_SOURCE_DIR}/resources/help)
foreach(file TELVARO.HLP HELP.HLP)
  target_link_options(TELVARO PRIVATE "SHELL:--embed-file ${help_dir}/${file}@/telvaro/${file}")
  set_property(TARGET TELVARO APPEND PROPERTY LINK_DEPENDS ${help_dir}/${file})
endforeach()
# The page links the licence files and the source, named with the version.
configure_file(${web_dir}/index.html ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/index.html @ONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/telvaro.png ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/telvaro.png COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/icons/telvaro.svg ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/telvaro.svg COPYONLY)
