#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, if any are missing.
# The game opens DejaVu Sans Condensed at run time, which only fonts-dejavu-extra carries.
set -euo pipefail
packages=(build-essential cmake ninja-build pkg-config clang clang-format clang-tidy libsdl2-dev fonts-dejavu-core
  fonts-dejavu-extra libpng-dev libjpeg62-turbo-dev libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool sox ffmpeg
  libxmp-dev openmpt123 njam-data
  libturbojpeg0-dev zlib1g-dev libdeflate-dev liblz4-dev
  libcairo2-dev libfreetype-dev librsvg2-dev fonts-league-spartan fonts-roboto-unhinted gettext
  desktop-file-utils appstream man-db groff-base scdoc x11-utils matchbox-window-manager strace
  sway grim wtype python3)
# `make fuzz` also needs clang and its libFuzzer runtime.
if [ "${1:-}" = "--fuzz" ]; then packages+=(clang libclang-rt-14-dev); fi
# `make web` and its tests also need emscripten (its optimizer runs on node with acorn),
# Chromium and npm (which brings playwright-core, tests/web/package.json).
# Node.js and npm may come from another packaging than Debian's: those are taken as they are.
if [ "${1:-}" = "--web" ]; then
  packages+=(emscripten node-acorn chromium python3)
  command -v node > /dev/null || packages+=(nodejs)
  command -v npm > /dev/null || packages+=(npm)
fi
# `make compare` also runs a Debian puzzle game beside ours for the window's memory, threads and CPU.
if [ "${1:-}" = "--compare" ]; then packages+=(five-or-more); fi
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q || true
$sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
