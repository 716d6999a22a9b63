#!/usr/bin/env bash
# Measures what a player waiting at the bundled course's first screen costs over 10 s, in the
# window (on a virtual X display with a window manager) and in the terminal (in tmux): the
# processor time and the wake-ups (context switches of all its threads), and the window's time
# from start to its first frame on the display.
# Usage: tools/measure_idle.sh [BUILD_DIR]   (default: the release build)
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$here/build/release}" && pwd)
seconds=10
ticks=$(getconf CLK_TCK)

# CPU ticks and context switches of every thread of pid.
cost() {
  local pid=$1 cpu=0 switches=0 t
  for t in /proc/"$pid"/task/*; do
    read -r -a stat <"$t/stat"
    cpu=$((cpu + stat[13] + stat[14]))
    switches=$((switches + $(awk '/ctxt_switches/ {s += $2} END {print s}' "$t/status")))
  done
  echo "$cpu $switches"
}

measure() {
  local pid=$1 label=$2 before after
  sleep 2  # past the start
  before=$(cost "$pid")
  sleep "$seconds"
  after=$(cost "$pid")
  read -r c0 s0 <<<"$before"
  read -r c1 s1 <<<"$after"
  echo "$label: $(((c1 - c0) * 1000 / ticks)) ms of processor time and $((s1 - s0)) wake-ups in ${seconds} s"
}

cd "$build/examples"

# The window.
Xvfb :91 -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
sleep 1
DISPLAY=:91 openbox --sm-disable >/dev/null 2>&1 &
wm=$!
sleep 1
start=$(date +%s%N)
DISPLAY=:91 SDL_AUDIODRIVER=dummy "$build/docplay" --window --scale 1 --mute tour &
player=$!
DISPLAY=:91 xdotool search --sync --onlyvisible --name "tour" >/dev/null
shown=$(date +%s%N)
echo "window: mapped with its first frame $(((shown - start) / 1000000)) ms after the start"
measure "$player" "window, waiting at the first screen"
kill "$player" "$wm" "$xvfb"
wait "$player" "$wm" "$xvfb" 2>/dev/null || true

# The terminal.
socket="measure-idle-$$"
tmux -L "$socket" -f /dev/null new-session -d -x 80 -y 25 "$build/docplay --mute tour"
sleep 1
player=$(pgrep -n -f "$build/docplay --mute tour")
measure "$player" "terminal, waiting at the first screen"
tmux -L "$socket" kill-server
