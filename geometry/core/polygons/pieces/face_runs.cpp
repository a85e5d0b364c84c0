/*
 * Splits a model's nodes into runs, each from a face's start node through its end node, and turns
 * such a run into points; nodes between faces are skipped.
 */
#include "geometry/core/polygons/pieces/face_runs.h"

#include "geometry/core/nodes/node_reader.h"

namespace tervane {

FaceRuns faceRunsOf(const gm_model& model) {
  FaceRuns runs;
  for (NodeReader nodes(model); !nodes.atEnd() && !runs.lastIsOpen;) {
    if (!nodes.isAt(GMNODE_PFACE_STARTPOINT)) {
      nodes.skip();
    } else if (const Nodes face = nodes.takeThrough(GMNODE_PFACE_ENDPOINT); !face.empty()) {
      runs.faces.push_back(face);
    } else {
      // Ends the loop; the faces found before stay in the list.
      runs.lastIsOpen = true;
    }
  }
  return runs;
}

std::vector<Vec3> cornersOf(Nodes run) {
  std::vector<Vec3> corners(run.size());
  std::transform(run.begin(), run.end(), corners.begin(), [](const gm_node& node) { return vectorOf(node); });
  return corners;
}

}  // namespace tervane
