# Writes the browser build's two pages into BIN from the page PAGE:
#   index.html    the page served from a web server, told the .wasm's size;
#   telvaro.html  the page for opening from a file, the program (TELVARO_file.js,
#                 its .wasm inside) in place of Qt's loader.
file(READ ${PAGE} page)
# The licence line links the source by its versioned name.
string(REPLACE "@PROJECT_VERSION@" "${VERSION}" page "${page}")
file(SIZE ${BIN}/TELVARO.wasm wasm_bytes)
string(REPLACE "@TELVARO_WASM_BYTES@" "${wasm_bytes}" served "${page}")
file(WRITE ${BIN}/index.html "${served}")

file(READ ${BIN}/TELVARO_file.js program)
# Nothing in the script may end the page's script element early.
string(REPLACE "</script" "<\\/script" program "${program}")
string(REPLACE "@TELVARO_WASM_BYTES@" "0" single "${page}")
string(FIND "${single}" "<script src=\"qtloader.js\"></script>" at)
if(at LESS 0)
  message(FATAL_ERROR "${PAGE} loads no qtloader.js to replace")
endif()
string(REPLACE "<script src=\"qtloader.js\"></script>" "<script>\n${program}\n</script>" single "${single}")
file(WRITE ${BIN}/telvaro.html "${single}")
