#include "model/core/update/picture.h"

#include <new>
#include <set>

#include "foundation/numeric.h"
#include "model/core/update/copies.h"
#include "tervane/geometry/attribute_writers.h"
#include "tervane/geometry/model_queries.h"

namespace tervane::model {
namespace {

// The filter bits of an element's flags word. Of each pair the first wins.
enum : uint16_t {
  kNotInFaces = 0x1000,
  kNotInEdges = 0x2000,
  kNotInNormalMode = 0x4000,
  kNotInDetailMode = 0x8000
};

uint16_t filterOf(uint16_t flags) {
  uint16_t filter = 0;
  if (hasFlag(flags, kNotInFaces | kNotInEdges))
    filter |= hasFlag(flags, kNotInFaces) ? GM_FILTER_NOT_IN_FACES : GM_FILTER_NOT_IN_EDGES;
  if (hasFlag(flags, kNotInNormalMode | kNotInDetailMode)) {
    filter |= hasFlag(flags, kNotInNormalMode) ? GM_FILTER_NOT_IN_NORMAL_MODE : GM_FILTER_NOT_IN_DETAIL_MODE;
  }
  return filter;
}

// The self-hiding mode and the filter node round the elements.
constexpr int64_t kFramingNodes = 2;

void requirePictureRoom(int64_t nodes) {
  if (nodes > kMostPictureNodes) throw std::bad_alloc();
}

// Counts what the outermost build and the builds nested in it write.
class PictureWork {
 public:
  PictureWork() {
    if (depth_++ == 0) written_ = 0;
  }
  ~PictureWork() { --depth_; }
  PictureWork(const PictureWork&) = delete;
  PictureWork& operator=(const PictureWork&) = delete;

  static void add(int64_t nodes) {
    written_ += nodes;
    if (written_ > kMostPictureWork) throw std::bad_alloc();
  }

 private:
  static inline thread_local int depth_ = 0;
  static inline thread_local int64_t written_ = 0;
};

uint16_t selfHideModeOf(uint16_t hiddenLineMode) {
  enum : uint16_t { kRemoveHidden = 0, kKeepHidden = 1, kKeepHiddenInPlan = 2 };
  return hiddenLineMode == 0 ? kKeepHiddenInPlan : hiddenLineMode == 1 ? kKeepHidden : kRemoveHidden;
}

// Builds a picture for each element, multiplies them, and gathers them in the model's order.
class PictureBuilder {
 public:
  explicit PictureBuilder(zmodel_datatype& model)
      : model_(model), vectors_(model), parts_(model.objects.size()) {
    positions_.reserve(parts_.size());
    for (size_t i = 0; i < parts_.size(); ++i) {
      parts_[i].element = model.objects[i].get();
      positions_[parts_[i].element] = i;
    }
  }

  void buildInto(NodeWriter& out) {
    for (const Part& part : parts_) part.element->profile_use = kNoProfile;
    for (const Part& part : parts_) part.element->mark_profiles(kProfileToBuildOn);
    for (Part& part : parts_) build(part);
    for (Part& part : parts_) {
      if (part.picture.count > 1) zm_object_copy_picture(part, false);
    }
    if (copiesAttached()) copyWithAttached();

    int64_t total = 0;
    for (const Part& part : parts_) total += part.picture.count;
    requirePictureRoom(total);
    PictureWork::add(total + kFramingNodes);
    out.reserve(total + 1);
    for (const Part& part : parts_) out.add(nodesOf(part.picture));
  }

 private:
  struct Part {
    zm_object* element = nullptr;
    OwnedModel picture;
    int32_t pending = 0;  ///< the elements placed on it whose pictures it has yet to take in
  };

  Part& partOf(const zm_object& element) { return parts_[positions_.at(&element)]; }

  void build(Part& part) {
    zm_object& element = *part.element;
    if (element.profile_use != kNoProfile || element.hidden) return;
    // A model's first block has room for a hundred nodes, where most pictures need a few: each is drawn
    // on the scratch model, which keeps its room, and copied in its size.
    scratch_.count = 0;
    NodeWriter out(&scratch_);
    const uint16_t filter = filterOf(element.filter_flags());
    if (filter != 0) out.add(GMNODE_FILTER, filter);
    element.build_picture(out, model_);
    if (filter != 0) out.add(GMNODE_FILTER, 0);
    gm_model_append_model(&part.picture, &scratch_);
    element.mark_profiles(kProfileBuiltOn);
  }

  // Every vector copies the picture as it was before any of them did.
  void zm_object_copy_picture(Part& part, bool withAttached) {
    OwnedModel original;
    for (const PositionVector* vector : vectors_.of(*part.element)) {
      if (copiedBy(*vector, model_.header) != part.element || vector->withAttached != withAttached) continue;
      if (original.count == 0) gm_model_append_model(&original, &part.picture);
      requirePictureRoom(part.picture.count + int64_t{std::max<int16_t>(vector->count, 1)} * original.count);
      addCopies(*vector, nodesOf(original), part.picture);
    }
  }

  bool copiesAttached() const {
    return std::any_of(vectors_.all().begin(), vectors_.all().end(), [&](const PositionVector* vector) {
      return vector->withAttached && copiedBy(*vector, model_.header) != nullptr;
    });
  }

  static bool attaches(const PositionVector& vector) {
    return vector.places() && vector.base != nullptr && vector.target != nullptr &&
           vector.base != vector.target;
  }

  // From the outermost elements inwards, each is copied and then handed to the element it is placed on.
  // Elements that are placed on each other in a circle stay as they are.
  void copyWithAttached() {
    for (const PositionVector* vector : vectors_.all()) {
      if (attaches(*vector)) ++partOf(*vector->base).pending;
    }
    std::set<size_t> complete;
    for (size_t i = 0; i < parts_.size(); ++i) {
      if (parts_[i].pending == 0) complete.insert(complete.end(), i);
    }
    while (!complete.empty()) {
      Part& part = parts_[complete.extract(complete.begin()).value()];
      if (part.picture.count > 0) zm_object_copy_picture(part, true);
      for (const PositionVector* vector : vectors_.of(*part.element)) {
        if (!attaches(*vector) || vector->target != part.element) continue;
        Part& base = partOf(*vector->base);
        requirePictureRoom(int64_t{base.picture.count} + part.picture.count);
        gm_model_append_model(&base.picture, &part.picture);
        gm_model_reset(&part.picture);
        if (--base.pending == 0) complete.insert(positions_.at(base.element));
      }
    }
  }

  zmodel_datatype& model_;
  VectorIndex vectors_;
  std::vector<Part> parts_;
  std::unordered_map<const zm_object*, size_t> positions_;
  OwnedModel scratch_;
};

}  // namespace

void zm_model_build_picture(zmodel_datatype& model, NodeWriter& out, const PictureOptions& options) {
  const auto numberAfter = [](int32_t first) { return std::min(first, INT32_MAX - 1) + 1; };
  if (int32_t next = numberAfter(options.firstMaterial); options.firstMaterial > 0)
    zm_model_number_materials(model, next);
  if (int32_t next = numberAfter(options.firstBitmap); options.firstBitmap > 0)
    zm_model_number_bitmaps(model, next);

  const PictureWork work;
  out.add(GMNODE_SELFHIDEMODE, selfHideModeOf(model.header.hidden_line_mode), Eye().direction);
  PictureBuilder(model).buildInto(out);
  if (options.optimizeOrder) gm_model_optimize_order(out.model());
  out.add(GMNODE_FILTER, 0);
}

}  // namespace tervane::model
