#!/bin/sh
# Installs the build into a temporary prefix and checks what a desktop needs: the programs, a
# valid menu entry with its icon, and a launcher that makes the first installation once.
set -eu
build=$1
source=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cmake --install "$build" --prefix "$tmp/prefix" >/dev/null
for f in bin/marvolen bin/marvolen-setup bin/marvolen-launch share/applications/marvolen.desktop \
         share/icons/hicolor/scalable/apps/marvolen.svg; do
  [ -e "$tmp/prefix/$f" ] || { echo "not installed: $f"; exit 1; }
done
[ -x "$tmp/prefix/bin/marvolen-launch" ] || { echo "launcher not executable"; exit 1; }
desktop-file-validate "$tmp/prefix/share/applications/marvolen.desktop"
grep -q '^Exec=marvolen-launch' "$tmp/prefix/share/applications/marvolen.desktop"
grep -q '^Icon=marvolen$' "$tmp/prefix/share/applications/marvolen.desktop"
cmp -s "$source/tools/desktop/marvolen.desktop" "$tmp/prefix/share/applications/marvolen.desktop"

# First start on a fresh account: the installation is made on C:, then the program starts.
export MARVOLEN_DRIVES="$tmp/drives" MARVOLEN_PROGRAM=true QT_QPA_PLATFORM=offscreen
mkdir -p "$tmp/drives"
"$tmp/prefix/bin/marvolen-launch" >/dev/null
[ -f "$tmp/drives/c/HWK/Marvolen/Marvolen.loc" ] || { echo "no installation made"; exit 1; }
touch "$tmp/drives/c/HWK/Marvolen/keep"
# Later starts leave the installation alone (the set-up tool would refuse to overwrite it).
"$tmp/prefix/bin/marvolen-launch" >/dev/null
[ -f "$tmp/drives/c/HWK/Marvolen/keep" ]
echo ok
