# The browser build of TELVARO: its page beside the program's .js and .wasm,
# Qt's loader, the icons, and the help files inside the page's own files, in the
# folder the program takes for its own.
set(web_dir ${CMAKE_CURRENT_LIST_DIR})
set(help_dir ${PROJECT_SOURCE_DIR}/resources/help)
foreach(file TELVARO.HLP HELP.HLP)
  target_link_options(TELVARO PRIVATE "SHELL:--embed-file ${help_dir}/${file}@/telvaro/${file}")
  set_property(TARGET TELVARO APPEND PROPERTY LINK_DEPENDS ${help_dir}/${file})
endforeach()
configure_file(${PROJECT_SOURCE_DIR}/resources/telvaro.png ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/telvaro.png COPYONLY)
configure_file(${PROJECT_SOURCE_DIR}/resources/icons/telvaro.svg ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/telvaro.svg COPYONLY)

# The same program for a page opened from a file (the folder copied to a USB
# stick): a browser fetches nothing from a file's page, so its .wasm is inside
# its script (emscripten's SINGLE_FILE), and that script inside telvaro.html.
qt_add_executable(TELVARO_file main.cpp)
target_link_libraries(TELVARO_file PRIVATE main_window platform platform_web_fonts platform_web_accessibility
  telvaro_warnings Qt6::Widgets)
qt_import_plugins(TELVARO_file EXCLUDE_BY_TYPE imageformats)
target_link_options(TELVARO_file PRIVATE "SHELL:-s SINGLE_FILE=1" ${telvaro_web_link_size})
foreach(file TELVARO.HLP HELP.HLP)
  target_link_options(TELVARO_file PRIVATE "SHELL:--embed-file ${help_dir}/${file}@/telvaro/${file}")
  set_property(TARGET TELVARO_file APPEND PROPERTY LINK_DEPENDS ${help_dir}/${file})
endforeach()

# index.html learns the .wasm's size (a server that compresses it sends no
# size the progress bar could use); telvaro.html is index.html with Qt's
# loader replaced by the whole program.
add_custom_target(telvaro_pages ALL
  COMMAND ${CMAKE_COMMAND} -DPAGE=${web_dir}/index.html -DBIN=${CMAKE_RUNTIME_OUTPUT_DIRECTORY}
          -DVERSION=${PROJECT_VERSION}
          -P ${web_dir}/make_pages.cmake
  DEPENDS ${web_dir}/index.html ${web_dir}/make_pages.cmake
  BYPRODUCTS ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/index.html ${CMAKE_RUNTIME_OUTPUT_DIRECTORY}/telvaro.html
  VERBATIM)
add_dependencies(telvaro_pages TELVARO TELVARO_file)
