#!/usr/bin/env bash
# The Debian package of a build tree: built with cpack, unpacked into a
# scratch root with dpkg-deb, its files listed and checked, the desktop
# entry and the metainfo validated, the MIME type built into a scratch
# database, and the unpacked programs run: they find their templates,
# documents and material library where the package put them.
#
#   deb_test.sh BUILD_DIR SCRATCH_DIR
# Exit 77 (skipped) when a tool the check needs is not installed.
set -euo pipefail

build=$1
scratch=$2
for tool in cpack dpkg-deb dpkg-shlibdeps desktop-file-validate appstreamcli update-mime-database; do
  command -v "$tool" >/dev/null || { echo "SKIPPED: $tool not installed"; exit 77; }
done

rm -rf "$scratch"
mkdir -p "$scratch"
started=$(date +%s)
(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) ||
  { cat "$scratch/cpack.log"; echo "FAIL: cpack"; exit 1; }
echo "cpack took $(( $(date +%s) - started )) s"
debs=("$scratch"/out/helivex_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "FAIL: no single .deb in $scratch/out"; exit 1; }
deb=${debs[0]}

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

[ "$(dpkg-deb -f "$deb" Package)" = helivex ] || fail "package name"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
depends_names=$(tr ',' '\n' <<<"$depends" | awk '{print $1}')
for library in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6; do
  grep -qxF "$library" <<<"$depends_names" || fail "Depends does not name $library"
done

root=$scratch/root
dpkg-deb -x "$deb" "$root"
(cd "$root" && find . -type f -o -type l | sed 's|^\.||' | sort) >"$scratch/files.txt"
expected=(
  /usr/bin/helivex
  /usr/bin/helivex-cli
  /usr/share/applications/com.helivex.Helivex.desktop
  /usr/share/metainfo/com.helivex.Helivex.metainfo.xml
  /usr/share/mime/packages/helivex-part.xml
  /usr/share/icons/hicolor/scalable/apps/helivex.svg
  /usr/share/doc/helivex/README.md
  /usr/share/doc/helivex/copyright
  /usr/share/helivex/manual50.pdf
  /usr/share/helivex/read.wri
  /usr/share/helivex/webas.html
  /usr/share/helivex/materials/astm.json
  /usr/share/helivex/materials/en_10270_1.json
  /usr/share/helivex/materials/en_10270_2.json
  /usr/share/helivex/materials/en_10270_3.json
)
for name in arx_comp arx_conl arx_extn arx_torn arx-comp arx-conl arx-extn arx-torn; do
  expected+=("/usr/share/helivex/$name.DXF")
done
for file in "${expected[@]}"; do
  grep -qxF "$file" "$scratch/files.txt" || fail "missing $file"
done
# Nothing beyond the list: no test program, benchmark or build file slipped in.
unexpected=$(printf '%s\n' "${expected[@]}" | sort | comm -13 - "$scratch/files.txt")
[ -z "$unexpected" ] || fail "files not asked for: $unexpected"

desktop=$root/usr/share/applications/com.helivex.Helivex.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate"
grep -qx 'Exec=helivex %f' "$desktop" || fail "the desktop entry does not start helivex with the file"
grep -qx 'MimeType=application/x-helivex-part;' "$desktop" || fail "the desktop entry names no part type"
appstreamcli validate --no-net --strict "$root/usr/share/metainfo/com.helivex.Helivex.metainfo.xml" ||
  fail "appstreamcli validate"

# The MIME type as the desktop's database will hold it.
update-mime-database "$root/usr/share/mime" >/dev/null
grep -q '^50:application/x-helivex-part:\*\.hvx$' "$root/usr/share/mime/globs2" ||
  fail "the MIME database has no *.hvx glob"

# The unpacked programs find what the package installed beside them.
grades=$("$root/usr/bin/helivex-cli" materials list | grep -c 'EN 10270-1' || true)
[ "$grades" -gt 0 ] || fail "the installed CLI finds no material library"
work=$scratch/work
QT_QPA_PLATFORM=offscreen "$root/usr/bin/helivex" --workdir "$work" --no-splash-wait \
  --quit-after-start 2>"$scratch/helivex.log" || fail "the installed program did not start"
for file in arx_comp.DXF arx-torn.DXF manual50.pdf read.wri webas.html lastpart.hvx; do
  [ -f "$work/$file" ] || fail "the installed program did not put $file in its working directory"
done

[ $failures -eq 0 ] || exit 1
echo "package checked: $(wc -l <"$scratch/files.txt") files"
