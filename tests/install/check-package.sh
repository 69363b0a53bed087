#!/bin/sh
# Builds the .deb of the install rules, checks its contents and declared dependencies, unpacks it
# into a temporary root and starts the packaged program offscreen until it is told to end.
set -eu
build=$1
tmp=$(mktemp -d)
pid=""
cleanup() { [ -n "$pid" ] && kill "$pid" 2>/dev/null; rm -rf "$tmp"; }
trap cleanup EXIT
cpack --config "$build/CPackConfig.cmake" -B "$tmp/out" >/dev/null
deb=$(ls "$tmp"/out/marvolen_*.deb)
[ "$(dpkg-deb -f "$deb" Package)" = marvolen ] || { echo "wrong package name"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6widgets6 libqt6printsupport6 libsqlite3-0 qt6-qpa-plugins; do
  echo "$depends" | grep -q "$lib" || { echo "Depends lacks $lib: $depends"; exit 1; }
done
dpkg-deb -x "$deb" "$tmp/root"
for f in usr/bin/marvolen usr/bin/marvolen-setup usr/bin/marvolen-launch usr/share/applications/marvolen.desktop \
         usr/share/icons/hicolor/scalable/apps/marvolen.svg; do
  [ -e "$tmp/root/$f" ] || { echo "not packaged: $f"; exit 1; }
done

# The packaged launcher makes the first installation and starts the packaged program, which runs
# (its flag file is taken and its tables open) and ends properly on SIGTERM (the flag file is gone
# and the progress log closed).
export MARVOLEN_DRIVES="$tmp/drives" QT_QPA_PLATFORM=offscreen HOME="$tmp/home" XDG_DATA_HOME="$tmp/home/data"
mkdir -p "$tmp/drives" "$tmp/home"
"$tmp/root/usr/bin/marvolen-launch" >"$tmp/run.log" 2>&1 &
pid=$!
flag="$tmp/drives/c/HWK/Openuser.flg"
log="$tmp/drives/c/HWK/Marvolen/NE/ProgressLog.Txt"
n=0
until [ -f "$flag" ] && grep -q "Data Master is running" "$log" 2>/dev/null; do
  n=$((n + 1))
  [ $n -le 300 ] || { echo "the packaged program did not start"; cat "$tmp/run.log"; exit 1; }
  kill -0 "$pid" 2>/dev/null || { echo "the packaged program ended at once"; cat "$tmp/run.log"; exit 1; }
  sleep 0.1
done
# The tables open while the windows are made; the run answers signals once they stand.
sleep 2
kill -TERM "$pid"
wait "$pid" || true
pid=""
[ ! -f "$flag" ] || { echo "the packaged program did not end properly"; cat "$tmp/run.log"; exit 1; }
grep -q "Marvolen closed at" "$log" || { echo "the packaged program's run did not close"; exit 1; }
echo ok
