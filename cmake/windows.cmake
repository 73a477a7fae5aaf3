# The Windows build's toolchain (the preset "windows"): mingw-w64 with the static
# Qt that scripts/windows.sh builds once, TELVARO_QT_DIR or its cache folder.
include(${CMAKE_CURRENT_LIST_DIR}/qt_cache.cmake)
telvaro_qt_cache(telvaro_qt_dir TELVARO_QT_DIR qt6-mingw)
include(${telvaro_qt_dir}/lib/cmake/Qt6/qt.toolchain.cmake)
