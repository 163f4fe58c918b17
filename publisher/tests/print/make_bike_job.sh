#!/usr/bin/env bash
# A release job over a folder of the "Bike" sample for one of its
# publication modules, made as the run command makes it of a folder of
# S1000D files (scripts/make_job.py): the sample's files in Input/, the
# PubInfo.xml naming the publication module and its model, with PDF and
# packages. Prints the model identification code.
#   make_bike_job.sh SAMPLE_FOLDER PUBLICATION_MODULE_FILE JOB_FOLDER
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
python3 "$here/../../../scripts/make_job.py" "$1" "$3" --pm "$2"
