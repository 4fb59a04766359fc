#!/usr/bin/env bash
# Validates the desktop file, builds the Debian package of a build folder into
# a temporary folder, checks that it holds what an installation needs, and
# runs lintian on it: any error (an "E:" line) fails; warnings are shown.
#
#   check-package.sh BUILD_FOLDER
set -euo pipefail

fail() {
  printf 'package: FAIL: %s\n' "$*" >&2
  exit 1
}

[ $# -eq 1 ] || fail "usage: $0 BUILD_FOLDER"
build=$(cd "$1" && pwd)
for tool in cpack lintian dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli; do
  # A missing tool is a broken test machine, not a reason to skip.
  command -v "$tool" >/dev/null 2>&1 || fail "missing tool $tool (scripts/install-deps installs it)"
done
[ -f "$build/CPackConfig.cmake" ] || fail "no CPackConfig.cmake in $build"

for entry in bingoqivcard.desktop bingoqivcard-practice.desktop; do
  desktop-file-validate "$(dirname "$0")/$entry" || fail "the desktop file $entry is not valid"
done

metainfo="$(dirname "$0")/io.github.bingoqivcard.BingoQivCard.metainfo.xml"
appstreamcli validate --no-net "$metainfo" || fail "the AppStream metainfo is not valid"

out=$(mktemp -d /tmp/bqdeb.XXXXXX)
trap 'rm -rf "$out"' EXIT
if ! timeout 240 cpack --config "$build/CPackConfig.cmake" -G DEB -B "$out" >"$out/cpack.log" 2>&1; then
  cat "$out/cpack.log" >&2
  fail "cpack did not build the package"
fi
debs=("$out"/*.deb)
if [ ${#debs[@]} -ne 1 ] || [ ! -f "${debs[0]}" ]; then
  fail "cpack made no single .deb: $(ls "$out")"
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"
dpkg-deb --field "$deb" Package Version Architecture Section Depends Recommends

contents=$(dpkg-deb --contents "$deb" | awk '{print $NF}')
for path in ./usr/games/bingoqivcard ./usr/games/bingoqiv-world ./usr/games/bingoqivcard-practice \
  ./usr/share/applications/bingoqivcard.desktop ./usr/share/applications/bingoqivcard-practice.desktop \
  ./usr/share/metainfo/io.github.bingoqivcard.BingoQivCard.metainfo.xml \
  ./usr/share/icons/hicolor/scalable/apps/bingoqivcard.svg \
  ./usr/share/icons/hicolor/48x48/apps/bingoqivcard.png \
  ./usr/share/man/man6/bingoqivcard.6.gz ./usr/share/man/man6/bingoqiv-world.6.gz \
  ./usr/share/man/man6/bingoqivcard-practice.6.gz \
  ./usr/share/doc/bingoqivcard/copyright ./usr/share/doc/bingoqivcard/changelog.gz; do
  grep -qxF -- "$path" <<<"$contents" || fail "the package lacks $path"
done

# The description reads as written: description.txt in dpkg's form (the
# summary on the field's line, then each line indented, a blank one as ".").
expected=$(awk 'NR == 1 { print " Description: " $0; next } NR == 2 { next }
                { print ($0 == "" ? "  ." : "  " $0) }' "$(dirname "$0")/description.txt")
shown=$(dpkg-deb -I "$deb" | awk '/^ Description:/ { on = 1 } on && /^ [A-Z][A-Za-z-]*:/ && !/^ Description:/ { on = 0 } on')
if [ "$shown" != "$expected" ]; then
  diff <(printf '%s\n' "$expected") <(printf '%s\n' "$shown") >&2 || true
  fail "the package's description is not the one written in description.txt"
fi

# The captions are fitted to these faces; the licence is stated.
grep -q 'fonts-liberation2' <<<"$(dpkg-deb --field "$deb" Depends)" || fail "the package does not depend on fonts-liberation2"
dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/bingoqivcard/copyright | grep -q '^License: Expat' ||
  fail "the copyright file does not state the MIT (Expat) licence"

# The "E:" lines decide; a failing exit status means lintian itself could not run.
report=$(timeout 240 lintian --allow-root --fail-on none --tag-display-limit 0 "$deb" 2>&1) ||
  fail "lintian did not run: $report"
echo "lintian:"
if [ -n "$report" ]; then printf '%s\n' "$report"; else echo "  (nothing to report)"; fi
if grep -q '^E: ' <<<"$report"; then
  fail "lintian reports errors"
fi
echo "package: PASS"
