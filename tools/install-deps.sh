#!/usr/bin/env bash
# Installs the Debian packages a command needs, if any are missing. Each list belongs to one
# use, so that each command installs only its own:
#   --build    what the build needs (make install, make deb's build)
#   --play     what the game opens at run time (make play)
#   --test     what the tests run besides the build (make test)
#   --deb      what makes and checks the Debian package (make deb)
#   --compare  the peer libraries and programs of make compare
#   --fuzz     clang's libFuzzer (make fuzz)
#   --web      emscripten, Chromium and npm (make web, its tests and benchmark)
# Several may be given; with none, everything make test runs: build, play, test and deb.
set -euo pipefail

# The build: the compiler, the libraries the program links, and what makes its resources
# (artgen draws the art with Cairo and librsvg in League Spartan, Roboto Black for the letters
# League Spartan lacks, and DejaVu Sans Condensed; gettext makes the template and translates the
# desktop files, whose metainfo rules come with appstream; scdoc formats the manual pages).
build=(build-essential cmake ninja-build pkg-config libsdl2-dev libpng-dev libfreetype-dev libfontconfig-dev
  libcairo2-dev librsvg2-dev fonts-league-spartan fonts-roboto-unhinted fonts-dejavu-core fonts-dejavu-extra
  gettext appstream scdoc)
# At run time the game opens DejaVu Sans Condensed, which only fonts-dejavu-extra carries.
play=(fonts-dejavu-core fonts-dejavu-extra)
# The tests: GoogleTest and Google Benchmark, Python for the scripted player, clang for the second build with clang-format's
# and clang-tidy's checks, the JPEG library the decoder is checked against, the module player
# and sounds compared with, the window tests' X server, window manager and tools, the Wayland
# test's compositor, screenshots and typing, the installed tree's checkers, and the peer
# libraries the comparison program is built with (make compare runs it).
test=(clang clang-format clang-tidy libgtest-dev libgmock-dev libbenchmark-dev libjpeg62-turbo-dev libxmp-dev
  njam-data ffmpeg xvfb xauth xdotool x11-utils matchbox-window-manager strace sway grim wtype desktop-file-utils
  appstream man-db groff-base fontconfig libturbojpeg0-dev zlib1g-dev libdeflate-dev liblz4-dev python3)
# The package: its build and lintian's check of it.
deb=(debhelper dpkg-dev fakeroot lintian)
# make compare: the peer libraries, their players and a Debian puzzle game beside ours.
compare=(libturbojpeg0-dev libjpeg62-turbo-dev zlib1g-dev libdeflate-dev liblz4-dev libxmp-dev njam-data openmpt123
  sox ffmpeg xvfb x11-utils libbenchmark-dev five-or-more)
fuzz=(clang libclang-rt-14-dev)
# make web and its tests: emscripten (its optimizer runs on node with acorn), Chromium, and npm
# (which brings playwright-core, tests/web/package.json). Node.js and npm may come from another
# packaging than Debian's: those are taken as they are.
web=(emscripten node-acorn chromium python3)

packages=()
[ $# -eq 0 ] && set -- --build --play --test --deb
for use in "$@"; do
  case "$use" in
    --build) packages+=("${build[@]}") ;;
    --play) packages+=("${play[@]}") ;;
    --test) packages+=("${test[@]}") ;;
    --deb) packages+=("${deb[@]}") ;;
    --compare) packages+=("${compare[@]}") ;;
    --fuzz) packages+=("${fuzz[@]}") ;;
    --web)
      packages+=("${web[@]}")
      command -v node > /dev/null || packages+=(nodejs)
      command -v npm > /dev/null || packages+=(npm)
      ;;
    *)
      echo "install-deps.sh: unknown list $use (--build, --play, --test, --deb, --compare, --fuzz or --web)" >&2
      exit 2
      ;;
  esac
done
missing=()
for p in $(printf '%s\n' "${packages[@]}" | sort -u); do
  dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q || true
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
