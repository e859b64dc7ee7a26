#!/usr/bin/env bash
# How the three busiest tracks balance, measured with the composer's own analysis: the cabasa
# rendered alone against the whole mix rendered the same way (same synthesizer, same gain), over
# the stretch where it plays, and the share of energy per band of the baked files.
#   tools/music/balance.sh [TREE]      # TREE: another checkout to measure (default: this one)
# The composer comes from BUILD_DIR (default build/debug of this checkout).
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
tree="$(cd "${1:-$here}" && pwd)"
tool="${BUILD_DIR:-$here/build/debug}/pelloria-music"
[ -x "$tool" ] || { echo "balance: build pelloria-music first ($tool)" >&2; exit 1; }
font=/usr/share/sounds/sf2/FluidR3_GM.sf2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

render() {  # score, name, extra midi options...
  local score="$1" name="$2"; shift 2
  "$tool" midi "$score" "$work/$name.mid" "$@" >/dev/null
  fluidsynth -ni -q -T raw -O float -E little -r 44100 -F "$work/$name.raw" "$font" "$work/$name.mid" >/dev/null
}
level() { "$tool" bands "$1" --from "$2" --to "$3" | sed -n 's/.*rms \(-\{0,1\}[0-9.]*\) dBFS.*/\1/p'; }

for stretch in MomTheme:25:37 Boutique:32:46; do
  IFS=: read -r track from to <<<"$stretch"
  score="$tree/art/music/$track.txt"
  render "$score" "$track" && render "$score" "$track.cabasa" --drum cabasa
  mix="$(level "$work/$track.raw" "$from" "$to")"
  cabasa="$(level "$work/$track.cabasa.raw" "$from" "$to")"
  awk -v t="$track" -v f="$from" -v e="$to" -v m="$mix" -v c="$cabasa" \
    'BEGIN { printf "%s %s-%s s: cabasa alone %.1f dB under the mix (mix %.1f dBFS)\n", t, f, e, m - c, m }'
  "$tool" bands "$work/$track.cabasa.raw" --from "$from" --to "$to" --edges 2000 6000 | sed "s|$work/||"
done

for track in Main Boutique MomTheme; do
  ogg="$tree/assets/audio/bgm_$(printf '%s' "$track" | tr 'A-Z' 'a-z').ogg"
  oggdec -Q -o "$work/$track.wav" "$ogg"
  "$tool" bands "$work/$track.wav" --edges 150 500 2000 6000 | sed "s|$work/||"
done
