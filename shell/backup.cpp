#include "shell/backup.h"

#include <optional>

#include "files/game_files.h"
#include "files/game_names.h"

namespace kestrane {

namespace {

struct Pair {
  std::string_view live;
  std::string_view pristine;
};
constexpr Pair kPairs[] = {{files::kFlightOvl, files::kFlightOri}, {files::kVgaPac, files::kVgaOri}};

// One pristine copy: true when it is there afterwards.
bool back_up(const Pair& pair, std::string* out) {
  if (std::optional<std::string> there = files::find(pair.pristine)) {
    *out += *there + " is already there; it was left as it is.\n";
    return true;
  }
  auto not_made = [&](const std::string& why) {
    *out += std::string(pair.pristine) + " was not made: " + why + "\n";
    return false;
  };
  std::string in_the_way = files::why_not_found(pair.pristine);
  if (in_the_way != files::kNoSuchFile)
    return not_made(files::cannot_line(files::Use::kSave, pair.pristine, in_the_way));
  std::optional<std::string> live = files::find(pair.live);
  if (!live) return not_made(files::cannot_line(files::Use::kRead, pair.live, files::why_not_found(pair.live)));
  files::Trouble trouble;
  if (!files::copy_atomic(*live, std::string(pair.pristine), &trouble, files::Replace::kNo))
    return not_made(trouble.line());
  *out += std::string(pair.pristine) + " was made from " + *live + ".\n";
  return true;
}

}  // namespace

int backup(std::string* out) {
  bool both = true;
  for (const Pair& pair : kPairs) both = back_up(pair, out) && both;
  return both ? 0 : 1;
}

}  // namespace kestrane
