#!/bin/sh
# windows_zip_test.sh ZIP SOURCE_DIR OBJDUMP: the Windows package holds, in one folder, the
# program (stripped, needing no DLL but the system's, with its manifest), the players' guide
# as README.txt, the licence and the manual page as text with CR LF line ends, and nothing else.
set -u
zip=$1
source=$2
objdump=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail=0
problem() {
  echo "$*"
  fail=1
}

(cd "$work" && unzip -q "$zip") || exit 1
folder=$(basename "$zip" .zip)
expected="$folder/LICENSE.txt
$folder/README.txt
$folder/kestrane.1.txt
$folder/kestrane.exe"
found=$(cd "$work" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$found" = "$expected" ] || problem "the zip holds:
$found
expected:
$expected"

exe=$work/$folder/kestrane.exe
dlls=$("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p' | tr 'A-Z' 'a-z' | LC_ALL=C sort -u | tr '\n' ' ')
[ "$dlls" = "kernel32.dll msvcrt.dll " ] || problem "kestrane.exe needs DLLs beyond the system's: $dlls"
"$objdump" -h "$exe" | grep -q '\.debug_' && problem "kestrane.exe is not stripped"
grep -q '<activeCodePage [^>]*>UTF-8</activeCodePage>' "$exe" || problem "kestrane.exe has no manifest that makes UTF-8 its code page"

# The players' guide and the licence are the repository's, with CR LF for every line end and no bare LF.
for text in docs/PLAYING.md:README.txt LICENSE:LICENSE.txt; do
  copy=$work/$folder/${text#*:}
  tr -d '\r' < "$copy" | cmp -s - "$source/${text%:*}" || problem "${text#*:} is not ${text%:*}"
  [ "$(tr -cd '\n' < "$copy" | wc -c)" = "$(tr -cd '\r' < "$copy" | wc -c)" ] || problem "${text#*:} has a bare LF"
done

# The manual page as plain text: its sections, and no backspace or escape of a terminal.
page=$work/$folder/kestrane.1.txt
for section in NAME SYNOPSIS DESCRIPTION OPTIONS; do
  grep -q "^$section" "$page" || problem "the manual page text has no $section"
done
grep -q "$(printf '[\b\033]')" "$page" && problem "the manual page text holds terminal controls"
[ "$(tr -cd '\n' < "$page" | wc -c)" = "$(tr -cd '\r' < "$page" | wc -c)" ] || problem "kestrane.1.txt has a bare LF"

exit $fail
