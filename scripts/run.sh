#!/usr/bin/env bash
# Publishes a job with the default configuration (publisher/config): installs
# what the project needs, builds the Release programs in build-release/,
# creates the publication database when it is missing and publishes the
# bundled sample publication or the job folder given. The last lines name
# the PDF, the package, Log.xml and the count of messages by severity.
#   bash scripts/run.sh [JOB_FOLDER]
#   ZERAN_JOBS        build jobs (default: all cores)
#   ZERAN_RUN_LANG    language of the run's messages, de or en (default: en)
#   ZERAN_RUN_BUILT   a build folder whose programs are used as they are:
#                     nothing is installed or built (the test does this)
#   ZERAN_RUN_FOLDER  the installation the run works in: the configuration,
#                     the database and the output (default: build-release/run)
#   ZERAN_RUN_CORES   the cores the run uses (default: publish.xml's UsedCores,
#                     else every processor the process may use)
#   ZERAN_RUN_TIME    a file that gets the publishing program's own wall time
#                     in seconds (without the set-up above it)
# The sample job is copied into the installation and published from there; a
# job folder given is published where it is (its Log.xml is written there).
# The viewer web application is played by scripts/viewer_standin.py on a
# free loopback port for the time of the run; the paths it was asked for are
# added to viewer-requests.log in the installation.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
# The installation check and the build (when there is one to check) run
# while the configuration is copied and the viewer stand-in starts; a second
# run of an unchanged tree spends most of its set-up in the build's check
# that nothing changed.
build_programs() {
  # Configured once; the build configures again by itself when a CMake file
  # or a folder of sources changed.
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S . -B "$build" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 >/dev/null
  fi
  (cd "$build" && ninja -j "${ZERAN_JOBS:-$(nproc)}" pressel-run pressel-sgml2xml)
}
# The system's Python, which the package lists install: a wrapper found
# first in PATH (a version manager's) can take longer than the stand-in's
# whole start. It needs the standard library only.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
viewer=""
start_viewer() {
  "$python" -I -S scripts/viewer_standin.py --port-file "$port_file" --config "$run" --job "$job" \
    --requests "$run/viewer-requests.log" &
  viewer=$!
}
builder=""
finish() {
  [ -z "$viewer" ] || kill "$viewer" 2>/dev/null || true
  [ -z "$builder" ] || wait "$builder" 2>/dev/null || true
}
trap finish EXIT

if [ -n "${ZERAN_RUN_BUILT:-}" ]; then
  build=$(cd "$ZERAN_RUN_BUILT" && pwd)
else
  build=$root/build-release
fi
if [ $# -gt 0 ]; then
  job=$(cd "$1" && pwd)
  [ -f "$job/PubInfo.xml" ] || { echo "run.sh: $job holds no PubInfo.xml" >&2; exit 2; }
fi
if [ -z "${ZERAN_RUN_BUILT:-}" ]; then
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
  { bash scripts/install-deps.sh && build_programs; } &
  builder=$!
fi
run=${ZERAN_RUN_FOLDER:-$build/run}
mkdir -p "$run"
run=$(cd "$run" && pwd)
program=$build/bin/pressel-run
port_file=$run/viewer.port
# The configuration is the repository's each time; database and output stay.
stale=("$run/css" "$run/DTDs" "$port_file")
if [ $# -eq 0 ]; then
  job=$run/sample
  stale+=("$job")
fi
rm -rf "${stale[@]}"
cp -r publisher/config/. "$run/"
[ $# -gt 0 ] || cp -r publisher/host/sample/release/job "$job"
# The stand-in notes the job's model in the database: it starts now when the
# database is there, else once the built program has made it.
[ -f "$run/PubDB.sqlite" ] && start_viewer
if [ -n "$builder" ]; then
  wait "$builder"
  builder=""
fi
if [ -z "$viewer" ]; then
  "$program" --config "$run" --create-database
  start_viewer
fi
for _ in $(seq 2000); do
  [ -s "$port_file" ] && break
  kill -0 "$viewer" 2>/dev/null || { echo "run.sh: the viewer stand-in did not start" >&2; exit 1; }
  sleep 0.005
done
[ -s "$port_file" ] || { echo "run.sh: the viewer stand-in did not start" >&2; exit 1; }
read -r port <"$port_file" || true
settings=(-e "s|<WebServer>[^<]*</WebServer>|<WebServer>127.0.0.1</WebServer>|"
          -e "s|<WebPort>[^<]*</WebPort>|<WebPort>$port</WebPort>|")
if [ -n "${ZERAN_RUN_CORES:-}" ]; then
  if grep -q '<UsedCores>' "$run/publish.xml"; then
    settings+=(-e "s|<UsedCores>[^<]*</UsedCores>|<UsedCores>$ZERAN_RUN_CORES</UsedCores>|")
  else
    settings+=(-e "s|<Config>|<Config><UsedCores>$ZERAN_RUN_CORES</UsedCores>|")
  fi
fi
sed -i "${settings[@]}" "$run/publish.xml"

status=0
# The clock with a point for the decimals, whatever the locale.
started=${EPOCHREALTIME/,/.}
"$program" --lang "${ZERAN_RUN_LANG:-en}" --config "$run" "$job" || status=$?
if [ -n "${ZERAN_RUN_TIME:-}" ]; then
  awk -v a="$started" -v b="${EPOCHREALTIME/,/.}" 'BEGIN { printf "%.3f\n", b - a }' >"$ZERAN_RUN_TIME"
fi
exit $status
