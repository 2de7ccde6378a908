#!/bin/sh
# The main job: everything is built; show what was delivered, then pack a
# demo installer from examples/demo with stubpack and run it under Wine on a
# hidden display, and tell what happened: the exit code, where the files
# went, what the setup program was told and the launcher's trace lines.
#
# BUILD (default: build) names the build tree holding host/ and win64/.
set -eu
top=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD:-$top/build}
case "$build" in /*) ;; *) build="$top/$build" ;; esac

echo
echo "Deliverables (32-bit, as shipped) in $top/dist:"
ls -l "$top/dist"

stubpack="$build/host/tools/stubpack/stubpack"
bin="$build/win64/bin"
for need in "$stubpack" "$bin/stub.exe" "$bin/tracecap.exe" "$bin/fixture_fake_setup.exe"; do
  if [ ! -f "$need" ]; then
    echo "demo: $need is missing (run 'make build' first)" >&2
    exit 1
  fi
done

demo="$build/demo"
state="$build/demo-wine"
rm -rf "$demo"
mkdir -p "$demo/app"
cp -R "$top/examples/demo/." "$demo/app/"
# The setup program of the demo: the stand-in the tests use. It writes what
# it was given into the file of "/rec=" (relative: the launcher's current
# folder, which it inherits), keeps a window open for a moment, deletes the
# launch atom (a finished setup) and ends with the exit code of "/exit=".
cp "$bin/fixture_fake_setup.exe" "$demo/app/demo_setup.exe"

echo
echo "Packing $demo/DemoSetup.exe from examples/demo:"
"$stubpack" --stub "$bin/stub.exe" --out "$demo/DemoSetup.exe" --folder "$demo/app" \
  --run "demo_setup.exe*/dialogms=1500 /takeatom /exit=3" \
  --text "English:s0=Tiskel Demo Installation" --text "English:s1=Extracting the demo..."
ls -l "$demo/DemoSetup.exe"

WINE=/usr/lib/wine/wine64
WINESERVER=/usr/lib/wine/wineserver
fixture="$top/tests/harness/wine-fixture"
tracecap_pid=""
launcher_pid=""
finish() {
  # Only what this script started: the capture, the launcher, the fixture.
  [ -n "$launcher_pid" ] && kill "$launcher_pid" >/dev/null 2>&1 || true
  [ -n "$tracecap_pid" ] && kill "$tracecap_pid" >/dev/null 2>&1 || true
  "$fixture" stop "$state" >/dev/null 2>&1 || true
}
trap finish EXIT INT TERM

echo
echo "Starting Wine (prefix and hidden display in $state) ..."
"$fixture" start "$state" >"$demo/wine-start.log" 2>&1 || { cat "$demo/wine-start.log" >&2; exit 1; }
. "$state/run/env"
export WINEPREFIX DISPLAY
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

# The trace viewer first, so that it receives the launcher's lines.
(cd "$demo" && exec "$WINE" "$bin/tracecap.exe" trace.txt) >/dev/null 2>&1 &
tracecap_pid=$!
i=0
while [ ! -f "$demo/trace.txt" ] && [ $i -lt 100 ]; do sleep 0.1; i=$((i + 1)); done

echo "Running DemoSetup.exe /lang=demo /rec=record.txt (current folder $demo) ..."
(cd "$demo" && exec "$WINE" DemoSetup.exe /lang=demo /rec=record.txt) >/dev/null 2>&1 &
launcher_pid=$!

# While the setup program runs, its package lies in the SETUP folder.
temp_root="$WINEPREFIX/drive_c"
listed=""
while kill -0 "$launcher_pid" 2>/dev/null; do
  if [ -z "$listed" ] && [ -s "$demo/record.txt" ]; then
    setup_dir=$(find "$temp_root" -maxdepth 6 -type d -name 'SETUP_*' 2>/dev/null | head -n 1)
    if [ -n "$setup_dir" ]; then
      echo
      echo "While the setup program runs, the files are in ${setup_dir#$WINEPREFIX/}:"
      (cd "$setup_dir" && find . -type f | sed 's#^\./#  #' | sort)
      listed=1
    fi
  fi
  sleep 0.2
done
set +e
wait "$launcher_pid"
code=$?
set -e
launcher_pid=""

echo
echo "DemoSetup.exe ended with exit code $code (the setup program was told /exit=3)."
echo
echo "What the setup program recorded (its command line, folder, show state, launch atom):"
tr -d '\r' <"$demo/record.txt" | sed 's/^/  /'
left=$(find "$temp_root" -maxdepth 6 -type d -name 'SETUP_*' 2>/dev/null | head -n 1)
if [ -z "$left" ]; then
  echo "The SETUP folder has been removed."
else
  echo "The SETUP folder is still there: ${left#$WINEPREFIX/}"
fi

sleep 0.5
echo
echo "Trace lines (captured by tracecap.exe into $demo/trace.txt):"
tr -d '\r' <"$demo/trace.txt" | sed 's/^/  /'

# --- A download-first install ------------------------------------------------
# The same setup program packed as DemoFull.exe and published on the
# loopback test server; DemoWeb.exe carries no setup, only where to fetch it
# and the token the fetched file must carry. The launcher downloads,
# checks and installs it.
server="$build/win64/native/loopserver"
if [ ! -x "$server" ]; then
  echo "demo: $server is missing (run 'make build' first)" >&2
  exit 1
fi
http="$build/demo-http"
"$top/tests/harness/http-fixture" start "$http" "$server" >"$demo/http-start.log" 2>&1 ||
  { cat "$demo/http-start.log" >&2; exit 1; }
trap '"$top/tests/harness/http-fixture" stop "$http" >/dev/null 2>&1 || true; finish' EXIT INT TERM
base="http://127.0.0.1:$(cat "$http/port")/files"

echo
echo "Download-first: packing DemoFull.exe (the setup) and DemoWeb.exe (the launcher that fetches it):"
"$stubpack" --stub "$bin/stub.exe" --out "$http/files/DemoFull.exe" --folder "$demo/app" \
  --run "demo_setup.exe*/takeatom /exit=4" --download-token demo-token-1 \
  --text "English:s0=Tiskel Demo Installation"
"$stubpack" --stub "$bin/stub.exe" --out "$demo/DemoWeb.exe" --download-first \
  --download-url "$base" --download-file DemoFull.exe --download-token demo-token-1 \
  --text "English:s10=Downloading the demo..."
ls -l "$demo/DemoWeb.exe" "$http/files/DemoFull.exe"
echo "Running DemoWeb.exe /rec=web-record.txt (it downloads $base/DemoFull.exe) ..."
set +e
(cd "$demo" && exec "$WINE" DemoWeb.exe /rec=web-record.txt) >/dev/null 2>&1
code=$?
set -e
echo "DemoWeb.exe ended with exit code $code (the downloaded setup program was told /exit=4)."
echo "What the downloaded setup program recorded:"
tr -d '\r' <"$demo/web-record.txt" | sed 's/^/  /'
echo "The server's log:"
sed 's/^/  /' "$http/server.log"

# --- One update by the auto-update agent --------------------------------------
# An application at version 1 with the agent installed beside it; the
# loopback server publishes version 2 (an INFO file and the new setup,
# packed with the agent's update token). The agent checks, downloads,
# closes the application, runs the new setup, records the new version,
# starts the application again and hands over to a fresh agent.
for need in "$bin/fixture_cycle_app.exe" "$bin/fixture_cycle_setup.exe"; do
  if [ ! -f "$need" ]; then
    echo "demo: $need is missing (run 'make build' first)" >&2
    exit 1
  fi
done
upd="$demo/update"
mkdir -p "$upd/new"
cp "$bin/fixture_cycle_app.exe" "$upd/CycleApp.exe"
cp "$bin/fixture_cycle_app.exe" "$upd/new/CycleApp.exe"
cp "$bin/fixture_cycle_setup.exe" "$upd/new/update_setup.exe"
printf 1 >"$upd/app.version"
printf close >"$upd/fakeapp.mode"
win_upd="Z:$(printf '%s' "$upd" | tr '/' '\\')"

echo
echo "Update: the application CycleApp.exe (version 1) and its agent DemoAgent.exe in $upd;"
echo "the loopback server publishes version 2 as DemoUpdate.exe and demo.info:"
# The publisher's code-signing key: a throw-away one made for the demo. The
# agent pins it; the update states its version and is signed with it.
openssl req -x509 -newkey rsa:2048 -nodes -sha256 -days 30 -subj "/CN=Demo Publisher" \
  -keyout "$demo/publisher.key" -out "$demo/publisher.pem" 2>/dev/null
"$stubpack" --stub "$bin/stub.exe" --out "$upd/DemoUpdate-unsigned.exe" --folder "$upd/new" \
  --run "update_setup.exe*/takeatom" --update-token demo-agent-1 --package-version 2 >/dev/null
rm -f "$http/files/DemoUpdate.exe"
osslsigncode sign -certs "$demo/publisher.pem" -key "$demo/publisher.key" -h sha256 \
  -in "$upd/DemoUpdate-unsigned.exe" -out "$http/files/DemoUpdate.exe" >/dev/null
rm -f "$upd/DemoUpdate-unsigned.exe"
"$stubpack" --stub "$bin/stub.exe" --out "$upd/DemoAgent.exe" --auto-update-agent --agent-log \
  --agent-name DemoAgent.exe --info-url "$base" --info-file demo.info --update-token demo-agent-1 \
  --publisher-key "$demo/publisher.pem" >/dev/null
echo "(DemoUpdate.exe is signed with a throw-away key made now; DemoAgent.exe pins that key.)"
size=$(wc -c <"$http/files/DemoUpdate.exe" | tr -d ' ')
printf '[NewSetup]\r\nDownloadURL_UPDATE=%s\r\nNameOfUpdateFile=DemoUpdate.exe\r\nSizeOfUpdateFile=%s\r\nShutDownMethod=Using WM_CLOSE\r\nRestartProcess=1\r\nRunningProcess=<InstallDir>CycleApp.exe\r\nProgramName=Cycle App\r\nVersionNew=2\r\nStamp=2\r\n' \
  "$base" "$size" >"$http/files/demo.info"
printf '[OriginalSetup]\r\nVersionOriginal=1\r\nStamp=1\r\nProbeSecondsInterval=0\r\n[Directories]\r\nTargetDir=%s\r\n' \
  "$win_upd" >"$upd/demo.original"
sed 's/^/  /' "$http/files/demo.info" | tr -d '\r'

trace_before=$(wc -l <"$demo/trace.txt")
(cd "$upd" && exec "$WINE" CycleApp.exe) >/dev/null 2>&1 &
i=0
while [ ! -s "$upd/fakeapp.log" ] && [ $i -lt 200 ]; do sleep 0.1; i=$((i + 1)); done
printf 'CycleApp.exe runs: %s\n' "$(head -n 1 "$upd/fakeapp.log" | tr -d '\r')"
echo "Starting DemoAgent.exe (it starts its transient copy X_DemoAgent.exe, which checks at its fourth tick) ..."
(cd "$upd" && exec "$WINE" DemoAgent.exe) >/dev/null 2>&1 &
version() { tr -d '\r' <"$upd/demo.original" | sed -n 's/^VersionOriginal=//p'; }
started=$(date +%s)
while [ $(($(date +%s) - started)) -lt 60 ]; do
  if [ "$(version)" = 2 ] && [ "$(grep -c '^start' "$upd/fakeapp.log")" -ge 2 ] &&
    grep -q 'WinExec - ' "$upd/X_DemoAgent.log" 2>/dev/null; then
    break
  fi
  sleep 0.5
done
echo "After $(($(date +%s) - started)) seconds: VersionOriginal=$(version) in demo.original;"
echo "the application's own record (starts and the close request it got):"
tr -d '\r' <"$upd/fakeapp.log" | sed 's/^/  /'
echo "What the new setup program was told:"
tr -d '\r' <"$upd/setup.rec" 2>/dev/null | sed 's/^/  /'
if [ -f "$upd/DemoUpdate.exe" ]; then echo "The downloaded setup file is still there."; else
  echo "The downloaded setup file has been deleted."; fi
echo
echo "The agent's log ($upd/X_DemoAgent.log):"
tr -d '\r' <"$upd/X_DemoAgent.log" 2>/dev/null | sed 's/^/  /'
echo
echo "The agent's trace lines of the update:"
sleep 0.5
tr -d '\r' <"$demo/trace.txt" | tail -n +"$((trace_before + 1))" |
  grep -E 'Fire|GetOkToPerformAU|PerformAutoUpdate|PerformShot|Wnd=|WinExec|TRUE|FALSE >|STUB START|signature' |
  sed 's/^/  /'
echo
echo "The signature check of the update:"
tr -d '\r' <"$upd/X_DemoAgent.log" 2>/dev/null | grep 'DemoUpdate.exe: signature' | sed 's/^/  /'
