#!/usr/bin/env bash
# One of the run benches that take their job from a sample folder and its
# publication module (PRESSEL_AB_SAMPLE, PRESSEL_AB_PM: run_timeline.sh,
# step_profile.sh, step_ab.sh, step_waits.sh, step_syscalls.sh,
# bike_run_ab.sh, cpu_growth.sh) run over the generated publication of publish_run_bench.sh
# (the same generator and sizes) in place of the Bike sample, so that the
# timeline, profile, waits and system calls of that publication's run are
# one command each.
#   bash publisher/bench/generated_job_bench.sh BENCH [ARGUMENT...]
#   BENCH                  a bench of publisher/bench/ named as above, e.g. run_timeline.sh
#   ARGUMENT               its own arguments (the builds)
#   PRESSEL_BENCH_MODULES, PRESSEL_BENCH_CGM, PRESSEL_BENCH_LINES, PRESSEL_BENCH_PARAS
#                          the publication, as publish_run_bench.sh takes them
#   the bench's own settings (PRESSEL_TIMELINE_CORES, PRESSEL_STEP_RUNS, ...) as it takes them
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
bench=${1:-}
case "$bench" in
  run_timeline.sh | step_profile.sh | step_ab.sh | step_waits.sh | step_syscalls.sh | bike_run_ab.sh | cpu_growth.sh) ;;
  *)
    echo "usage: generated_job_bench.sh run_timeline.sh|step_profile.sh|step_ab.sh|step_waits.sh|step_syscalls.sh|bike_run_ab.sh|cpu_growth.sh [ARGUMENT...]" >&2
    exit 2
    ;;
esac
shift
folder=$(mktemp -d)
trap 'rm -rf "$folder"' EXIT
python3 "$root/publisher/tests/sample/make_job.py" "$folder/job" --modules "${PRESSEL_BENCH_MODULES:-200}" \
  --cgm "${PRESSEL_BENCH_CGM:-100}" --png 0 --lines "${PRESSEL_BENCH_LINES:-2000}" --paras "${PRESSEL_BENCH_PARAS:-40}"
pm=$(sed -n 's:.*<mainToc>\(.*\)</mainToc>.*:\1:p' "$folder/job/PubInfo.xml")
[ -n "$pm" ] || { echo "generated_job_bench.sh: the generated job names no publication module" >&2; exit 1; }
echo "generated publication: ${PRESSEL_BENCH_MODULES:-200} modules, ${PRESSEL_BENCH_CGM:-100} CGM figures; $pm"
# The bench makes its own job of these files (bench_job.sh).
PRESSEL_AB_SAMPLE=$folder/job/Input PRESSEL_AB_PM=$pm bash "$root/publisher/bench/$bench" "$@"
