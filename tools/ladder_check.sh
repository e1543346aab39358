#!/bin/sh
# Keeps the ladder of ARCHITECTURE.md: every #include "..." of the tree's C++ files names
# the including file's own folder or one that its rung may use, as the block marked
# "<!-- ladder -->" in ARCHITECTURE.md lists them. Test code (`*_test.cpp`, `*_testing.h`,
# `*_fixture.h`) may also use `testing/`. Folders the block does not list (tests/, fuzz/,
# bench/, tools/) stand beside the ladder and are not checked.
# Prints FILE:LINE: and what climbs or crosses, for each include that does; exits 1 then.
set -eu
cd "$(dirname "$0")/.."

git ls-files '*.cpp' '*.h' | awk '
  # The block: one line a folder, then what it may use ("-": nothing but itself).
  FILENAME == "ARCHITECTURE.md" {
    if ($0 ~ /<!-- ladder -->/) { marked = 1; next }
    if (marked && /^```/) { if (inside) { marked = 0; inside = 0 } else inside = 1; next }
    if (inside && NF > 0) {
      uses[$1] = ""
      for (i = 2; i <= NF; ++i) if ($i != "-") uses[$1] = uses[$1] " " $i
    }
    next
  }
  FILENAME == "-" { sources[++n] = $0; next }
  END {
    if (length(uses) == 0) { print "ARCHITECTURE.md: no <!-- ladder --> block"; exit 2 }
    bad = 0
    for (k = 1; k <= n; ++k) {
      file = sources[k]
      folder = substr(file, 1, index(file, "/"))
      if (folder == "" || !(folder in uses)) continue
      test_code = file ~ /(_test\.cpp|_testing\.h|_fixture\.h)$/
      line = 0
      while ((getline text < file) > 0) {
        ++line
        if (text !~ /^[ \t]*#[ \t]*include[ \t]*"/) continue
        split(text, quoted, "\"")
        header = quoted[2]
        if (index(header, folder) == 1 || (test_code && index(header, "testing/") == 1)) continue
        allowed = 0
        split(uses[folder], may, " ")
        for (m in may) {
          if ((may[m] ~ /\/$/ && index(header, may[m]) == 1) || header == may[m]) { allowed = 1; break }
        }
        if (!allowed) {
          printf "%s:%d: %s may not include \"%s\" (the ladder in ARCHITECTURE.md)\n", file, line, folder, header
          bad = 1
        }
      }
      close(file)
    }
    exit bad
  }
' ARCHITECTURE.md -
