#!/usr/bin/env bash
# Installs the current build into a temporary prefix, moves that tree elsewhere (the programs
# find their data relative to themselves) and checks the layout and that the installed
# kesora-cli reads the station database and "Default.fmt" of that tree.
# usage: check-install.sh CMAKE BUILD_DIR SOURCE_DIR
set -euo pipefail
cmake=$1 build=$2 source=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$cmake" --install "$build" --prefix "$work/staged" >/dev/null
mv "$work/staged" "$work/prefix"
prefix=$work/prefix
gui=no
grep -q '^KESORA_BUILD_GUI:BOOL=ON' "$build/CMakeCache.txt" && gui=yes

expected=(bin/kesora-cli share/kesora/KesoraStn.db share/kesora/Default.fmt
          share/applications/kesora.desktop share/icons/hicolor/scalable/apps/kesora.svg
          share/metainfo/example.halvex.Kesora.metainfo.xml share/mime/packages/kesora.xml)
[ "$gui" = yes ] && expected+=(bin/kesora)
for f in "${expected[@]}"; do
  [ -f "$prefix/$f" ] || fail "$f is not installed"
done
for program in "$prefix"/bin/*; do
  [ -x "$program" ] || fail "$program is not executable"
  if ldd "$program" | grep -q 'not found'; then
    ldd "$program" >&2
    fail "$program misses a library once installed"
  fi
done

# A private account: no stored settings may point the programs elsewhere.
export HOME=$work/home XDG_CONFIG_HOME=$work/home/.config XDG_DATA_HOME=$work/home/.local/share
mkdir -p "$HOME"
export QT_QPA_PLATFORM=offscreen
cli=$prefix/bin/kesora-cli

version=$("$cli" db-version) || fail "the installed kesora-cli cannot open the shipped station database"
[[ $version =~ ^[0-9]+\([0-9]{8}\)$ ]] || fail "unexpected station database version '$version'"
"$cli" format show "$prefix/share/kesora/Default.fmt" >/dev/null || fail "the installed Default.fmt does not read"

# Swap in a database of another version: the program must report it, so it reads this tree's
# copy and not the one in the build folder.
stations=$source/data/stations
rm "$prefix/share/kesora/KesoraStn.db"
"$cli" stationdb build --out "$prefix/share/kesora/KesoraStn.db" \
  --stations "$stations/sample-stations.csv" --bus "$stations/sample-bus.csv" \
  --coordinates "$stations/sample-coordinates.csv" --version 77 --date 20300101 >/dev/null
version=$("$cli" db-version)
[ "$version" = "77(20300101)" ] || fail "kesora-cli read '$version', not the installed station database"

# The same for the print format: a marked title must reach the printed page.
if [ "$gui" = yes ] && command -v pdftotext >/dev/null; then
  sed 's/"交通費精算書"/"INSTALLED FORM MARK"/' "$source/share/print/Default.fmt.json" > "$work/marked.json"
  grep -q 'INSTALLED FORM MARK' "$work/marked.json" || fail "the default form has no title to mark"
  "$cli" format write "$work/marked.json" "$prefix/share/kesora/Default.fmt" >/dev/null
  "$cli" print "$source/tests/fuzz/corpus/entry_file/v3.ent" --pdf "$work/claim.pdf" >/dev/null
  pdftotext "$work/claim.pdf" - | grep -q 'INSTALLED FORM MARK' \
    || fail "kesora-cli print did not use the installed Default.fmt"
fi
echo "installed layout in a moved prefix: ok"
