#!/usr/bin/env bash
# Installs the Debian packages the project needs: the union of the lists in
# scripts/packages/*.txt (one package a line, "#" starts a comment), or of
# the lists named as arguments (by their name without ".txt").
#   install-deps.sh [LIST ...]
# Idempotent and quiet; installs nothing when everything is present.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# A stamp of the lists last found installed: nothing to ask while neither the
# lists nor the installed packages changed since. The lists are read and
# compared by the shell itself, so that the common case starts no program.
files=()
if [ $# -eq 0 ]; then
  files=("$here"/packages/*.txt)
else
  for name in "$@"; do
    [ -f "$here/packages/$name.txt" ] || { echo "install-deps.sh: no package list $name" >&2; exit 2; }
    files+=("$here/packages/$name.txt")
  done
fi
selection=""
[ $# -eq 0 ] || selection=$(printf -- '-%s' "$@")
stamp=${XDG_CACHE_HOME:-$HOME/.cache}/zeran/package-lists$selection.stamp
lists=""
for list in "${files[@]}"; do
  IFS= read -r -d '' text <"$list" || true
  lists+="$text"$'\n'
done
if [ -f "$stamp" ] && [ "$stamp" -nt /var/lib/dpkg/status ]; then
  IFS= read -r -d '' stamped <"$stamp" || true
  [ "$stamped" != "$lists" ] || exit 0
fi
mapfile -t wanted < <(cat "${files[@]}" | sed 's/#.*//' | tr -s ' \t' '\n' | grep -v '^$' | sort -u)
# One query for all of them: the packages installed, by name.
mapfile -t installed < <(dpkg-query -W -f='${Package} ${Status}\n' "${wanted[@]}" 2>/dev/null |
  awk '$2 == "install" && $3 == "ok" && $4 == "installed" { print $1 }' | sort -u)
mapfile -t missing < <(comm -23 <(printf '%s\n' "${wanted[@]}") <(printf '%s\n' "${installed[@]}"))
if [ ${#missing[@]} -eq 0 ]; then
  mkdir -p "$(dirname "$stamp")" && printf '%s' "$lists" >"$stamp" || true
  exit 0
fi
echo "installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
