/*
 * Turns a connection's record into a pose, an id, a shape and three dimensions, and writes them
 * out as a connection point, with a drawn symbol if the model header names a pen for it. read()
 * fills definedPose, reset() copies it to pose, and evaluate() calculates the angle and the
 * dimensions that build_picture() passes on.
 */
#include "model/core/kinds/drawing/connection_point.h"

#include "foundation/text/format.h"
#include "geometry/core/nodes/writers/lines.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/kinds/drawing/lettering.h"
#include "tervane/geometry/attribute_writers.h"
#include "tervane/geometry/text_nodes.h"

namespace tervane::model {
namespace {

enum : AttributeId { kOldId = 1101, kId = 1129, kShape = 1130, kOutward = 1461 };

// Entry i belongs to value i of ConnectionPoint::Formula, as read() relies on. The numbers do not
// ascend: width is 1512, height 1513 and length 1511.
constexpr AttributeId kFormulaAttributes[ConnectionPoint::kFormulaCount] = {
    1512, 1513, 1511, kAngleFormulaAttribute, kConditionAttribute};

constexpr double kLeastDirection = 0.01;
constexpr double kDigitWidthPerHeight = 0.8;

}  // namespace

std::unique_ptr<zm_object> createConnectionPoint() { return std::make_unique<ConnectionPoint>(); }

void ConnectionPoint::read(const Attributes& record) {
  const Vec3 outward = record.zm_att_vector(kOutward);
  definedPose = poseOf(record);
  // A direction shorter than 0.01, the zero vector included, is too short to normalise and gives
  // way to the x axis. A longer one keeps its length here, which is why the output normalises it.
  definedPose.axis = length(outward) >= kLeastDirection ? outward : kAxisX;
  connectionId = record.zm_att_i16(kId);
  // An id of 0 counts as not given; the older attribute is then asked, and 1 is the last resort.
  if (connectionId == 0) connectionId = record.zm_att_i16(kOldId, 1);
  shape = record.zm_att_i16(kShape);
  for (size_t i = 0; i < formula.size(); ++i) formula[i] = record.zm_att_formula(kFormulaAttributes[i]);
}

bool ConnectionPoint::evaluate(const zmodel_datatype& model) {
  hidden = zm_object_hidden(*this, formula[kExistence], model);
  const bool sized = zm_object_eval_formulas(formula, dimensions, model.params);
  // The angle stands before the && so that it is calculated even when a dimension has failed.
  return calculateInto(pose.angle, formula[kAngle], model.params) && sized;
}

void ConnectionPoint::build_picture(NodeWriter& out, zmodel_datatype& model) {
  gm_connection_point(out.model(), connectionId, pose.point.data(), normalized(pose.axis).data(),
                      pose.reference().data(), shape, dimensions[kWidth], dimensions[kHeight],
                      dimensions[kLength]);
  // Pen 0 leaves the symbol out; the connection point itself is written in either case.
  if (model.header.cp_pen != 0) addSymbol(out, model.header);
}

// An arrow that points outwards, a tick in the reference direction, and the id along the arrow.
void ConnectionPoint::addSymbol(NodeWriter& out, const zm_model_header& header) const {
  // The arrow is at least 1 long, and the other measures follow from it: a size of 20 gives barbs
  // of 4 and a tick and letter height of 5.
  const double size = std::max(1.f, header.cp_size), barb = size / 5, height = size / 4;
  const Vec3 outward = normalized(pose.axis), up = pose.reference(), side = unitCross(up, outward);
  const Vec3 tip = pose.point + outward * size;
  addLine(out, header.cp_pen, pose.point, tip);
  // Each barb goes back and sideways by the same amount, so it stands at 45 degrees to the shaft.
  addLine(out, header.cp_pen, tip, tip - outward * barb + side * barb);
  addLine(out, header.cp_pen, tip, tip - outward * barb - side * barb);
  addLine(out, header.cp_pen, pose.point, pose.point + up * height);

  const WideString label = formatText(WIDE("%hd"), connectionId);
  // The width is estimated from the number of characters. Id 12 at height 5 gives 2 * 0.8 * 5 = 8,
  // so the centred text sits 8 / 2 + 5 / 8 = 4.625 along the arrow and begins 0.625 beyond the
  // point.
  const double width = label.size() * kDigitWidthPerHeight * height;
  const TextLineLayout layout = {.position = pose.point + outward * (width / 2 + height / 8),
                                 .along = outward,
                                 .normal = cross(outward, up),
                                 .width = width,
                                 .height = height,
                                 .color = channelsOf(header.dimtext_color),
                                 .align = GM_ALIGN_CENTER | GM_ALIGN_KEEP_READABLE};
  addLettering(out, layout, label, kUsualFont);
}

}  // namespace tervane::model
