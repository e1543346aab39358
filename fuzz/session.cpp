#include "fuzz/session.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>

#include "console/console.h"
#include "console/keys.h"
#include "console/plain_display.h"
#include "fuzz/invariants.h"
#include "shell/main_menu.h"
#include "testing/fixtures.h"

namespace kestrane::fuzz {

namespace {

// The bytes of standard input as a pipe gives them. Once they are over, every read
// must end the session; a session that keeps asking has swallowed the end somewhere
// and would never stop, so it is stopped here.
class PipedBytes : public KeySource {
 public:
  explicit PipedBytes(std::span<const std::uint8_t> data) : data_(data) {}

  std::optional<int> read_key() override {
    while (pos_ < data_.size())
      if (auto key = bytes_.push(data_[pos_++])) return key;
    if (++reads_after_end_ > kMaxReadsAfterEnd) {
      (void)std::fprintf(stderr, "fuzz session: the input has ended, yet the session keeps reading\n");
      std::abort();
    }
    return std::nullopt;
  }

 private:
  // Ending a half line and then the input takes two reads; any more is a hang in the making.
  static constexpr int kMaxReadsAfterEnd = 100;
  std::span<const std::uint8_t> data_;
  std::size_t pos_ = 0;
  ByteKeys bytes_;
  int reads_after_end_ = 0;
};

[[noreturn]] void fail(const std::string& what) {
  (void)std::fprintf(stderr, "fuzz session: %s\n", what.c_str());
  std::abort();
}

}  // namespace

SessionResult run_session(SessionDir& dir, std::span<const std::uint8_t> input) {
  SessionResult result;
  const Variant& variant = input.empty() ? full_variant() : chosen_variant(input.front());
  if (!input.empty()) input = input.subspan(1);
  result.variant = &variant;
  dir.reset(variant);
  {
    // The session's current directory is the game directory, and only while it runs.
    testing::InDirectory in;
    std::string err;
    if (!in.enter(dir.path(), &err)) fail(err);
    Screen screen;
    PipedBytes keys(input);
    PlainDisplay display([&](std::string_view text) { result.transcript.append(text); });
    screen.set_listener(&display);
    Input stdin_lines(keys, screen, display);
    Console con(screen, stdin_lines);
    try {
      int code = run_main_menu(con);
      result.program_ended = true;
      if (code != 0) result.faults.push_back("the session ended with exit code " + std::to_string(code));
    } catch (const InputEnded&) {
      // The end of standard input ends the program, as it does in the entry.
    } catch (const std::exception& e) {
      result.faults.push_back(std::string("the session ended by an exception: ") + e.what());
    } catch (...) {
      result.faults.push_back("the session ended by an exception of an unknown kind");
    }
    display.finish(screen);
    if (!in.leave(&err)) fail(err);
  }
  for (std::string& fault : check_game_dir(dir.path(), variant)) result.faults.push_back(std::move(fault));
  return result;
}

}  // namespace kestrane::fuzz
