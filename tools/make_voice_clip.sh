#!/usr/bin/env bash
# Makes a one-bit voice file (.VOI) of a spoken text with the distribution's speech
# synthesiser. Usage: tools/make_voice_clip.sh "text to say" OUT.VOI
#
# espeak-ng (GPL-3.0-or-later) speaks the text and sox (GPL-2.0-or-later) filters and
# resamples it; the clip is their output, which their licences do not cover, so the bundled
# clip carries no licence of theirs. Neither is needed to build or run docplay.
set -euo pipefail
[ $# -eq 2 ] || { echo "usage: $0 \"text\" OUT.VOI" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
espeak-ng -v en -s 150 -w "$work/speech.wav" "$1"
# The voice rate is 1193182 / 72 Hz; speech is kept between 150 Hz and 3.5 kHz, levelled.
sox "$work/speech.wav" -t raw -e signed -b 16 -c 1 -r 16572 "$work/speech.raw" \
  highpass 150 lowpass 3500 norm -1
python3 "$here/one_bit_voice.py" < "$work/speech.raw" > "$2"
echo "$2: $(stat -c %s "$2") bytes"
