/*
 * Builds four parametric duct products. Each function declares parameters and materials, creates
 * elements at the origin and then joins them with place(), handle to handle. Sizes are passed as
 * formula texts over the parameter names, so the parts follow when a parameter changes. The
 * helpers add a group of elements and mostly return the one whose handles the next part, port or
 * dimension is attached to.
 */
#include "examples/authoring/sample_products.h"

#include <cmath>
#include <numbers>

namespace authoring {
namespace {

using Formula = std::string;

// The attributes that hold the formulas of an element's sizes.
enum : int16_t {
  kWidth = 1511,
  kDepth = 1512,
  kLength = 1513,
  kDiameter = 1517,
  kSecondDiameter = 1518,
  kRadius = 1519,
  kSecondRadius = 1520,
};

constexpr Xyz kEast = {1, 0, 0}, kWest = {-1, 0, 0}, kNorth = {0, 1, 0}, kSouth = {0, -1, 0},
              kUpwards = {0, 0, 1};
constexpr Color kZinc = {196, 202, 208}, kRubber = {50, 50, 55};

// The handle points of a round duct, and that of an elbow's second end.
constexpr int kStart = 0, kEnd = 1, kSecondEnd = 2;

// A duct with this flag hides what lies behind its wall only, so that one sees into its open ends.
constexpr uint16_t kHollow = 0x100;

Record& duct(ModelBuilder& model, const Record& material, Xyz direction, const Formula& diameter,
             const Formula& length) {
  return model.element("CY")
      .at({}, direction)
      .text(kDiameter, diameter)
      .text(kLength, length)
      .material(material);
}

Record& ring(ModelBuilder& model, const Record& material, Xyz axis, const Formula& radius,
             const Formula& tubeRadius) {
  return model.element("TR")
      .at({}, axis)
      .text(kRadius, radius)
      .text(kSecondRadius, tubeRadius)
      .material(material);
}

// A cylinder whose ends are closed up to a bore.
Record& disc(ModelBuilder& model, const Record& material, Xyz axis, const Formula& diameter,
             const Formula& thickness, const Formula& bore) {
  // The rim is the part that callers move and take handles from; the faces and the bore are placed
  // relative to it.
  Record& rim = duct(model, material, axis, diameter, thickness);
  for (const int end : {kStart, kEnd}) {
    // The parentheses keep a sum whole: "K+40" becomes "(K+40)/2". The bore is halved without
    // them, so it must be a single term such as "DN".
    const Record& face = model.element("CF")
                             .at({}, axis)
                             .text(kSecondRadius, "(" + diameter + ")/2")
                             .text(kRadius, bore + "/2")
                             .material(material);
    model.place({face}, {rim, end});
  }
  model.place({duct(model, material, axis, bore, thickness), kStart}, {rim, kStart});
  return rim;
}

// Rectangular if it is given a height.
const Record& connection(ModelBuilder& model, int id, Handle at, Xyz outward, const Formula& width,
                         const Formula& height = "") {
  // The same numbers mean other sizes on a port than on the elements above: 1512 is its width, but
  // kDepth there.
  enum : int16_t { kId = 1129, kShape = 1130, kOutward = 1461, kPortWidth = 1512, kPortHeight = 1513 };
  Record& point = model.element("PC").point(1451, {}).point(kOutward, outward).number(kId, id);
  // Without a height the shape is 0, and stream() leaves the empty text out.
  point.number(kShape, height.empty() ? 0 : 1).text(kPortWidth, width).text(kPortHeight, height);
  model.place({point}, at);
  return point;
}

// A short pipe with a seal, to push into the next duct. Returns the pipe.
const Record& spigot(ModelBuilder& model, const Record& sheet, const Record& rubber, int id, Handle at,
                     Xyz outward, const Formula& diameter) {
  constexpr double kSealDistance = 25;
  const Record& pipe = duct(model, sheet, outward, diameter, "40").flags(kHollow);
  model.place({pipe, kStart}, at);
  // The offset runs along outward, which must be a unit vector: kWest gives "-25.000000" in x, so
  // the seal sits 25 along the pipe's length of 40.
  model.place({ring(model, rubber, outward, diameter + "/2", "3")}, at,
              std::to_string(outward.x * kSealDistance), std::to_string(outward.y * kSealDistance),
              std::to_string(outward.z * kSealDistance));
  connection(model, id, {pipe, kEnd}, outward, diameter);
  return pipe;
}

// The side is an angle about the measured line: 0 is above it, or east of a vertical one.
void dimension(ModelBuilder& model, const std::string& label, Handle from, Handle to, double side,
               double distance) {
  Record& text = model.element("DT").text(1505, label).number(1305, side).number(1315, distance);
  // As in place(), 1201 and 1101 hold the first handle, 1202 and 1102 the second.
  text.number(1201, from.element.id()).number(1101, from.number);
  text.number(1202, to.element.id()).number(1102, to.number);
}

// Eight nuts on the outer face of a flange.
void addNuts(ModelBuilder& model, const Record& steel, Handle flange, Xyz outward) {
  constexpr int kNuts = 8;
  for (int i = 0; i < kNuts; ++i) {
    // The half step puts the first nut at 22.5 degrees and the next at 67.5, so that none lies on
    // an axis.
    const double angle = (i + 0.5) * 2 * std::numbers::pi / kNuts;
    Record& nut = model.element("NU").at({}, outward).number(1120, 6).number(1303, 12).text(kDiameter, "24");
    // The circle lies in the y-z plane, so the flange must face along x. Its diameter is K, which
    // the model has to define. The first nut gets "0.923880*K/2" and "0.382683*K/2".
    model.place({nut.material(steel)}, flange, "", std::to_string(std::cos(angle)) + "*K/2",
                std::to_string(std::sin(angle)) + "*K/2");
  }
}

void addHandwheel(ModelBuilder& model, const Record& paint, Handle hub) {
  // The ring's radius and the spokes' length are both DN*0.9, so the spokes reach the ring. The
  // model has to define DN.
  model.place({ring(model, paint, kUpwards, "DN*0.9", "9")}, hub);
  for (const Xyz spoke : {kEast, kWest, kNorth, kSouth})
    model.place({duct(model, paint, spoke, "12", "DN*0.9"), kStart}, hub);
  model.place({model.element("BA").at({}).text(kRadius, "17").material(paint)}, hub);
}

}  // namespace

ModelBuilder bend() {
  ModelBuilder model("Bend 90");
  model.parameter("D", 200, 80, 1250);
  const Record& sheet = model.material("Galvanised steel", kZinc);
  const Record& rubber = model.material("Rubber", kRubber, 5);

  const Record& elbow =
      model.element("EL").at({}).number(1305, 180).text(kDiameter, "D").text(kRadius, "D").material(sheet);
  // The inlet is kept because the dimension below measures between two of its handles.
  const Record& inlet = spigot(model, sheet, rubber, 1, {elbow, kEnd}, kWest, "D");
  spigot(model, sheet, rubber, 2, {elbow, kSecondEnd}, kSouth, "D");
  dimension(model, "D", {inlet, 6}, {inlet, 7}, 180, 160);
  return model;
}

ModelBuilder tee() {
  ModelBuilder model("Tee");
  model.parameter("D", 250, 100, 1250);
  model.parameter("D2", 160, 80, 1250);
  // The default D2 of 160 makes L 400, which leaves 120 of the main duct on either side of the
  // branch.
  model.variable("L", "D2+240");
  const Record& sheet = model.material("Galvanised steel", kZinc);
  const Record& rubber = model.material("Rubber", kRubber, 5);

  Record& collar = model.element("CC").at({}).material(sheet);
  collar.text(kWidth, "50").text(kDiameter, "D").text(kSecondDiameter, "D2");
  const Record& main = duct(model, sheet, kEast, "D", "L").flags(kHollow);
  // Centres the main duct below the collar. With the defaults its start moves to x = -200 and z =
  // -175, which is half of D plus the collar's width. That 50 stands in both formulas, so change
  // them together.
  model.place({main, kStart}, {collar}, "-L/2", "", "-D/2-50");
  spigot(model, sheet, rubber, 1, {main, kStart}, kWest, "D");
  spigot(model, sheet, rubber, 2, {main, kEnd}, kEast, "D");
  const Record& branch = spigot(model, sheet, rubber, 3, {collar}, kUpwards, "D2");
  dimension(model, "L", {main, 2}, {main, 6}, 180, 130);
  dimension(model, "D2", {branch, 7}, {branch, 6}, 0, 110);
  return model;
}

ModelBuilder transition() {
  ModelBuilder model("Transition");
  model.parameter("W", 400, 100, 2000);
  model.parameter("H", 300, 100, 2000);
  model.parameter("D", 200, 80, 1250);
  model.parameter("L", 300, 100, 1000);
  const Record& sheet = model.material("Galvanised steel", kZinc);
  const Record& rubber = model.material("Rubber", kRubber, 5);

  constexpr int kRoundEnd = 4;
  Record& body = model.element("RC").at({}, kWest).material(sheet);
  body.text(kWidth, "W").text(kDepth, "H").text(kDiameter, "D").text(kLength, "L");
  // A connection needs a handle to sit on; this point at the body's position serves the
  // rectangular end.
  const Record& middle = model.element("PO").point(1451, {});
  connection(model, 1, {middle}, kEast, "W", "H");
  spigot(model, sheet, rubber, 2, {body, kRoundEnd}, kWest, "D");
  dimension(model, "W", {body, 0}, {body, 1}, 0, 80);
  dimension(model, "H", {body, 3}, {body, 0}, 0, 80);
  return model;
}

ModelBuilder valve() {
  ModelBuilder model("Flanged valve");
  // The three lists are columns of one table and need equal lengths: DN 125, in the second row,
  // goes with L 325 and K 210.
  model.listParameter("DN", {100, 125, 150});
  model.listVariable("L", {300, 325, 350});
  model.listVariable("K", {180, 210, 240});
  const Record& iron = model.material("Cast iron", {40, 90, 170});
  const Record& steel = model.material("Stainless steel", kZinc, 80);
  const Record& paint = model.material("Red paint", {200, 40, 35});

  const Record& body = model.element("BA").at({}).text(kRadius, "DN*0.85").material(iron);
  // The flanges take 20 of L at either end. For L 300 the pipe is 260 long and runs from x = -130
  // to 130, so the flanges end at -150 and 150.
  const Record& pipe = duct(model, iron, kEast, "DN+14", "L-40");
  model.place({pipe, kStart}, {body}, "20-L/2");
  // Each flange points away from the pipe: its kStart meets the pipe, and its kEnd is the outer
  // face that carries the port.
  const Record& inlet = disc(model, iron, kWest, "K+40", "20", "DN");
  const Record& outlet = disc(model, iron, kEast, "K+40", "20", "DN");
  model.place({inlet, kStart}, {pipe, kStart});
  model.place({outlet, kStart}, {pipe, kEnd});
  addNuts(model, steel, {inlet, kEnd}, kWest);
  addNuts(model, steel, {outlet, kStart}, kWest);
  connection(model, 1, {inlet, kEnd}, kWest, "DN");
  connection(model, 2, {outlet, kEnd}, kEast, "DN");

  // Nothing moves the bonnet, so it starts at the body's centre. With DN 100 it rises to 140, past
  // the body's radius of 85, and the stem adds 90, which puts the handwheel at 230.
  const Record& bonnet = disc(model, iron, kUpwards, "DN*0.7", "DN*1.4", "20");
  const Record& stem = duct(model, steel, kUpwards, "20", "DN*0.9");
  model.place({stem, kStart}, {bonnet, kEnd});
  addHandwheel(model, paint, {stem, kEnd});
  dimension(model, "L", {inlet, 6}, {outlet, 6}, 180, 80);
  return model;
}

}  // namespace authoring
