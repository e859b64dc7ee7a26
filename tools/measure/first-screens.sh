#!/usr/bin/env bash
# Screenshots of the title and the main screen as a new player first sees them, at four window
# shapes and in both languages, and how much the main screen's figure moves in 0.7 s.
#   tools/measure/first-screens.sh [TREE]   # TREE: another built checkout (default: this one)
# Pictures go to build/look/<tree name>/ of this checkout; nothing is written into a tree.
set -euo pipefail
here="$(cd "$(dirname "$0")/../.." && pwd)"
tree="$(cd "${1:-$here}" && pwd)"
game="$tree/build/debug/pelloria"
[ -x "$game" ] || { echo "first-screens: build $tree first ($game)" >&2; exit 1; }
out="$here/build/look/$(basename "$tree")"
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

prompt_en="Touch the screen to start"
prompt_ko="$(python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["StartScene/GameStart"])' "$tree/assets/locale/ko/app.json")"
for lang in en ko; do
  prompt="prompt_$lang"
  for size in 1920x1080 1280x720 1080x1920 2400x1080; do
    cat >"$work/run.script" <<SCRIPT
until StartScene/startText text "${!prompt}" 20
frames 5
screenshot $out/start_${size}_$lang.png
tap StartScene/touchArea
until MainScene/mainCanvas visible 10
frames 10
screenshot $out/main_${size}_$lang.png
quit
SCRIPT
    rm -rf "$work/data"
    "$game" --headless --data-dir "$work/data" --seed 7 --size "$size" --lang "$lang" --script "$work/run.script" 2>/dev/null
  done
done
rm -rf "$work/data"
# The figure over time; an older game without "expect changed" only leaves the two pictures.
cat >"$work/live.script" <<SCRIPT
until MainScene/mainCanvas visible 20
frames 10
screenshot $out/figure_a.png
wait 0.7
screenshot $out/figure_b.png
expect changed $out/figure_a.png $out/figure_b.png 0
quit
SCRIPT
"$game" --headless --data-dir "$work/data" --seed 7 --size 1920x1080 --scene MainScene --script "$work/live.script" 2>&1 |
  grep -o '[0-9.]* % of the pixels changed.*' || echo "figure: compare $out/figure_a.png and figure_b.png"
echo "pictures in $out"
