/*
 * Turns raw input into the key codes that Input reads, by separate routes. KeyDecoder is a state
 * machine over terminal bytes that keeps its place between calls, so an escape sequence may arrive
 * split. StreamKeys refills its buffer when that runs out and passes the bytes through ByteKeys,
 * which does not interpret escape sequences. key_of_character() maps a character that is already
 * decoded and keeps no state.
 */
#include "console/keys.h"

namespace kestrane {

std::optional<int> KeyDecoder::push(unsigned char byte) {
  switch (state_) {
    case State::kGround:
      if (byte == 0x1B) {
        state_ = State::kEsc;
        return std::nullopt;
      }
      if (byte == '\r' || byte == '\n') return kEnter;
      if (byte == 0x7F || byte == 0x08) return kBackspace;
      if (byte == 0x04) return kEndKey;
      if (byte == '\t' || (byte >= 0x20 && byte < 0x7F)) return byte;
      return std::nullopt;  // other control bytes and the bytes of non-ASCII characters
    case State::kEsc:
      if (byte == 0x1B) return std::nullopt;  // Escape pressed just before another sequence
      if (byte == '[') {
        state_ = State::kCsiStart;
      } else if (byte == 'O') {
        state_ = State::kSs3;
      } else {
        state_ = State::kGround;  // Alt+key: dropped with its key
      }
      return std::nullopt;
    case State::kCsiStart:
      if (byte == '[') {  // the Linux console's F1-F5: one more byte ends them
        state_ = State::kSs3;
        return std::nullopt;
      }
      // The byte after the bracket may already be the final one, as the A in ESC [ A, so it must
      // go through the test below.
      state_ = State::kCsi;
      [[fallthrough]];
    case State::kCsi:
      if (byte == 0x1B) {
        state_ = State::kEsc;  // an escape cancels the sequence and starts the next
      } else if (byte >= 0x40 && byte <= 0x7E) {
        state_ = State::kGround;
      }
      return std::nullopt;
    case State::kSs3: state_ = State::kGround; return std::nullopt;
  }
  return std::nullopt;
}

std::optional<int> KeyDecoder::timeout() {
  // A sequence cut off later than its first byte is dropped and gives no key.
  bool lone = state_ == State::kEsc;
  state_ = State::kGround;
  if (lone) return kEscape;
  return std::nullopt;
}

std::optional<int> ByteKeys::push(unsigned char byte) {
  bool after_cr = after_cr_;
  after_cr_ = byte == '\r';
  // The carriage return already gave the Enter of this pair.
  if (byte == '\n' && after_cr) return std::nullopt;
  if (byte == '\r' || byte == '\n') return kEnter;
  if (byte == 0x7F) return kBackspace;
  return byte;
}

std::optional<int> StreamKeys::read_key() {
  for (;;) {
    if (pos_ < len_) {
      if (auto key = bytes_.push(buf_[pos_++])) return key;
      continue;
    }
    if (ended_) return std::nullopt;
    len_ = fill(buf_, sizeof buf_);
    pos_ = 0;
    if (len_ == 0) {
      // The end is remembered, so later calls return without calling fill() again.
      ended_ = true;
      return std::nullopt;
    }
  }
}

std::optional<int> key_of_character(char32_t ch) {
  switch (ch) {
    case U'\r':
    case U'\n': return kEnter;
    case 0x08:
    case 0x7F: return kBackspace;
    case 0x1B: return kEscape;
    case 0x04:
    case 0x1A: return kEndKey;
    default: break;
  }
  if (ch == U'\t' || (ch >= 0x20 && ch < 0x7F)) return static_cast<int>(ch);
  return std::nullopt;
}

}  // namespace kestrane
