#!/usr/bin/env bash
# Installs Ximo into a scratch prefix and builds its Debian package, then checks what a desktop
# and a package manager expect: a Qt-free `ximo` that finds the installed window program, a
# valid desktop entry and metainfo, both icons, a manual page that renders and documents
# exactly the batch commands of `ximo --help`, and a package with the expected files and
# runtime dependencies.
# Usage: check_install.sh BUILD_DIR
set -euo pipefail
build=$1
id=org.ximo.ximo
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "check_install: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$tmp/usr" >/dev/null
root=$tmp/usr
[ -x "$root/bin/ximo" ] || fail "no bin/ximo"
gui=$root/libexec/ximo/ximo-gui
[ -x "$gui" ] || fail "no window program libexec/ximo/ximo-gui"
# `ximo` links no Qt and finds the installed window program for the commands that paint.
! objdump -p "$root/bin/ximo" | grep -q 'NEEDED.*Qt' || fail "bin/ximo links Qt"
"$root/bin/ximo" plot --help | grep -q '^Usage: ximo plot' || fail "the installed ximo does not hand plot over"
desktop-file-validate "$root/share/applications/$id.desktop"
grep -qx 'Categories=Education;Math;' "$root/share/applications/$id.desktop" || fail "desktop categories"
grep -qx 'Exec=ximo' "$root/share/applications/$id.desktop" || fail "desktop Exec"
appstreamcli validate --no-net --pedantic "$root/share/metainfo/$id.metainfo.xml" >"$tmp/appstream.txt" ||
  { cat "$tmp/appstream.txt" >&2; fail "metainfo does not validate"; }
[ -s "$root/share/icons/hicolor/scalable/apps/$id.svg" ] || fail "no SVG icon"
# A PNG's width and height stand as 32-bit big-endian numbers at bytes 16 to 23.
size=$(od -An -tu1 -j16 -N8 "$root/share/icons/hicolor/256x256/apps/$id.png" | tr -s ' ')
[ "$size" = " 0 0 1 0 0 0 1 0" ] || fail "the PNG icon is not 256 by 256 pixels:$size"

page=$root/share/man/man1/ximo.1.gz
MANWIDTH=100 man --warnings -l "$page" >"$tmp/man.txt" 2>"$tmp/man.err" || fail "man -l failed"
[ ! -s "$tmp/man.err" ] || { cat "$tmp/man.err" >&2; fail "the manual page has roff warnings"; }
grep -q '^NAME' "$tmp/man.txt" || fail "the manual page rendered no NAME section"
# The commands of --help and the commands of the page's COMMANDS section are the same.
"$root/bin/ximo" --help | sed -n 's/^  \([a-z]*\) .*/\1/p' | sort >"$tmp/help-commands"
zcat "$page" | sed -n '/^\.SH COMMANDS/,/^\.SH /{/^\.TP/{n;s/^\\fB\([a-z]*\)\\fR.*/\1/p}}' | sort >"$tmp/man-commands"
[ -s "$tmp/help-commands" ] || fail "ximo --help lists no command"
diff "$tmp/help-commands" "$tmp/man-commands" >&2 || fail "ximo.1 and ximo --help name different commands"

cpack --config "$build/CPackConfig.cmake" -B "$tmp/pkg" >"$tmp/cpack.txt" 2>&1 || { cat "$tmp/cpack.txt" >&2; fail "cpack"; }
deb=$(ls "$tmp"/pkg/ximo_*.deb)
dpkg-deb -c "$deb" | awk '{print $6}' | grep -v '/$' | sort >"$tmp/files"
printf '%s\n' ./usr/bin/ximo ./usr/libexec/ximo/ximo-gui "./usr/share/applications/$id.desktop" "./usr/share/metainfo/$id.metainfo.xml" \
  "./usr/share/icons/hicolor/scalable/apps/$id.svg" "./usr/share/icons/hicolor/256x256/apps/$id.png" \
  ./usr/share/man/man1/ximo.1.gz | sort >"$tmp/expected"
diff "$tmp/expected" "$tmp/files" >&2 || fail "the package holds other files than expected"
depends=$(dpkg-deb -f "$deb" Depends)
# Every shared library the two programs link is named through its package (Qt 6 Widgets and
# Gui, PrintSupport once printing links it, Svg for the vector pictures, Multimedia for the sound of
# the audio trace, libcsv, GSL for the
# reference integrals, toml++ for the lessons, zlib for the PNG encoder, the C++ runtime).
for lib in $(objdump -p "$root/bin/ximo" "$gui" | awk '/NEEDED/ {print $2}' | sort -u); do
  case $lib in
    libQt6Widgets.so.6) pkg=libqt6widgets6 ;;
    libQt6PrintSupport.so.6) pkg=libqt6printsupport6 ;;
    libQt6Svg.so.6) pkg=libqt6svg6 ;;
    libQt6Multimedia.so.6) pkg=libqt6multimedia6 ;;
    libQt6Gui.so.6) pkg=libqt6gui6 ;;
    libQt6Core.so.6) pkg=libqt6core6 ;;
    libcsv.so.3) pkg=libcsv3 ;;
    libgsl.so.27) pkg=libgsl27 ;;
    libtomlplusplus.so.3) pkg=libtomlplusplus3 ;;
    libz.so.1) pkg=zlib1g ;;
    libstdc++.so.6) pkg=libstdc++6 ;;
    libgcc_s.so.1) pkg=libgcc-s1 ;;
    libc.so.6 | libm.so.6 | ld-linux-x86-64.so.2) pkg=libc6 ;;
    *) fail "the program links $lib, which this check does not know" ;;
  esac
  [[ ", $depends," == *", $pkg "* || ", $depends," == *", $pkg,"* ]] || fail "Depends lacks $pkg ($lib): $depends"
done
for pkg in libqt6widgets6 libqt6gui6 libcsv3; do
  [[ $depends == *"$pkg"* ]] || fail "Depends lacks $pkg: $depends"
done
# The Calc command starts a calculator the package recommends.
recommends=$(dpkg-deb -f "$deb" Recommends)
[[ $recommends == *gnome-calculator* && $recommends == *x11-apps* ]] || fail "Recommends names no calculator: $recommends"
echo "check_install: installed files, manual page and package are as expected"
