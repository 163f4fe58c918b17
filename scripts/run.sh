#!/usr/bin/env bash
# Publishes a job with the default configuration (publisher/config): installs
# what publishing needs, builds the Release programs in build-release/,
# creates the publication database when it is missing and publishes the
# bundled sample publication, a job folder or a folder of S1000D files. The
# last lines name the PDF, the package, Log.xml and the count of messages by
# severity.
#   bash scripts/run.sh [--pm FILE] [FOLDER]
# FOLDER is a job folder (it holds PubInfo.xml; its Log.xml is written
# there) or a folder of S1000D files: then the job is made in the
# installation's jobs/ folder (scripts/make_job.py) of the folder's files and
# the publication module that --pm names, or the only one there.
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
#   ZERAN_RUN_KEEP    the versions whose packages the installation keeps per
#                     publication (default: 3; 0 keeps all)
# One run at a time per installation: a second run started meanwhile changes
# nothing there and ends with exit code 3, naming the run that holds it.
# The sample job is copied into the installation and published from there.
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
      -DCMAKE_BUILD_TYPE=Release -DCMAKE_UNITY_BUILD=ON -DCMAKE_UNITY_BUILD_BATCH_SIZE=16 \
      -DZERAN_PUBLISHING_ONLY=ON -DZERAN_BENCHMARKS=OFF >/dev/null
  fi
  (cd "$build" && ninja -j "${ZERAN_JOBS:-$(nproc)}" pressel-run pressel-sgml2xml)
}
# The package lists of what publishing builds and runs (scripts/packages/).
publishing_lists=(build cgm crypto database image pdf sgml system-services xml zip)
# The system's Python, which the package lists install: a wrapper found
# first in PATH (a version manager's) can take longer than the stand-in's
# whole start. It needs the standard library only.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
viewer=""
start_viewer() {
  "$python" -I -S scripts/viewer_standin.py --port-file "$port_file" --config "$run" --job "$job" \
    --requests "$run/viewer-requests.log" 9>&- &
  viewer=$!
}
# Keeps the packages of the newest KEEP versions of each publication in the
# installation's output (PubOut/<publication>/Packages/<name>_Full_<n>.zip and
# _Delta_<n>.zip); 0 keeps all.
prune_packages() {
  local keep=$1 folder prefix version
  [ "$keep" -gt 0 ] 2>/dev/null || return 0
  for folder in "$run"/PubOut/*/Packages; do
    [ -d "$folder" ] || continue
    # "<publication> <version>" of each package, the newest KEEP versions
    # of each publication left out.
    find "$folder" -maxdepth 1 -type f -regextype posix-extended -regex '.*_(Full|Delta)_[0-9]+\.zip' -printf '%f\n' |
      sed -E 's/^(.*)_(Full|Delta)_([0-9]+)\.zip$/\1 \3/' | sort -k1,1 -k2,2nr -u |
      while read -r prefix version; do
        if [ "$prefix" != "${last:-}" ]; then last=$prefix count=0; fi
        count=$((count + 1))
        [ "$count" -le "$keep" ] || rm -f "$folder/${prefix}_Full_$version.zip" "$folder/${prefix}_Delta_$version.zip"
      done
  done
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
usage="usage: bash scripts/run.sh [--pm FILE] [FOLDER]"
pm=""
given=""
while [ $# -gt 0 ]; do
  case $1 in
    --pm) [ $# -ge 2 ] || { echo "run.sh: --pm needs a file name; $usage" >&2; exit 2; }
          pm=$2; shift 2 ;;
    --pm=*) pm=${1#--pm=}; shift ;;
    -h|--help) echo "$usage"; exit 0 ;;
    -*) echo "run.sh: unknown option $1; $usage" >&2; exit 2 ;;
    *) [ -z "$given" ] || { echo "run.sh: one folder only; $usage" >&2; exit 2; }
       given=$1; shift ;;
  esac
done
if [ -n "$given" ]; then
  [ -d "$given" ] || { echo "run.sh: $given is no folder" >&2; exit 2; }
  given=$(cd "$given" && pwd)
  if [ -f "$given/PubInfo.xml" ]; then
    [ -z "$pm" ] || { echo "run.sh: --pm is for a folder of S1000D files; $given is a job (PubInfo.xml names its publication module)" >&2; exit 2; }
  elif [ -z "$(find "$given" -maxdepth 1 -type f -iname 'PMC-*.xml' -print -quit)" ] && [ -z "$pm" ]; then
    echo "run.sh: $given holds neither PubInfo.xml nor a publication module (PMC-*.xml)" >&2
    exit 2
  fi
elif [ -n "$pm" ]; then
  echo "run.sh: --pm needs the folder of S1000D files; $usage" >&2
  exit 2
fi
run=${ZERAN_RUN_FOLDER:-$build/run}
mkdir -p "$run"
run=$(cd "$run" && pwd)
# The installation is held before anything in it changes: the lock file's
# lock lives as long as this shell; its text names the holder.
exec 9<>"$run/run.lock"
if ! flock -n 9; then
  # The holder writes its name just after it took the lock.
  holder=""
  for _ in $(seq 100); do
    holder=$(cat "$run/run.lock" 2>/dev/null || true)
    [ -z "$holder" ] || break
    sleep 0.01
  done
  echo "run.sh: another run holds the installation $run (${holder:-process unknown}); try again when it has ended" >&2
  exit 3
fi
printf 'process %s, job %s\n' "$$" "${given:-the sample}" >"$run/run.lock"
if [ -z "${ZERAN_RUN_BUILT:-}" ]; then
  export CCACHE_DIR=${CCACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/ccache}
  export CCACHE_BASEDIR=$root CCACHE_NOHASHDIR=1
  { bash scripts/install-deps.sh "${publishing_lists[@]}" && build_programs; } 9>&- &
  builder=$!
fi
program=$build/bin/pressel-run
port_file=$run/viewer.port
# The configuration is the repository's each time; database and output stay.
stale=("$run/css" "$run/DTDs" "$port_file")
if [ -z "$given" ]; then
  job=$run/sample
  stale+=("$job")
elif [ -f "$given/PubInfo.xml" ]; then
  job=$given
else
  job=$run/jobs/$(basename "$given")
fi
rm -rf "${stale[@]}"
cp -r publisher/config/. "$run/"
if [ -z "$given" ]; then
  cp -r publisher/host/sample/release/job "$job"
elif [ "$job" != "$given" ]; then
  "$python" -I scripts/make_job.py "$given" "$job" ${pm:+--pm "$pm"} >/dev/null
  echo "Job: $job"
fi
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
prune_packages "${ZERAN_RUN_KEEP:-3}"
if [ -n "${ZERAN_RUN_TIME:-}" ]; then
  awk -v a="$started" -v b="${EPOCHREALTIME/,/.}" 'BEGIN { printf "%.3f\n", b - a }' >"$ZERAN_RUN_TIME"
fi
exit $status
