#!/bin/sh
# make_run_test.sh SOURCE_DIR: what make run builds, from a copy of the source tree with no
# build folder, is the program and the demo maker, and no test. make -n lists make run's
# commands, its prerequisites' among them; the configure steps run as they are, the builds
# with make -t, which makes each file a build would make without compiling it, so the tree
# after them shows in a second what make run's build leaves there.
set -u
source=$1

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

tar -C "$source" --exclude=./.git --exclude=./build --exclude='./build-*' -cf - . | tar -C "$work/" -xf - || exit 1
# A make of its own, not a sub-make of the one that runs the tests; Makefiles to build with,
# whatever generator the environment asks for, since -t is make's.
unset MAKEFLAGS MFLAGS MAKELEVEL
CMAKE_GENERATOR="Unix Makefiles"
export CMAKE_GENERATOR
cd "$work" || exit 1
make -n run JOBS=2 CMAKE_FLAGS= > commands.txt || exit 1

# The files of the build folder beside its CMake bookkeeping, its objects and its libraries.
made() { find build -path '*/CMakeFiles' -prune -o -type f ! -name '*.a' -print | LC_ALL=C sort > "$1"; }

builds=0
while IFS= read -r command; do
  case $command in
  "cmake --build "*)
    [ "$builds" = 0 ] && made before.txt
    builds=$((builds + 1))
    command="$command -- -t"
    ;;
  "cmake "*) ;;
  *) continue ;;
  esac
  sh -c "$command" >> build.log 2>&1 || { cat build.log; exit 1; }
done < commands.txt
if [ "$builds" = 0 ]; then
  echo "make run builds nothing with cmake --build:"
  cat commands.txt
  exit 1
fi

made after.txt
built=$(LC_ALL=C comm -13 before.txt after.txt)
expected='build/kestrane
build/tools/kestrane-demo'
if [ "$built" != "$expected" ]; then
  echo "make run builds:
$built
expected:
$expected"
  exit 1
fi
