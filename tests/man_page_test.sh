#!/bin/sh
# The manual page.
#   man_page_test.sh render PAGE            it renders without a warning, with the sections
#                                           a reader looks for
#   man_page_test.sh options PAGE PROGRAM   its OPTIONS are the long options the program takes
#   man_page_test.sh copyright PAGE PROGRAM LICENSE
#                                           its COPYRIGHT begins with what --version says on its
#                                           second line, which names LICENSE's holder and year
# Exit 77 (skipped) where groff is not installed.
set -u
mode=$1
page=$2
program=${3:-}
license=${4:-}

# One locale that every Debian system has, so that man has nothing to say about it.
LC_ALL=C.UTF-8
export LC_ALL

if ! command -v groff >/dev/null 2>&1; then
  echo "groff is not installed (Debian: groff-base); the manual page is not checked"
  exit 77
fi

fail=0
problem() {
  echo "$*"
  fail=1
}

# The page as plain text, without bold or underlining.
text() { groff -man -Tascii -P-cbou "$page" 2>/dev/null; }

# The long options the program's help lists, one a line.
help_options() {
  "$program" --help | grep -o -- '--[a-z][a-z-]*' | sort -u
}

case $mode in
render)
  # Every warning groff has, and what man-db's own pipeline (preprocessors and all) says.
  out=$(groff -t -man -ww -z -Tutf8 "$page" 2>&1)
  [ -z "$out" ] || problem "groff warns about $page:
$out"
  if command -v man >/dev/null 2>&1; then
    out=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
    [ -z "$out" ] || problem "man warns about $page:
$out"
  else
    echo "man is not installed (Debian: man-db); only groff checked the page"
  fi
  rendered=$(text)
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS 'EXIT STATUS' FILES EXAMPLES COPYRIGHT; do
    printf '%s\n' "$rendered" | grep -qx "$section" || problem "$page has no section $section"
  done
  ;;
options)
  # The options an entry of the section is headed with (its tag, at the section's indent),
  # not those its text mentions in passing.
  documented=$(text | awk '/^OPTIONS$/ { on = 1; next } /^[A-Z]/ { on = 0 } on && /^       -/' |
    grep -o -- '--[a-z][a-z-]*' | sort -u)
  taken=$(help_options | sort -u)
  for option in $taken; do
    printf '%s\n' "$documented" | grep -qx -- "$option" || problem "$page does not document $option"
  done
  for option in $documented; do
    printf '%s\n' "$taken" | grep -qx -- "$option" || problem "$page documents $option, which the program does not take"
  done
  ;;
copyright)
  said=$("$program" --version | sed -n 2p)
  # The section as one line of words, unhyphenated.
  section=$(groff -man -Tascii -P-cbou -rHY=0 "$page" 2>/dev/null |
    awk '/^COPYRIGHT$/ { on = 1; next } /^[A-Z]/ { on = 0 } on' | tr -s ' \n' '  ' | sed 's/^ //')
  case $section in
  "$said"*) ;;
  *) problem "$page's COPYRIGHT begins '$(printf '%s' "$section" | cut -c1-80)', not with --version's '$said'" ;;
  esac
  notice=$(sed -n 's/^Copyright (c) //p' "$license")
  case $said in
  "Copyright (C) $notice; "*) ;;
  *) problem "--version says '$said', not the copyright of $license: '$notice'" ;;
  esac
  ;;
*)
  echo "usage: $0 render PAGE | options PAGE PROGRAM | copyright PAGE PROGRAM LICENSE" >&2
  exit 2
  ;;
esac
exit $fail
