/*
 * Times four exporters on a chain of 2000 ducts, and next to each the cost of printing the numbers
 * of its output with snprintf. Both kinds go through timeExport, which reads, updates and draws
 * the model before the watch starts. The snprintf runs then collect the numbers from the exported
 * text and start the watch again, so the export itself is not in their figure.
 */
#include <charconv>
#include <cstdio>
#include <vector>

#include "bench/duct_chain.h"
#include "bench/workload.h"
#include "tervane/foundation/byte_stream.h"
#include "tervane/geometry/model.h"
#include "tervane/model/model_class.h"

namespace tervane::bench {
namespace {

constexpr int kDucts = 2000;

using Export = bool (*)(CZmodel&, const CGmModel&, CByteStream&);

// Leaves the exported text in `out` for the caller, who may also start the stopwatch again for a
// measurement of its own.
double timeExport(Export write, Stopwatch& stopwatch, CByteStream& out) {
  const authoring::Bytes stream = ductChain(kDucts);
  CZmodel model;
  CGmModel picture;
  short error = 0;
  require(model.readStream(nullptr, stream.data(), static_cast<int32_t>(stream.size()), error) &&
              model.update() && model.createPic(picture),
          "reading");
  stopwatch.start();
  require(write(model, picture, out), "exporting");
  return stopwatch.seconds();
}

struct Number {
  double value;
  bool isWhole;
};

// Only numbers that stand alone count, and not the digits in a name or a UUID.
std::vector<Number> numbersIn(CByteStream& stream) {
  constexpr const char* kSeparators = " \n,:[]{}\"";
  std::string text(static_cast<size_t>(stream.dataLen()), ' ');
  stream.setCurPos(0);
  stream.read(text.data(), stream.dataLen());

  std::vector<Number> numbers;
  for (size_t start = 0, end = 0; start < text.size(); start = end + 1) {
    // Without a further separator find_first_of gives npos, the largest size_t, so the minimum is
    // the end of the text and the loop finishes after this word. Two separators in a row give an
    // empty word, which from_chars rejects.
    end = std::min(text.find_first_of(kSeparators, start), text.size());
    const std::string_view word(text.data() + start, end - start);
    double value = 0;
    const auto parsed = std::from_chars(word.begin(), word.end(), value, std::chars_format::fixed);
    // The word has to be used up entirely: "3DFACE" stops at the D and "1e5" at the e, as the
    // fixed format takes no exponent. "12" is kept as whole, "12.0" as a number with decimals.
    if (parsed.ec == std::errc() && parsed.ptr == word.end())
      numbers.push_back({value, word.find('.') == std::string_view::npos});
  }
  return numbers;
}

Run exporting(Export write) {
  return [write](Stopwatch& stopwatch) {
    CByteStream out;
    return timeExport(write, stopwatch, out);
  };
}

Run printingNumbersOf(Export write) {
  return [write](Stopwatch& stopwatch) {
    CByteStream out;
    timeExport(write, stopwatch, out);
    const std::vector<Number> numbers = numbersIn(out);
    stopwatch.start();
    int64_t printed = 0;
    char text[64];
    for (const Number number : numbers) {
      // Whole numbers are printed without decimals, the others with six. The sum counts
      // characters, not numbers.
      printed += number.isWhole
                     ? std::snprintf(text, sizeof text, "%lld", static_cast<long long>(number.value))
                     : std::snprintf(text, sizeof text, "%.6f", number.value);
    }
    require(printed > kDucts, "every duct is written");
    return stopwatch.seconds();
  };
}

bool toJson(CZmodel& model, const CGmModel& picture, CByteStream& out) {
  return model.writeZmdJson(out, picture, 1, 0);
}

bool toThreeJs(CZmodel& model, const CGmModel& picture, CByteStream& out) {
  return model.writeThreeJsJSON(out, picture, nullptr, 1, 0);
}

bool toX3d(CZmodel& model, const CGmModel& picture, CByteStream& out) {
  return model.writeX3d(out, picture, false, 0, 0);
}

bool toDxf(CZmodel& model, const CGmModel& picture, CByteStream& out) {
  return model.exportDxfPic(nullptr, picture, nullptr, &out, nullptr, 32, 0);
}

const Workload kWorkloads[] = {
    {"export/json", exporting(toJson)},       {"export/json.snprintf", printingNumbersOf(toJson)},
    {"export/threejs", exporting(toThreeJs)}, {"export/threejs.snprintf", printingNumbersOf(toThreeJs)},
    {"export/x3d", exporting(toX3d)},         {"export/x3d.snprintf", printingNumbersOf(toX3d)},
    {"export/dxf", exporting(toDxf)},         {"export/dxf.snprintf", printingNumbersOf(toDxf)}};

}  // namespace
}  // namespace tervane::bench
