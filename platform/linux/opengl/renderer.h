#pragma once

#include <memory>

#include "platform/linux/raster/surface.h"

namespace tervane::platform {

/// An EGL context with the buffer it draws into.
///
/// Mesa compiles shaders for each new context, which takes far longer than drawing a picture. So a renderer
/// that is no longer needed is put back into its initial state and kept for the next caller.
class Renderer {
 public:
  enum Sampling { kSingle, kMultiple };
  /// In memory.
  enum RowOrder { kBottomRowFirst, kTopRowFirst };
  static constexpr int kMultipleSamples = 4;

  static bool isAvailable(Sampling sampling);

  /// Null on failure.
  static std::unique_ptr<Renderer> acquire(Sampling sampling);
  /// Leaves no renderer current on this thread.
  static void retire(std::unique_ptr<Renderer> renderer);

  explicit Renderer(Sampling sampling) : sampling_(sampling) {}
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// A change of size loses the picture.
  bool makeCurrent(int width, int height);
  static void releaseCurrent();

  /// Copies the picture of this renderer, which must be current, as opaque pixels.
  bool copyTo(const Surface& target, RowOrder order) const;

 private:
  bool resizeBuffer(int width, int height);
  bool bind() const;
  bool restoreInitialState();

  Sampling sampling_;
  void* context_ = nullptr;
  void* buffer_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  int maxSide_ = 0;
  bool inUse_ = false;
};

}  // namespace tervane::platform
