#!/usr/bin/env bash
# Writes a release of the commit checked out into dist/, from one clean build:
#   telvaro_<v>_amd64.deb          the Debian package (scripts/package.sh, checked
#                                  by scripts/check_package.sh)
#   telvaro-<v>-windows-x64.zip    the Windows program, and
#   telvaro-<v>-x64.msi            its installer (scripts/windows.sh, tested under Wine)
#   telvaro-<v>-linux-x86_64.tar.gz   the portable Linux program for glibc 2.28 and
#   telvaro-<v>-1.x86_64.rpm          later, as a folder, an RPM and a .deb for
#   telvaro-portable_<v>_amd64.deb    older dpkg systems (scripts/portable.sh)
#   telvaro-<v>-web.zip            the browser build, and its folder
#   telvaro-<v>-web/               (scripts/web.sh, tested in headless Chromium)
#   telvaro-<v>-teachers.zip       the teacher's guide and the pupils' sheets,
#                                  HTML and PDF (as every artefact holds them)
#   telvaro-<v>.tar.gz             the source: git archive of the commit
#   qt6-base_*                     Debian's Qt source the static Qt builds were made from
#   RELEASE-NOTES.ru.md            what the release holds, for whom, what changed
#                                  (this version's section of packaging/NEWS.ru.md)
#   SHA256SUMS                     over all of them
# and prints what it wrote, with sizes. <v> is the project's version. Every
# archive and package carries the licences, THIRD-PARTY.TXT, SOURCES.TXT and
# the source (scripts/check_artefacts.sh checks them). Whatever else dist/
# holds stays there, outside SHA256SUMS.
#
#   bash scripts/release.sh
#
# The build folders are build-release/linux, build-release/windows,
# build-release/portable and build-release/web, made afresh; the Qt caches are
# reused when they are there.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
DIST=$ROOT/dist
RELEASE_BUILD=$ROOT/build-release
source "$ROOT/scripts/lib/cross_qt.sh"
source "$ROOT/scripts/lib/handouts.sh"
VERSION=$(project_version)

# The source tarball is the commit, so the builds must be of the commit too.
ensure_packages git
# The screenshots that scripts/windows.sh and scripts/web.sh retake are no part
# of any build (and the tarball is the commit's), so a retaken one is no change.
[ -z "$(git -C "$ROOT" status --porcelain --untracked-files=no -- . ':(exclude)docs/screenshot*.png')" ] ||
  die "the working tree has changes that are not committed; commit them or stash them first"
COMMIT=$(git -C "$ROOT" rev-parse HEAD)

debian_package() {
  say "Debian package"
  BUILD_DIR=$RELEASE_BUILD/linux bash "$ROOT/scripts/package.sh"
  bash "$ROOT/scripts/check_package.sh" "$RELEASE_BUILD/linux/telvaro_${VERSION}_amd64.deb"
  cp "$RELEASE_BUILD/linux/telvaro_${VERSION}_amd64.deb" "$DIST/"
}

windows_programs() {
  say "Windows zip and installer"
  # The release's screenshot is not the source tree's.
  BUILD_DIR=$RELEASE_BUILD/windows DIST_DIR=$DIST SCREENSHOT=$RELEASE_BUILD/screenshot-windows.png \
    bash "$ROOT/scripts/windows.sh"
}

portable_programs() {
  say "Portable Linux program: tarball, RPM and old-systems .deb"
  BUILD_DIR=$RELEASE_BUILD/portable DIST_DIR=$DIST bash "$ROOT/scripts/portable.sh"
}

browser_build() {
  say "Browser folder and zip"
  # The page is clicked by the layout table of the Debian package's build.
  BUILD_DIR=$RELEASE_BUILD/web DIST_DIR=$DIST SCREENSHOT=$RELEASE_BUILD/screenshot-web.png \
    TELVARO_LAYOUT_TABLE=$RELEASE_BUILD/linux/main_window_layout.tsv bash "$ROOT/scripts/web.sh"
}

# The guide and the sheets on their own, for a teacher who prints them before
# anything is installed.
teachers_zip() {
  local name=telvaro-$VERSION-teachers work=$RELEASE_BUILD/teachers
  say "The teacher's guide and the pupils' sheets"
  build_handouts "$RELEASE_BUILD/handouts-host"
  rm -rf "$work"
  copy_handouts "$work/$name"
  (cd "$work" && cmake -E tar cf "$DIST/$name.zip" --format=zip "$name")
}

source_tarball() {
  say "Source tarball of $COMMIT"
  git -C "$ROOT" archive --format=tar.gz --prefix="telvaro-$VERSION/" -o "$DIST/telvaro-$VERSION.tar.gz" "$COMMIT"
}

qt_source() {
  local folder
  say "Qt source"
  folder=$(qt_source_download)
  cp "$folder"/qt6-base_* "$DIST/"
}

# What every archive and package holds, checked from outside.
artefacts_check() {
  say "Licences, notices and sources in every artefact"
  local artefacts=() file
  for file in "${MADE[@]}"; do
    [ "$file" = "telvaro-$VERSION.tar.gz" ] || artefacts+=("$DIST/$file")
  done
  bash "$ROOT/scripts/check_artefacts.sh" "${artefacts[@]}"
}

release_notes() {
  say "Release notes"
  local qt
  qt=$(cd "$DIST" && ls qt6-base_*.dsc | sed 's/^qt6-base_\(.*\)\.dsc$/\1/')
  {
    cat <<NOTES
# Телваро $VERSION

Учебная программа для уроков физики: свободные затухающие колебания
математического маятника. Для учеников и учителей физики — на школьных
компьютерах с Linux и Windows, на интерактивных досках, планшетах и
Chromebook'ах (в браузере).

## Что в выпуске

| Файл | Для чего |
|---|---|
| \`telvaro_${VERSION}_amd64.deb\` | пакет для Debian 12: \`sudo apt-get install ./telvaro_${VERSION}_amd64.deb\` |
| \`telvaro-$VERSION-x64.msi\` | установщик для 64-разрядной Windows 10 и 11 (нужны права администратора; без вопросов: \`msiexec /i telvaro-$VERSION-x64.msi /qn /norestart\`) |
| \`telvaro-$VERSION-windows-x64.zip\` | та же программа для Windows без установки: распаковать и запустить TELVARO.EXE |
| \`telvaro-portable_${VERSION}_amd64.deb\` | пакет для Astra Linux SE 1.7 и 1.8 и Debian 11: \`sudo apt-get install ./telvaro-portable_${VERSION}_amd64.deb\` |
| \`telvaro-$VERSION-1.x86_64.rpm\` | пакет для «Альт» (\`apt-get install ./telvaro-$VERSION-1.x86_64.rpm\`) и РЕД ОС (\`sudo dnf install ./telvaro-$VERSION-1.x86_64.rpm\`) |
| \`telvaro-$VERSION-linux-x86_64.tar.gz\` | та же программа для любого Linux с glibc 2.28 и новее, без установки: распаковать и запустить telvaro |
| \`telvaro-$VERSION-web.zip\` | программа для браузера: папка статических файлов для любого веб-сервера |
| \`telvaro-$VERSION-teachers.zip\` | руководство учителя и листы для учеников с ответами для учителя, HTML и PDF для печати на A4 (они же лежат в каждом архиве и пакете) |
| \`telvaro-$VERSION.tar.gz\` | исходный текст программы (он же лежит в каждом архиве и пакете) |
| \`qt6-base_*\` | исходный текст Qt (пакет Debian qt6-base $qt), из которого собраны Qt для Windows, для браузера и для переносимой сборки Linux |
| \`SHA256SUMS\` | контрольные суммы: \`sha256sum -c SHA256SUMS\` |

Каждый архив, установщик и пакет содержит тексты лицензий (GNU GPL 3, для
Windows и браузера ещё GNU LGPL 3 библиотеки Qt), THIRD-PARTY.TXT со
сторонними частями и их лицензиями, SOURCES.TXT и исходный текст программы.
Установщик и программа не подписаны: Windows SmartScreen может показать
«Система Windows защитила ваш компьютер»; «Подробнее» → «Выполнить в любом
случае» запускает их.

## Что изменилось

NOTES
    # This version's section of packaging/NEWS.ru.md.
    awk -v v="## $VERSION" '$0 == v { on = 1; next } on && /^## / { exit } on' "$ROOT/packaging/NEWS.ru.md"
  } >"$DIST/RELEASE-NOTES.ru.md"
  grep -q '^- ' "$DIST/RELEASE-NOTES.ru.md" || die "packaging/NEWS.ru.md has no section \"## $VERSION\""
}

# One function a kind of release file; a new kind is one more function and one
# more name here, and its files' names in MADE.
STEPS=(debian_package windows_programs portable_programs browser_build teachers_zip source_tarball qt_source artefacts_check
  release_notes)

# The release's own files in dist/ (the browser's folder too); only these are
# replaced, summed and listed.
MADE=("telvaro_${VERSION}_amd64.deb" "telvaro-$VERSION-windows-x64.zip" "telvaro-$VERSION-x64.msi"
  "telvaro-$VERSION-linux-x86_64.tar.gz" "telvaro-$VERSION-1.x86_64.rpm" "telvaro-portable_${VERSION}_amd64.deb"
  "telvaro-$VERSION-web.zip" "telvaro-$VERSION-web" "telvaro-$VERSION-teachers.zip" "telvaro-$VERSION.tar.gz")

main() {
  local step file qt_files summed=()
  qt_files=$(cd "$(qt_source_download)" && ls qt6-base_*)
  mkdir -p "$DIST"
  for file in "${MADE[@]}" $qt_files RELEASE-NOTES.ru.md SHA256SUMS; do
    rm -rf "${DIST:?}/$file"
  done
  rm -rf "$RELEASE_BUILD"
  mkdir -p "$RELEASE_BUILD"
  for step in "${STEPS[@]}"; do
    "$step"
  done
  for file in "${MADE[@]}" $qt_files RELEASE-NOTES.ru.md; do
    [ -e "$DIST/$file" ] || die "the release has no $file"
    [ -f "$DIST/$file" ] && summed+=("$file")
  done
  (cd "$DIST" && printf '%s\n' "${summed[@]}" | LC_ALL=C sort | xargs sha256sum >SHA256SUMS)
  (cd "$DIST" && sha256sum --quiet -c SHA256SUMS)
  say "Telvaro $VERSION, commit $COMMIT, in $DIST:"
  (cd "$DIST" && for file in "${summed[@]}" SHA256SUMS; do
    printf '%8s %12s bytes  %s\n' "$(numfmt --to=iec "$(stat -c %s "$file")")" "$(stat -c %s "$file")" "$file"
  done)
  # Every release file but the Qt source and the notes carries the version in its name.
  for file in "${summed[@]}"; do
    case "$file" in
      qt6-base_* | RELEASE-NOTES.ru.md) ;;
      *"$VERSION"*) ;;
      *) die "$file does not carry the version $VERSION" ;;
    esac
  done
}

main "$@"
