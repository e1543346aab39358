/*
 * Compares, sorts and checks file names by ASCII rules, whatever the locale, and builds the prefix
 * of temporary files. A temporary name is the target's behind a dot, then a mark and six letters
 * or digits, so is_plain_name refuses it and is_leftover_of can find it again.
 */
#include "files/file_names.h"

#include <algorithm>

namespace kestrane::files {

namespace {

constexpr std::string_view kTemporaryMark = ".kestrane-";
constexpr std::size_t kTemporaryLetters = 6;
constexpr std::string_view kNotInWindowsNames = ":<>\"|?*";
constexpr std::string_view kWindowsDevices[] = {
    "CON",  "PRN",  "AUX",  "NUL",  "COM1", "COM2", "COM3", "COM4", "COM5", "COM6", "COM7",   "COM8",
    "COM9", "LPT1", "LPT2", "LPT3", "LPT4", "LPT5", "LPT6", "LPT7", "LPT8", "LPT9", "CONIN$", "CONOUT$",
};

// Changes A to Z alone, so bytes outside ASCII have to match exactly.
char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
bool is_alnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

}  // namespace

bool same_name(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return lower(x) == lower(y); });
}

std::string dos_name(std::string_view name) {
  std::string dos(name);
  std::transform(dos.begin(), dos.end(), dos.begin(), upper);
  return dos;
}

bool is_plain_name(std::string_view name) {
  if (name.empty() || name[0] == '.' || name.back() == '.' || name.back() == ' ') return false;
  // Unsigned, because a byte from 0x80 up could otherwise be negative and count as a control
  // character.
  for (unsigned char c : name) {
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
    if (kNotInWindowsNames.find(static_cast<char>(c)) != std::string_view::npos) return false;
  }
  if (name.find("..") != std::string_view::npos) return false;
  // Windows opens its devices under these names in every directory, whatever follows the first dot.
  std::string_view stem = name.substr(0, name.find('.'));
  for (std::string_view device : kWindowsDevices)
    if (same_name(stem, device)) return false;
  return true;
}

void sort_names(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                             [](char x, char y) { return lower(x) < lower(y); });
    // Names that differ only in case fall back to byte order, FLEET before fleet, so the sorted
    // order does not depend on the input's.
    if (less || !same_name(a, b)) return less;
    return a < b;
  });
}

std::string temporary_prefix(std::string_view target) {
  return "." + std::string(target) + std::string(kTemporaryMark);
}

bool is_leftover_of(std::string_view name, std::string_view target) {
  std::string prefix = temporary_prefix(target);
  // For d.kvd the prefix has 16 characters, so only names of 22 go on; this also guarantees that
  // both parts cut out below exist.
  if (name.size() != prefix.size() + kTemporaryLetters) return false;
  if (!same_name(name.substr(0, prefix.size()), prefix)) return false;
  std::string_view letters = name.substr(prefix.size());
  return std::all_of(letters.begin(), letters.end(), is_alnum);
}

}  // namespace kestrane::files
