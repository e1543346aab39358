// libFuzzer entry of the second fuzzer: each input is an argument list or game files that
// the option parser, the craft table's locator and the report read (fuzz/files_input.h).

#include <sanitizer/common_interface_defs.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/files_input.h"
#include "testing/fixtures.h"

namespace {

kestrane::testing::TempDir* g_dir = nullptr;

void remove_dir() {
  delete g_dir;
  g_dir = nullptr;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  g_dir = new kestrane::testing::TempDir;
  std::string why;
  if (!g_dir->make("kestrane-files-fuzz-", &why)) {
    (void)std::fprintf(stderr, "kestrane files fuzzer: %s\n", why.c_str());
    std::abort();
  }
  std::atexit(remove_dir);
  __sanitizer_set_death_callback(remove_dir);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> faults = kestrane::fuzz::check_files_input({data, size}, g_dir->path());
  if (faults.empty()) return 0;
  for (const std::string& fault : faults) (void)std::fprintf(stderr, "FAULT: %s\n", fault.c_str());
  remove_dir();
  std::abort();
}
