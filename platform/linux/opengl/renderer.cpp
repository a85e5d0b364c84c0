/*
 * Lends out OpenGL contexts that draw off screen into EGL pbuffers, and copies their pictures into
 * memory. The process shares one display, with a config and an idle slot for each sampling. A
 * renderer comes from `acquire`, is sized and bound by `makeCurrent`, read by `copyTo` and handed
 * to `retire`, which resets it for the idle slot or destroys it. A mutex guards the slots, but a
 * renderer has no lock of its own, and its context can be current on only one thread at a time.
 */
#include "platform/linux/opengl/renderer.h"

#define EGL_NO_X11
#define GL_GLEXT_PROTOTYPES
#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GL/gl.h>

#include <array>
#include <mutex>
#include <span>

#include "platform/linux/process_wide.h"

namespace tervane::platform {
namespace {

/// An idle renderer holds on to no larger buffer than this.
constexpr int64_t kMaxIdlePixels = 2048 * 2048;

EGLConfig chooseConfig(EGLDisplay display, int samples) {
  // clang-format off
  const EGLint wanted[] = {
      EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_BIT, EGL_SAMPLES, samples,
      EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8, EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_DEPTH_SIZE, 24, EGL_NONE};
  // clang-format on
  std::array<EGLConfig, 64> configs;
  EGLint count = 0;
  if (!eglChooseConfig(display, wanted, configs.data(), configs.size(), &count)) return nullptr;
  // Deeper colours are listed first, but are slower to draw and to read.
  for (const EGLConfig config : std::span(configs).first(count)) {
    EGLint redBits = 0;
    if (eglGetConfigAttrib(display, config, EGL_RED_SIZE, &redBits) && redBits == 8) return config;
  }
  return nullptr;
}

// If the display cannot be opened, both configs stay null, so `isAvailable` says no and `acquire`
// returns null.
struct Egl {
  Egl() {
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr)) return;
    configs = {chooseConfig(display, 0), chooseConfig(display, Renderer::kMultipleSamples)};
  }

  EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
  std::array<EGLConfig, 2> configs{};
  std::mutex idleMutex;
  std::array<std::unique_ptr<Renderer>, 2> idle;
};

Egl& egl() { return processWide<Egl>(); }

// Passing null takes the idle renderer out; passing a renderer puts it in and returns the one it
// displaces, which the caller destroys after the lock is released.
std::unique_ptr<Renderer> exchangeIdle(Renderer::Sampling sampling, std::unique_ptr<Renderer> renderer) {
  const std::lock_guard lock(egl().idleMutex);
  egl().idle[sampling].swap(renderer);
  return renderer;
}

GLint integerOf(GLenum name) {
  GLint value = 0;
  glGetIntegerv(name, &value);
  return value;
}

// Stops at depth 1, because popping the last matrix is an error, which `restoreInitialState` would
// take for a failed reset.
void resetMatrices(GLenum mode, GLenum stackDepth) {
  glMatrixMode(mode);
  for (GLint depth = integerOf(stackDepth); depth > 1; --depth) glPopMatrix();
  glLoadIdentity();
}

void readPixels(const Surface& out) {
  glPushClientAttrib(GL_CLIENT_PIXEL_STORE_BIT);
  glPixelStorei(GL_PACK_ALIGNMENT, sizeof(Pixel));
  // OpenGL accepts no negative row length, so `out` must have a positive stride, as `copyTo`
  // ensures.
  glPixelStorei(GL_PACK_ROW_LENGTH, static_cast<GLint>(out.stride()));
  glReadPixels(0, 0, out.width(), out.height(), GL_BGRA, GL_UNSIGNED_BYTE, out.row(0));
  glPopClientAttrib();
}

/// Reading a multisampled buffer gives only the first sample of each pixel; copying it averages them.
void readAveraged(const Surface& out) {
  const int width = out.width();
  const int height = out.height();
  GLuint frame = 0;
  GLuint colours = 0;
  glGenFramebuffers(1, &frame);
  glGenRenderbuffers(1, &colours);
  glBindRenderbuffer(GL_RENDERBUFFER, colours);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, frame);
  glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colours);

  // The scissor test also cuts off a blit, so a rectangle set by the client would lose part of the
  // picture.
  glPushAttrib(GL_SCISSOR_BIT);
  glDisable(GL_SCISSOR_TEST);
  glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glPopAttrib();
  glBindFramebuffer(GL_READ_FRAMEBUFFER, frame);
  readPixels(out);

  // Deleting a bound framebuffer binds the default one again, so later drawing goes to the
  // pbuffer.
  glDeleteFramebuffers(1, &frame);
  glDeleteRenderbuffers(1, &colours);
}

}  // namespace

bool Renderer::isAvailable(Sampling sampling) { return egl().configs[sampling] != nullptr; }

std::unique_ptr<Renderer> Renderer::acquire(Sampling sampling) {
  if (auto idle = exchangeIdle(sampling, nullptr)) return idle;
  if (!isAvailable(sampling) || !eglBindAPI(EGL_OPENGL_API)) return nullptr;
  auto renderer = std::make_unique<Renderer>(sampling);
  renderer->context_ = eglCreateContext(egl().display, egl().configs[sampling], EGL_NO_CONTEXT, nullptr);
  return renderer->context_ != EGL_NO_CONTEXT ? std::move(renderer) : nullptr;
}

void Renderer::retire(std::unique_ptr<Renderer> renderer) {
  // The product needs 64 bits. A buffer of 4096 x 1024 still counts as small, one of 4096 x 1025
  // does not.
  const bool small = int64_t{renderer->width_} * renderer->height_ <= kMaxIdlePixels;
  const bool reusable = small && (!renderer->inUse_ || renderer->restoreInitialState());
  // Must come before the exchange: once in the slot, the renderer may be taken by another thread,
  // which cannot bind a context that is still current here.
  releaseCurrent();
  const Sampling sampling = renderer->sampling_;
  if (reusable) exchangeIdle(sampling, std::move(renderer));
}

Renderer::~Renderer() {
  if (buffer_ != EGL_NO_SURFACE) eglDestroySurface(egl().display, buffer_);
  if (context_ != EGL_NO_CONTEXT) eglDestroyContext(egl().display, context_);
}

bool Renderer::makeCurrent(int width, int height) {
  // The limit can only be asked of a current context.
  if (maxSide_ == 0 && resizeBuffer(1, 1) && bind()) maxSide_ = integerOf(GL_MAX_TEXTURE_SIZE);
  if (std::max(width, height) > maxSide_ || !resizeBuffer(std::max(width, 1), std::max(height, 1)) || !bind())
    return false;
  if (inUse_) return true;

  // On first use since creation or a reset, the viewport may still fit an earlier buffer. The
  // pushes save the state that `restoreInitialState` pops. Later calls return above and leave the
  // client's state alone.
  inUse_ = true;
  glViewport(0, 0, width_, height_);
  glScissor(0, 0, width_, height_);
  glPushAttrib(GL_ALL_ATTRIB_BITS);
  glPushClientAttrib(GL_CLIENT_ALL_ATTRIB_BITS);
  return true;
}

void Renderer::releaseCurrent() {
  eglBindAPI(EGL_OPENGL_API);
  eglMakeCurrent(egl().display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
}

bool Renderer::copyTo(const Surface& target, RowOrder order) const {
  const int width = std::min(width_, target.width());
  const int height = std::min(height_, target.height());
  if (width == 0) return true;
  const Surface inMemoryOrder(width, height, target.memory(), std::abs(target.stride()));

  glGetError();  // Forgets what the caller did wrong.
  (sampling_ == kMultiple ? readAveraged : readPixels)(inMemoryOrder);
  if (glGetError() != GL_NO_ERROR) return false;

  // OpenGL delivers the bottom row first. With 5 rows, 0 and 4 change places, then 1 and 3, and
  // row 2 stays; each row is made opaque when its own turn comes.
  for (int y = 0; y < height; ++y) {
    const std::span row(inMemoryOrder.row(y), width);
    if (order == kTopRowFirst && y < height / 2)
      std::swap_ranges(row.begin(), row.end(), inMemoryOrder.row(height - 1 - y));
    for (Pixel& pixel : row) pixel |= kOpaque;
  }
  return true;
}

bool Renderer::resizeBuffer(int width, int height) {
  if (width == width_ && height == height_) return true;
  const EGLint size[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
  // Made before the old buffer goes, so that on failure the renderer keeps its buffer and size.
  const EGLSurface resized = eglCreatePbufferSurface(egl().display, egl().configs[sampling_], size);
  if (resized == EGL_NO_SURFACE) return false;
  if (buffer_ != EGL_NO_SURFACE) eglDestroySurface(egl().display, buffer_);
  buffer_ = resized;
  width_ = width;
  height_ = height;
  return true;
}

bool Renderer::bind() const {
  return eglBindAPI(EGL_OPENGL_API) && eglMakeCurrent(egl().display, buffer_, buffer_, context_);
}

bool Renderer::restoreInitialState() {
  if (!bind()) return false;
  // The client may have stopped between glBegin and glEnd, where most calls fail. Outside such a
  // pair glEnd is itself an error, which the glGetError below drops.
  glEnd();
  glRenderMode(GL_RENDER);
  glGetError();

  // The attribute stacks do not hold the matrices, so these are reset separately, and first, since
  // popping the attributes also brings back the matrix mode.
  resetMatrices(GL_TEXTURE, GL_TEXTURE_STACK_DEPTH);
  resetMatrices(GL_PROJECTION, GL_PROJECTION_STACK_DEPTH);
  resetMatrices(GL_MODELVIEW, GL_MODELVIEW_STACK_DEPTH);
  for (GLint depth = integerOf(GL_ATTRIB_STACK_DEPTH); depth > 0; --depth) glPopAttrib();
  for (GLint depth = integerOf(GL_CLIENT_ATTRIB_STACK_DEPTH); depth > 0; --depth) glPopClientAttrib();
  // The attributes restore which texture is bound but not its image, so the image is emptied here.
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 0, 0, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  inUse_ = false;
  return glGetError() == GL_NO_ERROR;
}

}  // namespace tervane::platform
