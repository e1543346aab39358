#include "shell/console/keys.h"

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
  bool lone = state_ == State::kEsc;
  state_ = State::kGround;
  if (lone) return kEscape;
  return std::nullopt;
}

std::optional<int> ByteKeys::push(unsigned char byte) {
  bool after_cr = after_cr_;
  after_cr_ = byte == '\r';
  if (byte == '\n' && after_cr) return std::nullopt;
  if (byte == '\r' || byte == '\n') return kEnter;
  if (byte == 0x7F) return kBackspace;
  return byte;
}

}  // namespace kestrane
