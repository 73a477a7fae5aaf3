# The browser build's toolchain (the preset "web"): Debian's emscripten with the
# static Qt for WebAssembly that scripts/web.sh builds once, TELVARO_WEB_QT_DIR
# or its cache folder. Qt's CMake finds emscripten as an SDK through EMSDK: the
# script's layout of Debian's emscripten, where EMSDK is not set.
include(${CMAKE_CURRENT_LIST_DIR}/qt_cache.cmake)
telvaro_qt_cache(telvaro_qt_dir TELVARO_WEB_QT_DIR qt6-wasm)
telvaro_cache_dir(telvaro_cache)
if("$ENV{EMSDK}" STREQUAL "" AND EXISTS "${telvaro_cache}/emsdk-debian/.emscripten")
  set(ENV{EMSDK} "${telvaro_cache}/emsdk-debian")
endif()
include(${telvaro_qt_dir}/lib/cmake/Qt6/qt.toolchain.cmake)
