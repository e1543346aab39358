#!/bin/sh
# install_test.sh CMAKE BUILD_DIR SOURCE_DIR: an install into a fresh prefix holds the
# stripped program, the manual page and the players' guide as its README, and nothing else.
set -u
cmake=$1
build=$2
source=$3

prefix=$(mktemp -d)
trap 'rm -rf "$prefix"' EXIT

fail=0
problem() {
  echo "$*"
  fail=1
}

if ! out=$("$cmake" --install "$build" --prefix "$prefix" 2>&1); then
  printf '%s\n' "$out"
  exit 1
fi

expected='bin/kestrane
share/doc/kestrane/README.txt
share/man/man1/kestrane.1.gz'
installed=$(cd "$prefix" && find . ! -type d | sed 's|^\./||' | LC_ALL=C sort)
[ "$installed" = "$expected" ] || problem "installed:
$installed
expected:
$expected"

# The symbol table is what strip takes away: the build tree's program has it, or this
# check could not tell a stripped program from another.
has_symbols() { readelf -S --wide "$1" | grep -q '[.]symtab'; }
has_symbols "$build/kestrane" || problem "$build/kestrane has no symbol table: the strip check would prove nothing"
if [ -f "$prefix/bin/kestrane" ]; then
  has_symbols "$prefix/bin/kestrane" && problem "the installed program is not stripped"
  # Stripped, it still runs: the menu, up to the end of its input.
  (cd "$prefix" && ./bin/kestrane </dev/null >/dev/null 2>&1) || problem "the installed program does not run"
fi

if [ -f "$prefix/share/man/man1/kestrane.1.gz" ]; then
  gzip -dc "$prefix/share/man/man1/kestrane.1.gz" | cmp -s - "$source/kestrane.1" ||
    problem "the installed manual page is not kestrane.1"
fi
if [ -f "$prefix/share/doc/kestrane/README.txt" ]; then
  cmp -s "$prefix/share/doc/kestrane/README.txt" "$source/docs/PLAYING.md" ||
    problem "the installed README.txt is not the players' guide, docs/PLAYING.md"
fi
exit $fail
