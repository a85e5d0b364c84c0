/*
 * Times a change of the parameter L together with the update and the new picture that follow;
 * reading the model comes before the watch starts.
 */
#include "bench/duct_chain.h"
#include "bench/workload.h"
#include "tervane/geometry/model.h"
#include "tervane/model/model_class.h"

namespace tervane::bench {
namespace {

Run regenerating(int ducts) {
  return [ducts](Stopwatch& stopwatch) {
    const authoring::Bytes stream = ductChain(ducts);
    CZmodel model;
    CGmModel picture;
    short error = 0;
    require(model.readStream(nullptr, stream.data(), static_cast<int32_t>(stream.size()), error), "reading");
    stopwatch.start();
    // The chain was built with L = 1000, so 800 changes the length of each duct and shifts those
    // placed on its end.
    require(model.setParamValue("L", 800.0) && model.update() && model.createPic(picture), "regenerating");
    const double seconds = stopwatch.seconds();
    require(static_cast<gm_model*>(picture)->count >= 3 * ducts, "every duct is drawn");
    return seconds;
  };
}

const Workload kWorkloads[] = {{"regenerate/200", regenerating(200)},
                               {"regenerate/2000", regenerating(2000)}};

}  // namespace
}  // namespace tervane::bench
