#!/usr/bin/env bash
# Validates the menu entry, the AppStream metainfo and the MIME types with the desktop's own
# tools; exits 77 (skipped) when none of them is installed.
# usage: check-desktop-files.sh DESKTOP_FILE METAINFO_FILE MIME_XML CLAIM_FILE FORMAT_FILE
set -euo pipefail
desktop=$1 metainfo=$2 mime=$3 claim=$4 format=$5
ran=0

if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$desktop"
  ran=1
else
  echo "desktop-file-validate is missing (package desktop-file-utils): skipped"
fi

if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$metainfo"
  ran=1
else
  echo "appstreamcli is missing (package appstream): skipped"
fi

# The claim and layout files must be recognised by name and by content; ".ent" is also the
# extension of XML entities, which must stay XML.
if command -v update-mime-database >/dev/null && command -v gio >/dev/null; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
  mkdir -p "$work/mime/packages"
  cp "$mime" "$work/mime/packages/kesora.xml"
  update-mime-database "$work/mime" 2>/dev/null
  cp "$claim" "$work/claim.ent"; cp "$claim" "$work/claim-without-extension"
  cp "$format" "$work/layout.fmt"; cp "$format" "$work/layout-without-extension"
  printf '<!ENTITY copy "&#169;">\n' > "$work/entity.ent"
  expect() {
    local type
    type=$(XDG_DATA_HOME=$work XDG_DATA_DIRS="$work:/usr/share" gio info -a standard::content-type "$work/$1" \
           | sed -n 's/.*content-type: //p')
    [ "$type" = "$2" ] || { echo "FAIL: $1 is $type, expected $2" >&2; exit 1; }
  }
  expect claim.ent application/x-kesora-claim
  expect claim-without-extension application/x-kesora-claim
  expect layout.fmt application/x-kesora-format
  expect layout-without-extension application/x-kesora-format
  expect entity.ent application/xml-external-parsed-entity
  ran=1
else
  echo "update-mime-database or gio is missing: MIME types not checked"
fi

[ "$ran" = 1 ] || exit 77
echo "desktop files: ok"
