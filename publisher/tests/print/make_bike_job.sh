#!/usr/bin/env bash
# A release job over a folder of the "Bike" sample for one of its
# publication modules: the sample's files in Input/, the PubInfo.xml naming
# the publication module and its model, with PDF and packages.
#   make_bike_job.sh SAMPLE_FOLDER PUBLICATION_MODULE_FILE JOB_FOLDER
set -euo pipefail
sample=$1
name=$2
job=$3
model=$(sed -n 's/.*<pmCode[^>]*modelIdentCode="\([^"]*\)".*/\1/p' "$sample/$name" | head -1)
mkdir -p "$job/Input"
cp "$sample"/* "$job/Input/"
cat >"$job/PubInfo.xml" <<XML
<?xml version="1.0" encoding="UTF-8"?>
<publish type="release" version="1.0.0.0">
  <pubFolder>Input</pubFolder>
  <TOCStructFlag>TOC</TOCStructFlag>
  <mainToc>$name</mainToc>
  <CreatePackages>yes</CreatePackages>
  <CreatePDF>yes</CreatePDF>
  <model modelic="$model" desc="Bike sample" respMail="docs@example.org" restricted="0"/>
</publish>
XML
echo "$model"
