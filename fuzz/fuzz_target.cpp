// libFuzzer entry: every input is one whole session, its first byte choosing the game
// directory and the rest its standard input.

#include <sanitizer/common_interface_defs.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "fuzz/fixture.h"
#include "fuzz/session.h"

namespace {

kestrane::fuzz::SessionDir* g_dir = nullptr;

// The game directory goes with the process, however it ends.
void remove_dir() {
  delete g_dir;
  g_dir = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_dir = new kestrane::fuzz::SessionDir;
  std::atexit(remove_dir);
  __sanitizer_set_death_callback(remove_dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  kestrane::fuzz::SessionResult result = kestrane::fuzz::run_session(*g_dir, {data, size});
  if (result.faults.empty()) return 0;
  // The end of the dialogue shows where the session was when it went wrong.
  constexpr std::size_t kShown = 3000;
  const std::string& t = result.transcript;
  (void)std::fprintf(stderr, "---- end of the dialogue ----\n%s\n----\n",
                     t.substr(t.size() > kShown ? t.size() - kShown : 0).c_str());
  (void)std::fprintf(stderr, "In the game directory with %s:\n", result.variant->name.c_str());
  for (const std::string& fault : result.faults) (void)std::fprintf(stderr, "FAULT: %s\n", fault.c_str());
  remove_dir();
  std::abort();
}
