#!/usr/bin/env bash
# Writes the screenshots in docs/images from the bundled course, each the --png picture of a
# headless run with the keys given below, so the pictures show what the player really draws.
# Usage: tools/make_doc_screenshots.sh [BUILD_DIR]   (default: a release build, made if needed)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$("$here/scripts/build" release | tail -n 1)}" && pwd)
out="$here/docs/images"
mkdir -p "$out"
cd "$build/examples"

# name, keys, further options
shots=(
  "tour-start||"
  "tour-chapter-menu|Enter wait:100 Enter|"
  "tour-start-mono||--mono"
)
for shot in "${shots[@]}"; do
  IFS='|' read -r name keys options <<<"$shot"
  # The keys run out at some wait and the run stops there (status 75): that is the picture.
  # shellcheck disable=SC2086
  "$build/docplay" --headless --keys "$keys" $options --png "$out/$name.png" tour || true
  [ -s "$out/$name.png" ] || { echo "no picture for $name" >&2; exit 1; }
  echo "$out/$name.png"
done
