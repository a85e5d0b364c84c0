/*
 * Reads models from files and memory buffers, hands them out as raw handles, and releases,
 * recalculates and draws them. The reading calls for models share one frame, which reports a
 * status through an optional output and returns null on failure. A handle belongs to the caller
 * until zm_release(), a stream buffer until zm_release_streambuf().
 */
#include "foundation/memory/allocator.h"
#include "model/core/reading/reader.h"
#include "model/core/update/picture.h"
#include "model/core/update/regeneration.h"
#include "model/core/warnings.h"
#include "model/interface/api/access.h"
#include "tervane/database/flat_files.h"
#include "tervane/model/model_functions.h"

using namespace tervane;
using namespace tervane::model;

namespace {

// The model stays in the unique_ptr until the status is known, so a failed read destroys the
// half-filled model instead of handing it out.
template <class Read>
zmodel_datatype* readModel(uint16_t* error, Read&& read) {
  std::unique_ptr<zmodel_datatype> model;
  const int status = guardedStatus([&] {
    model = std::make_unique<zmodel_datatype>();
    return read(*model);
  });
  give(error, static_cast<uint16_t>(status));
  if (status != kSuccess) return nullptr;
  // Set after reading, so that a value which read() put here does not survive.
  model->header.cp_pen = 0;
  return model.release();
}

WideString widePath(const char* path) { return toWide(viewOf(path), kCodePageSystem); }

}  // namespace

void zm_set_warningmode(uint16_t mode) {
  // The two modes are stored apart but set together here, which lets zm_get_warningmode() report
  // just the first.
  warningMode() = mode;
  zm_fnc_set_warning_mode(mode);
}

uint16_t zm_get_warningmode() { return warningMode(); }

zmodel_datatype* zm_read(HWND owner, const char* path, uint16_t* error) {
  return readModel(error, [&](zmodel_datatype& model) {
    return zm_model_read_file(owner, model, widePath(path).c_str());
  });
}

zmodel_datatype* zm_readw(HWND owner, const WideChar* path, uint16_t* error) {
  return readModel(error, [&](zmodel_datatype& model) { return zm_model_read_file(owner, model, path); });
}

zmodel_datatype* zm_read_streambuf(HWND owner, const uint8_t* bytes, uint32_t length, uint16_t* error) {
  return readModel(error, [&](zmodel_datatype& model) {
    const Database stream = openModelStream(bytesAt(bytes, length));
    return stream ? zm_model_read_records(owner, model, *stream) : kNoModel;
  });
}

void zm_release(zmodel_datatype* model) {
  if (isModel(model)) delete model;
}

uint8_t* zm_read_to_streambufw(HWND owner, const WideChar* path, uint32_t* length) {
  uint32_t size = 0;
  uint8_t* bytes = guarded(nullptr, [&]() -> uint8_t* {
    const Database file = openModelFile(owner, path);
    return file ? zbcreatestreambuf(file.get(), &size) : nullptr;
  });
  give(length, bytes != nullptr ? size : 0);
  return bytes;
}

uint8_t* zm_read_to_streambuf(HWND owner, const char* path, uint32_t* length) {
  // Set before the path is converted: if that fails, the inner call that writes the length is not
  // reached.
  give(length, 0);
  return guarded(nullptr, [&] { return zm_read_to_streambufw(owner, widePath(path).c_str(), length); });
}

void zm_release_streambuf(uint8_t* bytes) { release(bytes); }

int zm_update(zmodel_datatype* model) {
  // The lambda maps false to kNotComputable itself; a plain bool would leave withModel() as
  // kBadArgument.
  return withModel(model,
                   [](zmodel_datatype& self) { return updateModel(self) ? kSuccess : kNotComputable; });
}

int zm_create_pic(zmodel_datatype* model, gm_model* picture) {
  return zm_create_pic_ex(model, picture, 0, 0);
}

int zm_create_pic_ex(zmodel_datatype* model, gm_model* picture, int32_t firstMaterial, int32_t firstBitmap) {
  if (!isModel(model)) return kBadArgument;
  return writeTo(picture, [&](NodeWriter& out) {
    zm_model_build_picture(
        *model, out, {.optimizeOrder = true, .firstMaterial = firstMaterial, .firstBitmap = firstBitmap});
  });
}
