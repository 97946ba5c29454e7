#!/usr/bin/env bash
# Builds the Debian package of the build tree, unpacks it into an empty folder and runs the
# programs from there: the package must hold what a desktop needs, name the libraries the
# programs need, and the unpacked programs must work and find their user guides wherever the
# tree lies.
#
# unpack_and_run.sh CPACK BUILD_DIR SOURCE_DIR VERSION
set -euo pipefail

cpack=$1
build=$2
source=$3
version=$4

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

for tool in dpkg-deb dpkg desktop-file-validate; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/install-deps.sh installs it)"
done

# A folder of its own for every run, so that runs side by side never meet; the real path,
# because the programs see their folder without symbolic links.
tmp=$(mktemp -d "${TMPDIR:-/tmp}/dentaro_package.XXXXXX")
trap 'rm -rf "$tmp"' EXIT
tmp=$(cd "$tmp" && pwd -P)
mkdir "$tmp/pkg" "$tmp/root" "$tmp/work" "$tmp/out"

# --- Build the package -------------------------------------------------------------------
"$cpack" -G DEB -B "$tmp/pkg" --config "$build/CPackConfig.cmake" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log" >&2; fail "cpack failed"; }
arch=$(dpkg --print-architecture)
deb="$tmp/pkg/dentaro_${version}_${arch}.deb"
[ -s "$deb" ] || { ls -l "$tmp/pkg" >&2; fail "no package named $(basename "$deb")"; }

# --- Control fields ----------------------------------------------------------------------
field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = dentaro ] || fail "Package is '$(field Package)'"
[ "$(field Version)" = "$version" ] || fail "Version is '$(field Version)', not $version"
[ "$(field Section)" = science ] || fail "Section is '$(field Section)'"
[ -n "$(field Maintainer)" ] || fail "no Maintainer"
[ -n "$(field Description)" ] || fail "no Description"
# The names in Depends, without versions or alternatives' separators.
depends=$(field Depends | tr ',|' '\n\n' | sed 's/(.*)//; s/[[:space:]]//g' | sort -u)
for lib in libc6 libstdc++6 libqt6widgets6 libqt6gui6 libqt6core6; do
  grep -qx "$lib" <<<"$depends" || fail "Depends lacks $lib: $(field Depends)"
done

# --- Contents: exactly the programs, guides, desktop entries and icon --------------------
# dpkg-deb -c lists "./usr/bin/x"; regular files start their mode with '-'.
dpkg-deb -c "$deb" | awk '$1 ~ /^-/ { print $6 }' | sed 's|^\./|/|' | sort >"$tmp/files"
{
  cat <<'LIST'
/usr/bin/dentaro_cli
/usr/bin/dentaro_en
/usr/bin/dentaro_nl
/usr/share/applications/dentaro_en.desktop
/usr/share/applications/dentaro_nl.desktop
/usr/share/dentaro/help_en.html
/usr/share/dentaro/help_nl.html
/usr/share/icons/hicolor/256x256/apps/dentaro.png
LIST
  # The guides' pictures of the windows.
  for picture in "$source"/docs/screenshots/*.png; do
    echo "/usr/share/dentaro/screenshots/${picture##*/}"
  done
} | sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/files" >&2 || fail "the package holds other files than expected"
if dpkg-deb -c "$deb" | awk '$1 ~ /^-/ && $1 !~ /^-rw-r--r--|^-rwxr-xr-x/' | grep .; then
  fail "files with unusual permissions"
fi

# --- Unpack into an empty folder and run from there ----------------------------------------
dpkg-deb -x "$deb" "$tmp/root"
bin="$tmp/root/usr/bin"
for prog in dentaro_cli dentaro_en dentaro_nl; do
  [ -x "$bin/$prog" ] || fail "$prog is not an executable in usr/bin"
done
for guide in help_en.html help_nl.html $(cd "$source/docs" && echo screenshots/*.png); do
  cmp -s "$source/docs/$guide" "$tmp/root/usr/share/dentaro/$guide" ||
    fail "usr/share/dentaro/$guide differs from docs/$guide"
done
# Every picture a guide shows is in the package beside it.
for lang in en nl; do
  for picture in $(grep -o 'src="[^"]*"' "$tmp/root/usr/share/dentaro/help_$lang.html" |
                   sed 's/^src="//; s/"$//'); do
    [ -s "$tmp/root/usr/share/dentaro/$picture" ] || fail "help_$lang.html shows $picture, not installed"
  done
done

# The current folder holds no guide, so a guide found can only come from the unpacked tree.
cd "$tmp/work"
title=$("$bin/dentaro_cli" --print title)
[ "$title" = "Dentaro - new project   (ISO 53 / DIN 867 / DIN 3960)" ] ||
  fail "title is '$title'"
title=$("$bin/dentaro_cli" --lang nl --print title)
[ "$title" = "Dentaro - nieuw project   (ISO 53 / DIN 867 / DIN 3960)" ] ||
  fail "Dutch title is '$title'"

# The user guide (menu item 102): the console prints the file it would open.
for lang in en nl; do
  guide=$("$bin/dentaro_cli" --lang "$lang" --menu UserGuide)
  [ "$guide" = "$tmp/root/usr/share/dentaro/help_$lang.html" ] ||
    fail "the $lang program opens the guide '$guide'"
done

# The exports of the start-up pair.
"$bin/dentaro_cli" --export dxf "$tmp/out/pair.dxf" --export stl "$tmp/out/pair.stl" \
  2>"$tmp/out/export.log" || { cat "$tmp/out/export.log" >&2; fail "export failed"; }
for f in pair.dxf pair.stl; do
  [ -s "$tmp/out/$f" ] || fail "$f is missing or empty"
done
# A DXF file is pairs of lines, group code then value; it opens a section and ends with EOF.
tr -d '\r' <"$tmp/out/pair.dxf" | sed 's/^[[:space:]]*//' >"$tmp/out/pair.dxf.lines"
[ "$(sed -n 1,2p "$tmp/out/pair.dxf.lines" | paste -sd' ')" = "0 SECTION" ] ||
  fail "pair.dxf does not open with a section"
[ "$(tail -n 2 "$tmp/out/pair.dxf.lines" | paste -sd' ')" = "0 EOF" ] ||
  fail "pair.dxf does not end with EOF"
# A binary STL file is an 80-byte header, a 32-bit little-endian triangle count and 50 bytes
# per triangle.
triangles=$(od -An -tu4 -j80 -N4 --endian=little "$tmp/out/pair.stl" | tr -d ' ')
size=$(stat -c %s "$tmp/out/pair.stl")
[ "$triangles" -gt 0 ] && [ "$size" -eq $((84 + 50 * triangles)) ] ||
  fail "pair.stl holds $size bytes for $triangles triangles"

# The desktop programs start from the unpacked tree (offscreen) and draw their windows.
for lang in en nl; do
  QT_QPA_PLATFORM=offscreen "$bin/dentaro_$lang" --screenshot "$tmp/out/shot_$lang.png" \
    >"$tmp/out/gui_$lang.log" 2>&1 ||
    { cat "$tmp/out/gui_$lang.log" >&2; fail "dentaro_$lang did not run"; }
  [ -s "$tmp/out/shot_$lang.png" ] || fail "dentaro_$lang drew no window"
done

# --- Desktop entries and icon ------------------------------------------------------------
apps="$tmp/root/usr/share/applications"
icon="$tmp/root/usr/share/icons/hicolor/256x256/apps/dentaro.png"
for lang in en nl; do
  entry="$apps/dentaro_$lang.desktop"
  desktop-file-validate "$entry" >&2 || fail "dentaro_$lang.desktop is not a valid entry"
  exec_line=$(grep '^Exec=' "$entry")
  program=$(sed 's/^Exec=//; s/ .*//' <<<"$exec_line")
  [ "$program" = "dentaro_$lang" ] && [ -x "$bin/$program" ] ||
    fail "dentaro_$lang.desktop starts '$program'"
  [ "$(grep '^Icon=' "$entry")" = "Icon=dentaro" ] || fail "dentaro_$lang.desktop has no icon"
done
# The icon theme folder names the picture's size: a PNG's IHDR holds width and height as
# 32-bit big-endian numbers at bytes 16 and 20.
[ "$(head -c 8 "$icon" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  fail "the icon is not a PNG file"
size=$(od -An -tu4 -j16 -N8 --endian=big "$icon" | awk '{ print $1 "x" $2 }')
[ "$size" = 256x256 ] || fail "the icon in 256x256/apps is $size"

echo "package $(basename "$deb") unpacks and runs; Depends: $(field Depends)"
