#!/usr/bin/env bash
# make compare: every comparison side by side in one run, printed as one table.
# Usage: run.sh BUILD_DIR
set -euo pipefail
build=$1
here=$(cd "$(dirname "$0")" && pwd)
compare=$build/bench/velbrin_compare
gen=$build/generated
[ -x "$compare" ] || { echo "compare: $compare was not built (are libturbojpeg0-dev, zlib1g-dev, liblz4-dev and libxmp-dev installed?)" >&2; exit 1; }

# Real pictures from a Debian data package, and the game's own sounds, music, art and text.
pictures=(/usr/share/games/njam/data/mainmenu.jpg /usr/share/games/njam/data/win2.jpg
  /usr/share/games/njam/data/hiscore.jpg /usr/share/games/njam/data/options.jpg)
files=("$gen"/sfx_4001.wav "$gen"/sfx_4005.wav "$gen"/velbrin-music.s3m "$gen"/art/plane-2000.bmp
  "$gen"/art/plane-2003.bmp "$gen"/art/mask-2200.bmp "$here"/../../README.md "$here"/../../platform/sdl/sdl_backend.cpp
  /usr/share/games/njam/data/mainmenu.jpg /usr/share/games/njam/data/stats.jpg)
# A real module from a Debian data package (about 285 s, played once through) and the game's own.
modules=(/usr/share/games/njam/data/ritam.s3m "$gen"/velbrin-music.s3m)
for f in "${pictures[@]}" "${files[@]}" "${modules[@]}"; do
  [ -r "$f" ] || { echo "compare: missing input $f (run make deps and make build)" >&2; exit 1; }
done

printf "| %-76s | %14s | %14s | %6s | %-28s |\n" "what" "Velbrin" "peer" "ratio" "goal"
printf "|%s|%s|%s|%s|%s|\n" "$(printf -- '-%.0s' {1..78})" "$(printf -- '-%.0s' {1..16})" "$(printf -- '-%.0s' {1..16})" \
  "$(printf -- '-%.0s' {1..8})" "$(printf -- '-%.0s' {1..30})"
status=0
# Our SSE2 path, when it is asked for, is set beside the peer's SSE2 code.
peer_simd=()
[ "${VELBRIN_JPEG_PATH:-}" = sse2 ] && peer_simd=(JSIMD_FORCESSE2=1)
env "${peer_simd[@]}" "$compare" jpeg "${pictures[@]}" || status=1
JSIMD_FORCENONE=1 "$compare" jpeg "${pictures[@]}" || status=1
"$compare" unpack "${files[@]}" || status=1
bash "$here/window_compare.sh" "$build/velbrin" 10 4 || status=1
"$compare" music "${modules[@]}" || status=1
echo "ratios: speed is ours over the peer's (higher is better); size and resources are ours over the peer's (lower is better)."
echo "  Rows marked information make no claim (those against a peer run other than at its best show no ratio); a row"
echo "  that misses its goal is marked MISSED, and then make compare ends non-zero. Timings are medians of 9 rounds, the"
echo "  contenders' order rotating from round to round"
echo "jpeg: the claim is against TurboJPEG with its SIMD at its fastest (its own RGB output, 5-6-5 packing for the pixel"
echo "  check left out of its time), on njam's photographs re-encoded at q75 and on a 4000 x 3000 mosaic of them at their"
echo "  own resolution. lj 565 is the libjpeg API writing 5-6-5 itself, the same pixels as ours through its plain-C 5-6-5"
echo "  stage, and the SIMD off rows (JSIMD_FORCENONE=1) are libjpeg-turbo without its SIMD: both are information."
echo "  VELBRIN_JPEG_PATH=sse2 sets our SSE2 path beside the peer's (JSIMD_FORCESSE2=1); our portable path makes no claim"
echo "unpack: zlib and libdeflate entropy-code (Huffman) what their matches leave and make smaller files than klpack's"
echo "  byte-only format (by the share the row says): a faster format beside a denser one. inflate and libdeflate read"
echo "  the same raw deflate stream, inflate on a stream made once and reset for each run. A JPEG file klpack stores as it"
echo "  is has no rows against them (its unpack is a copy). klpack's parse is optimal within its format (tests/tools/"
echo "  klpack_compressor_test.cpp checks it against an exhaustive search); lz4hc's format is another"
echo "window: each game started 4 times on one private Xvfb, in turn, the first to start alternating; the first start on"
echo "  the fresh display (which may fill caches the later ones find) is information, the rows are the median of the 3"
echo "  warm starts, and the CPU includes the X server's time during the span"
echo "music: libxmp's API with nearest interpolation, mono, 22050 Hz, the same span: ritam.s3m once through (libxmp's own"
echo "  pass, 130.6 s) and 120 s of the game's song at order 12. Checked first: the same rows in the same order, ritam's pass"
echo "  length within our tempo rule, both heard, loudness moving together. The samples differ by design: our tick is"
echo "  22050 / ((tempo x 2) / 5) whole frames (libxmp's 22050 x 2.5 / tempo), our C-4 is 8280 Hz with integer periods"
echo "  (2.8 cents low), and the gains, pans and libxmp's volume ramps are each player's own"
exit $status
