/*
 * Exports a model as DXF, JSON, three.js JSON or X3D, to a file or a byte stream, for both the
 * handle functions and CZmodel. The text formats share one path: intoStream or intoFile names the
 * destination, and exportWith gets a picture, runs the format's writer and delivers the finished
 * text. DXF has its own writer, which does its own delivery. A failed export into a stream leaves
 * that stream empty.
 */
#include "foundation/io/file.h"
#include "foundation/memory/allocator.h"
#include "geometry/core/classes/conversions.h"
#include "geometry/core/status.h"
#include "model/core/update/picture.h"
#include "model/interface/api/access.h"
#include "model/interface/export/writers.h"
#include "tervane/foundation/byte_stream.h"
#include "tervane/model/model_class.h"

using namespace tervane;
using namespace tervane::model;

namespace {

// The writer gets the model as const: building the picture, which needs to change it, is done
// before the writer is called.
template <class Options>
using Writer = int (*)(const zmodel_datatype&, const CGmModel&, const Options&, ExportText&);

// Hands `deliver` the text of the given picture, or of the model's own, but only if all of it could be made.
template <class Options, class Deliver>
int exportWith(Writer<Options> write, zmodel_datatype& model, const CGmModel* picture, const Options& options,
               Deliver&& deliver) {
  // The caller reports any shortage on the way, so nothing may be delivered after one.
  const MemoryWatch memory;
  CGmModel built;
  NodeWriter builder(built);
  // Skipped for a given picture; `built` then stays empty and unused.
  if (picture == nullptr) zm_model_build_picture(model, builder);
  ExportText text;
  const int status = write(model, picture != nullptr ? *picture : built, options, text);
  // Asked before the writer's own status, so a shortage is reported as such even if it made the
  // writer fail in another way. The size limit also holds before the text reaches `deliver`.
  if (builder.failed() || memory.ranOut() || text.view().size() > kMaxBlockSize) return kOutOfMemory;
  if (status != kSuccess) return status;
  // The order matters: a text with a number that is not finite is never delivered.
  return text.isReadable() && deliver(bytesAt(text.view().data(), std::ssize(text.view()))) ? kSuccess
                                                                                            : kBadArgument;
}

template <class Options>
bool intoStream(Writer<Options> write, zmodel_datatype* handle, const CGmModel* picture,
                const Options& options, CByteStream& out) {
  // Emptied before the handle is looked at, so that a bad handle does not leave old content
  // behind.
  out.reset();
  const auto deliver = [&](ByteView bytes) {
    return out.write(bytes.data(), static_cast<int32_t>(bytes.size()));
  };
  const int status = withModel(
      handle, [&](zmodel_datatype& model) { return exportWith(write, model, picture, options, deliver); });
  // `deliver` may have written part of the text before it failed.
  if (status != kSuccess) out.reset();
  return status == kSuccess;
}

template <class Options>
int intoFile(Writer<Options> write, zmodel_datatype& model, const Options& options, const WideChar* path) {
  if (viewOf(path).empty()) return kBadArgument;
  // The old file goes before the export starts, so a failed export cannot leave an outdated file
  // that looks like its result. An empty path has to be refused ahead of this.
  deleteFile(path);
  return exportWith(write, model, nullptr, options,
                    [&](ByteView bytes) { return writeWholeFile(path, bytes); });
}

}  // namespace

int zm_export_dxf(HWND owner, zmodel_datatype* model, const char* path, const char* layer, uint16_t format,
                  uint16_t flags) {
  // Converting the path allocates before zm_export_dxfw reaches its own withModel, so it needs a
  // guard of its own. The converted path lives until that call has returned.
  return guarded(kOutOfMemory, [&] {
    return zm_export_dxfw(owner, model, toWide(viewOf(path), kCodePageSystem).c_str(), layer, format, flags);
  });
}

int zm_export_dxfw(HWND, zmodel_datatype* model, const WideChar* path, const char* layer, uint16_t format,
                   uint16_t flags) {
  return withModel(model, [&](zmodel_datatype& self) {
    // The null picture makes the writer build one from the model. With no stream either, an empty
    // path ends in kBadArgument. An export that fails before writing leaves an existing file in
    // place, unlike intoFile.
    return zm_dxf_write_model(self, nullptr, {viewOf(layer), format, flags}, path, nullptr);
  });
}

int zm_write_threejs_json(zmodel_datatype* model, const WideChar* path, double scale, uint32_t flags) {
  return withModel(model, [&](zmodel_datatype& self) {
    return intoFile(zm_write_threejs_picture, self, JsonOptions{scale, flags}, path);
  });
}

int zm_write_x3d(zmodel_datatype* model, const WideChar* folder, const WideChar* name, bool html,
                 int32_t width, int32_t height) {
  // Must come before the path is put together, since a WideString cannot be made from a null
  // pointer.
  if (viewOf(folder).empty() || viewOf(name).empty()) return kBadArgument;
  return withModel(model, [&](zmodel_datatype& self) {
    // The separator is added in any case: folder "out" and name "box" give "out\box.html" or
    // "out\box.x3d".
    const WideString path = WideString(folder) + WIDE("\\") + name + (html ? WIDE(".html") : WIDE(".x3d"));
    return intoFile(zm_write_x3d_picture, self, X3dOptions{html, width, height}, path.c_str());
  });
}

bool CZmodel::exportDxf(HWND owner, const char* path, const char* layer, short format, short flags) {
  return zm_export_dxf(owner, model_, path, layer, format, flags) == kSuccess;
}

bool CZmodel::exportDxf(HWND owner, const WideChar* path, const char* layer, short format, short flags) {
  return zm_export_dxfw(owner, model_, path, layer, format, flags) == kSuccess;
}

// With a path the drawing goes to the file and `out` stays empty; with an empty path it goes into
// `out`. If both are missing the result is false.
bool CZmodel::exportDxfPic(HWND, const CGmModel& picture, const WideChar* path, CByteStream* out,
                           const WideChar* layer, short format, short flags) {
  if (out != nullptr) out->reset();
  const auto write = [&](zmodel_datatype& model) {
    // Kept in a variable so that the text outlives the whole write, as the options are given a
    // view of it.
    const std::string layerName = toNarrow(viewOf(layer), kCodePageSystem);
    return zm_dxf_write_model(
        model, picture, {layerName, static_cast<uint16_t>(format), static_cast<uint16_t>(flags)}, path, out);
  };
  const bool isWritten = withModel(model_, write) == kSuccess;
  if (!isWritten && out != nullptr) out->reset();
  return isWritten;
}

// The model's own picture is not an option here, as it is for three.js and X3D: the caller has to
// supply one.
bool CZmodel::writeZmdJson(CByteStream& out, const CGmModel& picture, double scale, int32_t flags) {
  return intoStream(zm_write_model_json, model_, &picture, JsonOptions{scale, static_cast<uint32_t>(flags)},
                    out);
}

// The unnamed wide string is accepted and ignored, here and in the next overload.
bool CZmodel::writeThreeJsJSON(CByteStream& out, const CGmModel& picture, const WideChar*, double scale,
                               int32_t flags) {
  return intoStream(zm_write_threejs_picture, model_, &picture,
                    JsonOptions{scale, static_cast<uint32_t>(flags)}, out);
}

bool CZmodel::writeThreeJsJSON(CByteStream& out, const WideChar*, double scale, int32_t flags) {
  return intoStream(zm_write_threejs_picture, model_, nullptr,
                    JsonOptions{scale, static_cast<uint32_t>(flags)}, out);
}

// Any status other than kSuccess becomes false, so callers who need the reason should use
// zm_write_threejs_json.
bool CZmodel::writeThreeJsJSON(const WideChar* path, double scale, int32_t flags) {
  return zm_write_threejs_json(model_, path, scale, flags) == kSuccess;
}

bool CZmodel::writeX3d(CByteStream& out, const CGmModel& picture, bool html, int width, int height) {
  return intoStream(zm_write_x3d_picture, model_, &picture, X3dOptions{html, width, height}, out);
}

bool CZmodel::writeX3d(CByteStream& out, bool html, int width, int height) {
  return intoStream(zm_write_x3d_picture, model_, nullptr, X3dOptions{html, width, height}, out);
}

// As with the other file exports, a previous file of that name is gone even when this returns
// false after the path was made.
bool CZmodel::writeX3d(const WideChar* folder, const WideChar* name, bool html, int width, int height) {
  return zm_write_x3d(model_, folder, name, html, width, height) == kSuccess;
}
