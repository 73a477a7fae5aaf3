# Where the scripts keep a static Qt they build once (scripts/lib/cross_qt.sh):
# the folder an environment variable names, else TELVARO's cache folder named
# after Debian's Qt version (scripts/lib/version.sh). Included by the cross
# builds' toolchain files, so that a preset finds the same Qt as the scripts.
#   telvaro_qt_cache(RESULT VARIABLE NAME)
#     RESULT: $ENV{VARIABLE}, else <cache>/NAME-<Qt version>; a configure error
#     unless the folder holds a finished build's stamp
set(telvaro_version_file "${CMAKE_CURRENT_LIST_DIR}/../scripts/lib/version.sh")
function(telvaro_qt_cache result variable name)
  if(NOT "$ENV{${variable}}" STREQUAL "")
    set(dir "$ENV{${variable}}")
  else()
    file(STRINGS "${telvaro_version_file}" qt_version REGEX "^QT_VERSION=")
    string(REGEX REPLACE "^QT_VERSION=" "" qt_version "${qt_version}")
    telvaro_cache_dir(cache)
    set(dir "${cache}/${name}-${qt_version}")
  endif()
  if(NOT EXISTS "${dir}/.telvaro-qt-complete")
    message(FATAL_ERROR "No finished Qt in ${dir} (set ${variable}, or build it once with the target's script's qt step)")
  endif()
  set(${result} "${dir}" PARENT_SCOPE)
endfunction()

function(telvaro_cache_dir result)
  if(NOT "$ENV{XDG_CACHE_HOME}" STREQUAL "")
    set(${result} "$ENV{XDG_CACHE_HOME}/telvaro" PARENT_SCOPE)
  else()
    set(${result} "$ENV{HOME}/.cache/telvaro" PARENT_SCOPE)
  endif()
endfunction()
