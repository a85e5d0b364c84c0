/*
 * Keeps the settings that geometry code shares across the process (tolerances, hide defaults and
 * the way warnings reach the host) and the flat functions that change them. A running count of
 * memory failures links the reporting: code that runs out of memory raises it, and a MemoryWatch
 * compares it with the value at its own making. gm_module_init puts the settings back to their
 * defaults, so it belongs before calls that change them. Much of the remainder is thin entry
 * points over the allocator and numeric helpers.
 */
#include "geometry/core/module.h"

#include <array>
#include <atomic>
#include <utility>

#include "foundation/containers/row_array.h"
#include "foundation/memory/allocator.h"
#include "foundation/numeric.h"
#include "geometry/core/flat_arguments.h"
#include "geometry/core/math/tolerances.h"
#include "geometry/core/math/vec3.h"
#include "geometry/core/status.h"
#include "platform/user.h"
#include "tervane/geometry/module.h"

namespace tervane {
namespace {

constexpr int kToleranceSlots = 8;
constexpr double kPlaneSidePerPointTolerance = 5;
constexpr size_t kScratchPoints = 100;

struct Warnings {
  uint16_t mode = 0;
  gm_warning_callback_fnc callback = nullptr;
};

Warnings warnings;
HideDefaults currentHideDefaults;
std::atomic<uint32_t> memoryFailures = 0;

}  // namespace

Tolerances detail::currentTolerances;

HideDefaults& hideDefaults() { return currentHideDefaults; }

void noteOutOfMemory() { ++memoryFailures; }

int reportOutOfMemory() {
  noteOutOfMemory();
  gm_report_warning("Out of memory");
  return kOutOfMemory;
}

MemoryWatch::MemoryWatch() : failuresBefore_(memoryFailures) {}

bool MemoryWatch::ranOut() const { return memoryFailures != failuresBefore_; }

}  // namespace tervane

using namespace tervane;

void gm_module_init() {
  // memoryFailures keeps its value: set back to 0, it could match what a living MemoryWatch noted,
  // and that watch would miss its failure.
  warnings = {};
  currentHideDefaults = {};
  detail::currentTolerances = {};
}

void gm_warningmode_set(uint16_t mode) { warnings.mode = mode; }

void gm_set_warning_callback_fnc(gm_warning_callback_fnc callback) { warnings.callback = callback; }

void gm_report_warning(const char* message) {
  // A callback takes the message whatever the mode is. With no callback and mode 0 the message is
  // dropped.
  if (warnings.callback != nullptr) {
    warnings.callback(message);
  } else if (warnings.mode != 0) {
    MessageBoxA(nullptr, message, "Zgeom", MB_OK | MB_ICONINFORMATION | MB_TASKMODAL);
  }
}

double gm_equpoint_tolerance() { return tolerances().point; }

double gm_equangle_tolerance_rad() { return tolerances().angle; }

int gm_tolerances_get(double out[8]) {
  if (!given(out)) return kBadArgument;
  const Tolerances& now = tolerances();
  // Four values are given, so slots 4 to 7 go out as zeros; the caller's array still needs room
  // for eight.
  const std::array<double, kToleranceSlots> values = {now.point, now.angle, now.planeSide, now.viewPlane};
  std::copy(values.begin(), values.end(), out);
  return kSuccess;
}

void gm_tolerances_set(const double in[8]) {
  if (!given(in)) return;
  detail::currentTolerances = {in[0], in[1], in[2], in[3]};
}

int gm_free_mem(void* block) {
  release(block);
  return kSuccess;
}

void* gm_realloc_mem(void* block, uint32_t size) { return reallocate(block, size); }

gm_point* gm_poly_alloc(int n) { return gm_poly_realloc(nullptr, n); }

gm_point* gm_poly_realloc(gm_point* points, int n) {
  if (n >= 1) return static_cast<gm_point*>(reallocate(points, n * sizeof(gm_point)));
  release(points);
  return nullptr;
}

void gm_poly_release(gm_point* points) { release(points); }

int gm_array_append(zdarray* array, const void* row) {
  const int status = zdarray_append(array, row);
  if (status == kOutOfMemory) {
    noteOutOfMemory();
    gm_report_warning("gmArray out of memory (1)");
  }
  return status;
}

double* gm_point_t(double x, double y, double z) {
  // A returned pointer keeps its values for the next 99 calls; the hundredth overwrites its slot.
  // gm_vector_t draws on the same ring, so its calls count too.
  static std::array<Vec3, kScratchPoints> ring;
  static size_t last = 0;
  last = (last + 1) % ring.size();
  ring[last] = {x, y, z};
  return ring[last].data();
}

double* gm_vector_t(double x, double y, double z) { return gm_point_t(x, y, z); }

uint16_t gm_linetype_choose(uint16_t a, uint16_t b, uint16_t c, uint16_t d) {
  // The first linetype that is neither 0, undrawn nor hidden wins. Hidden is held back as second
  // choice: it is returned if no such linetype follows it.
  uint16_t chosen = GM_LINETYPE_UNDRAWN;
  for (const uint16_t linetype : {a, b, c, d}) {
    if (linetype == 0 || linetype == GM_LINETYPE_UNDRAWN) continue;
    if (linetype != GM_LINETYPE_HIDDEN) return linetype;
    chosen = linetype;
  }
  return chosen;
}

double gm_angle_diff(double a, double b) { return angleDifference(a, b); }

double gm_angle_add(double a, double b) { return angleSum(a, b); }

void gm_flags_swap(uint16_t* flags, uint16_t a, uint16_t b) {
  if (!given(flags)) return;
  // With both or neither set, an exchange changes nothing. Otherwise the set one moves: flags 5
  // with a = 1 and b = 2 become 6.
  if (hasFlag(*flags, a) == hasFlag(*flags, b)) return;
  *flags = hasFlag(*flags, a) ? (*flags & ~a) | b : (*flags & ~b) | a;
}

void gm_u16_swap(uint16_t* a, uint16_t* b) {
  if (!given(a, b)) return;
  std::swap(*a, *b);
}

void Gm::initZgeomModule() { gm_module_init(); }

void Gm::setWarningMode(int mode) { gm_warningmode_set(static_cast<uint16_t>(mode)); }

double Gm::equPointTole() { return tolerances().point; }

double Gm::equFiiTole() { return tolerances().angle; }

bool Gm::setEquPointTole(double tolerance) {
  // A tolerance of 0.01 gives 0.05 for planeSide and 0.01 for viewPlane, replacing what
  // gm_tolerances_set stored there; the angle is kept.
  detail::currentTolerances = {tolerance, tolerances().angle, kPlaneSidePerPointTolerance * tolerance,
                               tolerance};
  return true;
}

bool Gm::setEquFiiTole(double radians) {
  const Tolerances now = tolerances();
  detail::currentTolerances = {now.point, radians, now.planeSide, now.viewPlane};
  return true;
}

void gm_debug_show_allocation_info() {}
