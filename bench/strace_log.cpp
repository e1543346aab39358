/*
 * Turns the text of a system call trace into counts of the calls made on one file and the bytes
 * its positioned writes stored. The log is taken line by line: each call adds to the total, then
 * its descriptor's path decides whether it concerns the file, and its name picks the counter. A
 * pwrite64 goes further: its quoted data is decoded and each byte is recorded with its own offset.
 * The first line that cannot be read ends the run with an error, so the counts are complete only
 * when the result is true.
 */
#include "bench/strace_log.h"

#include <cstdlib>

namespace kestrane::bench {

namespace {

// strace -y writes a descriptor as 3</path/of/it>; true when that path ends in /name.
bool names_file(std::string_view text, std::string_view name) {
  std::size_t i = 0;
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  if (i == 0 || i >= text.size() || text[i] != '<') return false;
  std::size_t end = text.find('>', i);
  if (end == std::string_view::npos) return false;
  std::string_view path = text.substr(i + 1, end - i - 1);
  // The slash must stand just before the name, so /g/NOTFLIGHT.OVL does not pass for FLIGHT.OVL.
  return path.size() > name.size() && path.substr(path.size() - name.size()) == name &&
         path[path.size() - name.size() - 1] == '/';
}

int hex(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The bytes of a string as strace -x writes it, from its opening quote; `*used` is how
// much of `text` it took.
bool unquote(std::string_view text, std::string* out, std::size_t* used) {
  if (text.empty() || text[0] != '"') return false;
  for (std::size_t i = 1; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') {
      *used = i + 1;
      return true;
    }
    if (c != '\\') {
      out->push_back(c);
      continue;
    }
    // A backslash as the last character has nothing to escape: the string is broken off.
    if (++i >= text.size()) return false;
    switch (char e = text[i]) {
      case 'n': out->push_back('\n'); break;
      case 't': out->push_back('\t'); break;
      case 'r': out->push_back('\r'); break;
      case 'v': out->push_back('\v'); break;
      case 'f': out->push_back('\f'); break;
      case 'x': {
        // Both digits are required, since -1 from hex() would otherwise go into the sum; \x1
        // followed by the closing quote is refused here.
        if (i + 2 >= text.size() || hex(text[i + 1]) < 0 || hex(text[i + 2]) < 0) return false;
        out->push_back(static_cast<char>(hex(text[i + 1]) * 16 + hex(text[i + 2])));
        i += 2;
        break;
      }
      default:
        if (e >= '0' && e <= '7') {
          int v = 0, n = 0;
          while (n < 3 && i < text.size() && text[i] >= '0' && text[i] <= '7') v = v * 8 + (text[i++] - '0'), ++n;
          // The digit loop stops one past the last digit and the for loop steps again, so one step
          // back keeps the next character from being lost. For \22 the value is 2 * 8 + 2 = 18.
          --i;
          out->push_back(static_cast<char>(v));
        } else {
          out->push_back(e);  // \" and \\ .
        }
    }
  }
  return false;
}

// pwrite64(3</d/FLIGHT.OVL>, "\x12", 1, 178542) = 1, from just after the descriptor.
bool read_pwrite(std::string_view rest, FileCalls* calls) {
  std::size_t q = rest.find(", \"");
  if (q == std::string_view::npos) return false;
  std::string data;
  std::size_t used = 0;
  if (!unquote(rest.substr(q + 2), &data, &used)) return false;
  // A copy, because strtoull needs a terminated string and a view into the log has no end mark of
  // its own.
  std::string tail(rest.substr(q + 2 + used));
  if (tail.rfind("...", 0) == 0) return false;  // cut short: strace shows at most 32 bytes
  char* end = nullptr;
  if (tail.rfind(", ", 0) != 0) return false;
  (void)std::strtoull(tail.c_str() + 2, &end, 10);  // the length, skipped: the bytes shown are what counts
  if (*end != ',') return false;
  unsigned long long offset = std::strtoull(end + 1, &end, 10);
  // A call interrupted by another process has no closing parenthesis yet, but its arguments are
  // already whole, so it is read here; its later "<..." line is skipped by the caller.
  if (*end != ')' && std::string_view(end).rfind(" <unfinished ...>", 0) != 0) return false;
  // One call may store several bytes: three bytes at offset 10 become records for 10, 11 and 12.
  for (std::size_t i = 0; i < data.size(); ++i)
    calls->bytes.push_back({offset + i, static_cast<std::uint8_t>(data[i])});
  return true;
}

}  // namespace

// Clears `calls` first, so nothing carries over from an earlier log. On false, `calls` holds what
// was counted up to and including the failing line; `err` is written only then.
bool read_strace_log(std::string_view log, std::string_view name, FileCalls* calls, std::string* err) {
  *calls = FileCalls{};
  while (!log.empty()) {
    std::size_t nl = log.find('\n');
    std::string_view line = log.substr(0, nl);
    log = nl == std::string_view::npos ? std::string_view{} : log.substr(nl + 1);
    // -f puts the process id first.
    std::size_t i = 0;
    while (i < line.size() && line[i] >= '0' && line[i] <= '9') ++i;
    if (i > 0 && i < line.size() && line[i] == ' ') line.remove_prefix(i + 1);
    while (!line.empty() && line[0] == ' ') line.remove_prefix(1);
    // Exits and signals are not calls; a call resumed after a switch was counted when it began.
    if (line.empty() || line.rfind("+++", 0) == 0 || line.rfind("---", 0) == 0 || line.rfind("<...", 0) == 0) continue;
    std::size_t paren = line.find('(');
    if (paren == std::string_view::npos) {
      *err = "a line of the strace log without a call: " + std::string(line);
      return false;
    }
    // Counted before the file is looked at, so calls on other files and calls without a descriptor
    // are in the total too.
    ++calls->all;
    std::string_view call = line.substr(0, paren), args = line.substr(paren + 1);
    if (call == "open" || call == "openat" || call == "openat2" || call == "creat") {
      // An open has its descriptor in the result, not in the arguments. The search runs from the
      // end, as a path among the arguments may hold the same characters. A failed open gives -1,
      // which does not start with a digit, and is not counted.
      std::size_t eq = line.rfind(") = ");
      if (eq != std::string_view::npos && names_file(line.substr(eq + 4), name)) ++calls->opens;
      continue;
    }
    if (!names_file(args, name)) continue;
    if (call == "close") {
      ++calls->closes;
    } else if (call == "read" || call == "pread64" || call == "readv" || call == "preadv" || call == "preadv2") {
      ++calls->reads;
    } else if (call == "pwrite64") {
      ++calls->pwrites;
      // names_file has already found this '>', so the search cannot fail.
      if (!read_pwrite(args.substr(args.find('>') + 1), calls)) {
        *err = "a pwrite64 of the strace log not made out: " + std::string(line);
        return false;
      }
    } else if (call == "write" || call == "writev" || call == "pwritev" || call == "pwritev2") {
      ++calls->other_writes;
    } else {
      ++calls->other;
    }
  }
  return true;
}

}  // namespace kestrane::bench
