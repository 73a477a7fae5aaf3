#!/bin/sh
# launcher_needs.sh PROGRAM OUT: the table of what PROGRAM imports from each
# library outside glibc (soname, the Debian package that has it, symbol,
# symbol version), for the launcher.
set -eu
program=$1 out=$2
tmp=$out.tmp
: >"$tmp"
for library in $(objdump -p "$program" | awk '$1 == "NEEDED" { print $2 }'); do
  case "$library" in
    libc.so.* | libm.so.* | libpthread.so.* | libdl.so.* | librt.so.* | ld-linux*) continue ;;
  esac
  file=$(ldconfig -p | awk -v lib="$library" '$1 == lib && /x86-64/ { print $NF; exit }')
  [ -n "$file" ] || { echo "launcher_needs.sh: $library not found" >&2; exit 1; }
  # The package, as dpkg knows the file (under /lib or /usr/lib on a merged /usr).
  package=""
  if command -v dpkg >/dev/null 2>&1; then
    for candidate in "$file" "${file#/usr}" "/usr$file"; do
      package=$(dpkg -S "$candidate" 2>/dev/null | head -n1 | sed 's/:.*//') && [ -n "$package" ] && break
    done
  fi
  # The symbols the library defines, and those of them the program takes.
  nm -D --defined-only "$file" | awk '{ print $NF }' | sed 's/@.*//' | LC_ALL=C sort -u >"$tmp.defined"
  # objdump -T: ... *UND* SIZE [VERSION] NAME; weak references may stay unresolved.
  objdump -T "$program" | awk '{
      for (i = 1; i <= NF && $i != "*UND*"; i++) if ($i == "w") weak = 1
      if (i <= NF && !weak) { if (NF == i + 3) print $(i + 3), $(i + 2); else print $(i + 2), "-" }
      weak = 0
    }' | sed 's/[()]//g' | LC_ALL=C sort -u | LC_ALL=C join - "$tmp.defined" |
    awk -v lib="$library" -v package="$package" '{ v = ($2 == "-" || $2 == "Base") ? "" : $2
      printf "    {\"%s\", \"%s\", \"%s\", \"%s\"},\n", lib, package, $1, v }' >>"$tmp"
done
rm -f "$tmp.defined"
{
  echo "constexpr Needed needs[] = {"
  cat "$tmp"
  echo "};"
} >"$out"
rm -f "$tmp"
