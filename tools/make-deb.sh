#!/usr/bin/env bash
# make deb: builds the Debian packages (velbrin and velbrin-tools) from a clean copy of the
# source tree in OUT (default build-deb), so that no build folder of the work tree goes into
# the source package and the work tree gets no debian/ build leftovers. The packages, the
# source package and the .changes land in OUT.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
out=${1:-build-deb}
mkdir -p "$out"
out=$(cd "$out" && pwd)
fail() { echo "make deb: $*" >&2; exit 1; }

version=$(sed -n 's/^project(velbrin VERSION \([0-9.]*\) .*/\1/p' "$here/CMakeLists.txt")
changelog=$(dpkg-parsechangelog -l "$here/debian/changelog" -S Version)
[ "$version" = "$changelog" ] || fail "debian/changelog is at $changelog, CMakeLists.txt at $version: add a changelog entry"

# The files of the source tree: what git tracks, and files not yet added that it does not ignore.
tree="$out/velbrin-$version"
rm -rf "$tree" "$out"/velbrin_"$version"* "$out"/velbrin-tools_"$version"* "$out"/velbrin-*dbgsym_"$version"*
mkdir -p "$tree"
if git -C "$here" rev-parse --is-inside-work-tree > /dev/null 2>&1; then
  (cd "$here" && git ls-files -z --cached --others --exclude-standard | while IFS= read -r -d '' f; do
    [ -e "$f" ] && printf '%s\0' "$f"
  done) | (cd "$here" && tar --null -T - -cf -) | (cd "$tree" && tar -xf -)
else
  (cd "$here" && tar --exclude='./build*' --exclude=./.git -cf - .) | (cd "$tree" && tar -xf -)
fi

# The package's build runs no test (the tests need GoogleTest and a display); the parallel
# jobs follow JOBS as the other builds do.
cd "$tree"
DEB_BUILD_OPTIONS="nocheck parallel=${JOBS:-$(nproc)} ${DEB_BUILD_OPTIONS:-}" \
  dpkg-buildpackage -us -uc --build=full > "$out/build.log" 2>&1 || { tail -40 "$out/build.log"; fail "dpkg-buildpackage failed (the log: $out/build.log)"; }
ls "$out"/velbrin_"$version"_*.deb "$out"/velbrin-tools_"$version"_*.deb
