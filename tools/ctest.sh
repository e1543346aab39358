#!/usr/bin/env bash
# ctest with the arguments given, then why each test it skipped was skipped: CTest lists a
# skipped test by its name alone and keeps what the test said in its log, where a GoogleTest
# case's GTEST_SKIP() reason and a script's last words before its exit 77 stand.
# Exits with ctest's status.
set -uo pipefail

out=$(mktemp)
trap 'rm -f "$out"' EXIT
ctest "$@" | tee "$out"
status=${PIPESTATUS[0]}

project=$(sed -n 's/^Test project //p' "$out" | head -n 1)
log=$project/Testing/Temporary/LastTest.log
skipped=$(sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$out")
if [ -n "$skipped" ] && [ -r "$log" ]; then
  echo
  echo "Why they were skipped:"
  # Each test's section of the log: its name, then its output between "Output:" (and a rule)
  # and "<end of output>". A GoogleTest case gives its reason between its "Skipped" line and
  # "[  SKIPPED ]"; anything else, its whole output.
  printf '%s\n' "$skipped" | awk '
    NR == FNR { wanted[$0] = 1; next }
    { sub(/\r$/, "") }
    /^[0-9]+\/[0-9]+ Testing: / { name = $0; sub(/^[0-9]+\/[0-9]+ Testing: /, "", name); next }
    /^Output:$/ { inside = (name in wanted); said = ""; all = ""; reason = 0; rule = 1; next }
    inside && rule { rule = 0; next }
    inside && /^<end of output>$/ {
      why = said != "" ? said : all
      printf "  %s: %s\n", name, why == "" ? "(it said nothing)" : why
      inside = 0
      next
    }
    inside && /: Skipped$/ { reason = 1; next }
    inside && reason && /^\[  SKIPPED \]/ { reason = 0; next }
    inside && NF > 0 {
      if (reason) said = said == "" ? $0 : said "; " $0
      all = all == "" ? $0 : all "; " $0
    }
  ' - "$log"
fi
exit "$status"
