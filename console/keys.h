#pragma once

#include <cstddef>
#include <optional>

namespace kestrane {

/// Key codes that the input routines see besides ordinary characters.
inline constexpr int kEnter = 13;
inline constexpr int kBackspace = 8;
inline constexpr int kEscape = 27;
/// The user asked to end the input (Ctrl-D on a terminal). Outside the byte range, so
/// a 0x04 byte in piped answers stays an ordinary control byte.
inline constexpr int kEndKey = 0x104;

/// Where keys come from: a terminal, a pipe, or a test's script.
class KeySource {
 public:
  virtual ~KeySource() = default;
  /// The next key, waiting for it; nothing once the input has ended.
  virtual std::optional<int> read_key() = 0;
  /// True when the next key is already at hand, so that reading it will not wait.
  virtual bool key_at_hand() const { return false; }
};

/// Turns the bytes a terminal sends into keys: Enter, Backspace, printable
/// characters; escape sequences (arrows, function keys) and other bytes are dropped.
class KeyDecoder {
 public:
  /// Feeds one byte; gives the key it completes, if any.
  std::optional<int> push(unsigned char byte);
  /// No byte followed in time: a lone Escape is a key of its own.
  std::optional<int> timeout();
  /// True while the decoder holds the start of an escape sequence.
  bool pending() const { return state_ != State::kGround; }

 private:
  enum class State { kGround, kEsc, kCsiStart, kCsi, kSs3 };
  State state_ = State::kGround;
};

/// Keys from a byte stream (a pipe or a file): "\r", "\n" and "\r\n" are each one Enter.
class ByteKeys {
 public:
  std::optional<int> push(unsigned char byte);

 private:
  bool after_cr_ = false;
};

/// Keys from a byte stream read a buffer at a time (a pipe, a file, a terminal left in its
/// own line mode); the reads are the system's.
class StreamKeys : public KeySource {
 public:
  std::optional<int> read_key() override;
  bool key_at_hand() const override { return pos_ < len_; }

 protected:
  /// Reads up to `size` bytes into `buf`, waiting for them; 0 when the input has ended or failed.
  virtual std::size_t fill(unsigned char* buf, std::size_t size) = 0;

 private:
  ByteKeys bytes_;
  unsigned char buf_[4096];
  std::size_t len_ = 0, pos_ = 0;
  bool ended_ = false;
};

/// The key for the character a console's key event carries (0 when it carries none): Enter,
/// Backspace, Escape, the end of input (Ctrl-D, and Ctrl-Z as Windows has it), a printable
/// ASCII character; nothing for any other (keys that are not characters, other scripts).
std::optional<int> key_of_character(char32_t ch);

}  // namespace kestrane
