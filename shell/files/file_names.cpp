/*
 * Compares, orders and checks file names as bytes, without looking anything up on disk. Case is
 * folded by hand for A to Z only, so the locale plays no part and bytes above 0x7F must match
 * exactly.
 */
#include "shell/files/file_names.h"

#include <algorithm>

namespace kestrane::files {

namespace {

constexpr std::string_view kTemporaryMark = ".kestrane-";
constexpr std::size_t kTemporaryLetters = 6;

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
  if (name.empty() || name[0] == '.') return false;
  // Read as unsigned, a UTF-8 byte such as 0xC3 stays above 0x20; as a signed char it would be
  // negative and refused as a control character.
  for (unsigned char c : name)
    if (c == '/' || c == '\\' || c < 0x20 || c == 0x7F) return false;
  return name.find("..") == std::string_view::npos;
}

void sort_names(std::vector<std::string>& names) {
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
    bool less = std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                             [](char x, char y) { return lower(x) < lower(y); });
    // Names equal but for case are ordered by their bytes, FLIGHT.OVL before flight.ovl, so the
    // result does not depend on the order they came in.
    if (less || !same_name(a, b)) return less;
    return a < b;
  });
}

std::string temporary_prefix(std::string_view target) {
  return "." + std::string(target) + std::string(kTemporaryMark);
}

bool is_leftover_of(std::string_view name, std::string_view target) {
  std::string prefix = temporary_prefix(target);
  // The length is checked first, so the substr calls below stay in range: for F.OVL the prefix has
  // 16 characters and a leftover 22.
  if (name.size() != prefix.size() + kTemporaryLetters) return false;
  if (!same_name(name.substr(0, prefix.size()), prefix)) return false;
  std::string_view letters = name.substr(prefix.size());
  return std::all_of(letters.begin(), letters.end(), is_alnum);
}

}  // namespace kestrane::files
