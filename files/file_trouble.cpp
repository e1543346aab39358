/*
 * Puts together the sentences a player reads when a file cannot be used; cannot() builds on the
 * line from cannot_line().
 */
#include "files/file_trouble.h"

namespace kestrane::files {

std::string too_short(std::uint64_t size) { return "it is too short (" + std::to_string(size) + " bytes)"; }

std::string nothing_changed(std::string_view plain) { return std::string(plain) + "\n" + std::string(kNothingChanged); }

std::string cannot_line(Use use, std::string_view name, std::string_view why) {
  // Serves kRead, and any value outside the enumeration.
  const char* what = "cannot be opened";
  switch (use) {
    case Use::kRead: break;
    case Use::kChange: what = "cannot be opened for changes"; break;
    case Use::kReplace: what = "cannot be replaced"; break;
    case Use::kSave: what = "cannot be saved"; break;
  }
  // The full stop is added here, so `why` comes without one.
  return std::string(name) + " " + what + ": " + std::string(why) + ".";
}

std::string cannot(Use use, std::string_view name, std::string_view why) {
  std::string text = cannot_line(use, name, why);
  // Compares the text itself, so a reason worded even slightly differently gets no hint.
  if (why == kNoSuchFile) text += "\n" + std::string(kStartInGameDirectory);
  return text;
}

}  // namespace kestrane::files
