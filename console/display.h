#pragma once

namespace kestrane {

class Screen;

/// A face of the screen model: shows it to the user.
class Display {
 public:
  virtual ~Display() = default;
  /// Brings what the user sees up to date; called just before waiting for input.
  virtual void present(const Screen& screen) = 0;
  /// The program is ending: show the last frame and leave the output as it was found.
  virtual void finish(const Screen& screen) = 0;
};

/// Shows nothing: for tests that read the screen model directly.
class NullDisplay : public Display {
 public:
  void present(const Screen&) override {}
  void finish(const Screen&) override {}
};

}  // namespace kestrane
