#pragma once

#include <string>
#include <string_view>
#include <vector>

// The rules for the names of game files, whatever system holds them: DOS took names
// whatever the case of their letters, and Kestrane does the same.

namespace kestrane::files {

/// True for two names that DOS takes as one: equal but for the case of letters.
bool same_name(std::string_view a, std::string_view b);

/// `name` as DOS spells it: its letters in upper case.
std::string dos_name(std::string_view name);

/// True for a name that can only mean an ordinary file of the current directory, on
/// every system a game directory is copied to: not empty, no path separator, no leading
/// dot (so neither "." nor ".."), no control character; and none of what Windows takes
/// for something else: a stream (":"), a wildcard or a redirection (< > " | ? *), a
/// trailing dot or space that it drops, or a device (CON, NUL, COM1, ... with any extension).
bool is_plain_name(std::string_view name);

/// Sorts names as a listing shows them: case-blind, and names that differ only in
/// case in byte order, so the order is the same on every run.
void sort_names(std::vector<std::string>& names);

/// The start of the hidden name a copy to `target` is written under before it takes
/// the target's place; six letters or digits follow it.
std::string temporary_prefix(std::string_view target);

/// True for the hidden file of a copy to `target` that never finished (the run was
/// killed): `temporary_prefix(target)` in any case, then six letters or digits.
bool is_leftover_of(std::string_view name, std::string_view target);

}  // namespace kestrane::files
