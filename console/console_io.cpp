/*
 * Builds the plain face and the logging wrapper that can go around any face. Screen changes arrive
 * through the listener calls, while present() and finish() arrive through display(). PlainIo gives
 * both to one PlainDisplay; LoggedIo stands in for both and passes each call to the wrapped face
 * and to its log.
 */
#include "console/console_io.h"

namespace kestrane {

namespace {

// The face a session runs on, and its log: whatever the screen does reaches both.
class LoggedIo : public ConsoleIo, public Display, public ScreenListener {
 public:
  // The listener is asked of io_, because the parameter io is empty once it has been moved from.
  LoggedIo(std::unique_ptr<ConsoleIo> io, Screen& screen, PlainDisplay::Sink sink)
      : io_(std::move(io)), inner_(io_->listener()), log_(std::move(sink)) {
    // The wrapped face may have registered its own listener already. This one takes its place, and
    // the on_ methods pass each event on to inner_.
    screen.set_listener(this);
  }

  KeySource& keys() override { return io_->keys(); }
  Display& display() override { return *this; }
  ScreenListener* listener() override { return this; }

  void present(const Screen& screen) override {
    log_.present(screen);
    io_->display().present(screen);
  }
  void finish(const Screen& screen) override {
    log_.finish(screen);
    io_->display().finish(screen);
  }
  void on_put(int x, int y, unsigned char ch) override {
    // Null when the wrapped face follows no screen events, which is the default of
    // ConsoleIo::listener().
    if (inner_) inner_->on_put(x, y, ch);
    log_.on_put(x, y, ch);
  }
  void on_scroll(int top, int bottom) override {
    if (inner_) inner_->on_scroll(top, bottom);
    log_.on_scroll(top, bottom);
  }
  void on_clear(int top) override {
    if (inner_) inner_->on_clear(top);
    log_.on_clear(top);
  }

 private:
  // Must stay declared before inner_: members are initialised in this order, and inner_ is read
  // out of io_.
  std::unique_ptr<ConsoleIo> io_;
  ScreenListener* inner_;
  PlainDisplay log_;
};

class PlainIo : public ConsoleIo {
 public:
  PlainIo(Screen& screen, PlainDisplay::Sink sink, std::unique_ptr<KeySource> keys)
      : display_(std::move(sink)), keys_(std::move(keys)) {
    screen.set_listener(&display_);
  }
  KeySource& keys() override { return *keys_; }
  Display& display() override { return display_; }
  ScreenListener* listener() override { return &display_; }

 private:
  PlainDisplay display_;
  std::unique_ptr<KeySource> keys_;
};

}  // namespace

std::unique_ptr<ConsoleIo> plain_io(Screen& screen, PlainDisplay::Sink sink, std::unique_ptr<KeySource> keys) {
  return std::make_unique<PlainIo>(screen, std::move(sink), std::move(keys));
}

std::unique_ptr<ConsoleIo> with_log(std::unique_ptr<ConsoleIo> io, Screen& screen, PlainDisplay::Sink sink) {
  return std::make_unique<LoggedIo>(std::move(io), screen, std::move(sink));
}

}  // namespace kestrane
