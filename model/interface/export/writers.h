#pragma once

// The text formats. Each writer gives kSuccess, kEmptyPicture or kNothingToShow.

#include "model/core/handle/model.h"
#include "model/interface/export/export_text.h"

class CByteStream;
class CGmModel;

namespace tervane::model {

struct JsonOptions {
  double scale;
  uint32_t flags;  ///< CZmodel::jsonFlags
};

int zm_write_model_json(const zmodel_datatype& model, const CGmModel& picture, const JsonOptions& options,
                        ExportText& out);
int zm_write_threejs_picture(const zmodel_datatype& model, const CGmModel& picture,
                             const JsonOptions& options, ExportText& out);

struct X3dOptions {
  bool html;
  int32_t width, height;
};

int zm_write_x3d_picture(const zmodel_datatype& model, const CGmModel& picture, const X3dOptions& options,
                         ExportText& out);

struct DxfOptions {
  std::string_view layer;  ///< empty for one named after the model
  uint16_t segments;
  uint16_t flags;  ///< CZmodel::dxfFlags
};

/// Into the file, or without a path into the stream; kBadArgument with neither, or if writing fails. Without
/// a picture it builds the model's.
int zm_dxf_write_model(zmodel_datatype& model, const gm_model* picture, const DxfOptions& options,
                       const WideChar* path, CByteStream* stream);

}  // namespace tervane::model
