/*
 * Formats printf-style arguments into a string and hands it to the screen, through cputs() for
 * cprintf() and std_puts() for std_printf().
 */
#include "console/console.h"

#include <cstdio>

namespace kestrane {

std::string vformat(const char* format, va_list args) {
  va_list copy;
  // The measuring pass uses up its argument list, so it works on a copy and leaves args for the
  // writing pass.
  va_copy(copy, args);
  int n = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  if (n <= 0) return {};
  // One more than n for the terminating zero that vsnprintf writes; the resize below removes it.
  std::string out(static_cast<std::size_t>(n) + 1, '\0');
  if (std::vsnprintf(out.data(), out.size(), format, args) != n) return {};
  out.resize(static_cast<std::size_t>(n));
  return out;
}

void Console::cprintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  screen_.cputs(text);
}

void Console::std_printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  std::string text = vformat(format, args);
  va_end(args);
  screen_.std_puts(text);
}

}  // namespace kestrane
