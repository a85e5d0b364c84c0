/*
 * Supplies the arguments for the null-argument calls and releases what those calls make. Handles
 * are built on first request and kept for the life of their Live, some on top of others: a record
 * needs the database, a hidden-line run needs the model. Results given to owned() and blocks from
 * block() go on a list of release functions, which the destructor runs backwards before it
 * releases the cached handles.
 */
#include "tests/package/null_arguments/live_arguments.h"

#include <cstdio>

#include "examples/authoring/model_builder.h"
#include "tervane/database/dictionary_functions.h"
#include "tervane/database/flat_records.h"
#include "tervane/geometry/coordinate_systems.h"
#include "tervane/geometry/model_store.h"
#include "tervane/geometry/module.h"
#include "tervane/view/control.h"
#include "tests/support/database/flat_database.h"

namespace tervane::test {
namespace {

// Room for every buffer that a count of 2 can ask for, such as two 4x4 matrices of doubles or two texts of
// 251 wide characters.
constexpr size_t kBlockSize = 64 * 1024;

// Aborts instead of passing null on, since a second null argument would spoil a call that is to be
// tried with one.
template <class T>
T* mustExist(T* made, const char* what) {
  if (made == nullptr) {
    std::fprintf(stderr, "No live %s for the calls\n", what);
    std::abort();
  }
  return made;
}

authoring::Bytes productStream() {
  authoring::ModelBuilder builder("Nulls");
  builder.parameter("L", 100);
  builder.pen(1, {0, 0, 0});
  return builder.stream();
}

}  // namespace

// The raw pointers are released by ~Live. The database is deleted with this struct, after that
// destructor's body, so it outlives the record.
struct Live::Handles {
  std::unique_ptr<gm_model> model;
  zd_handle_type* view = nullptr;
  zmodel_datatype* product = nullptr;
  std::unique_ptr<FlatDatabase> database;
  zbase_record_handletype* record = nullptr;
  gm_edgepic_hide_state* hiding = nullptr;
};

Live::Live() : handles_(std::make_unique<Handles>()) {}

Live::~Live() {
  // Newest first, so that a thing made from an earlier one goes before it.
  for (auto release = released_.rbegin(); release != released_.rend(); ++release) (*release)();
  // Taking the result ends the run, which has to happen before the model it was started on is
  // released.
  if (handles_->hiding) gm_edgepic_hide_get_result(handles_->hiding, nullptr);
  // This releases what the model holds; the struct itself belongs to the unique_ptr.
  if (handles_->model) gm_model_release(handles_->model.get());
  if (handles_->view) zd_release(handles_->view);
  if (handles_->product) zm_release(handles_->product);
  if (handles_->record) zbreleaserec(handles_->record);
}

gm_model* Live::model() {
  if (!handles_->model) {
    handles_->model = std::make_unique<gm_model>();
    gm_model_init(handles_->model.get());
    // A closed square, so that passes over the nodes have something to do.
    const double corners[][3] = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}};
    gm_model_append_point(handles_->model.get(), GMNODE_PLINE_STARTPOINT, 0, corners[0]);
    for (int i = 1; i < 4; ++i)
      gm_model_append_point(handles_->model.get(), GMNODE_PLINE_MIDPOINT, 0, corners[i]);
    gm_model_append_point(handles_->model.get(), GMNODE_PLINE_ENDPOINT, 0, corners[4]);
  }
  return handles_->model.get();
}

zd_handle_type* Live::view() {
  if (!handles_->view) handles_->view = mustExist(zd_create_without_wnd(0, 0, 64, 64), "view");
  return handles_->view;
}

zmodel_datatype* Live::product() {
  if (!handles_->product) {
    // Built once for the process and shared, while each Live reads its own product from it.
    static const authoring::Bytes stream = productStream();
    uint16_t error = 0;
    handles_->product = mustExist(
        zm_read_streambuf(nullptr, stream.data(), static_cast<uint32_t>(stream.size()), &error), "model");
  }
  return handles_->product;
}

zbase_file_handletype* Live::file() {
  if (!handles_->database) {
    handles_->database = std::make_unique<FlatDatabase>();
    mustExist(static_cast<zbase_file_handletype*>(*handles_->database), "database");
  }
  return *handles_->database;
}

zbase_record_handletype* Live::record() {
  if (!handles_->record) {
    const uint32_t id = 1;
    handles_->record = mustExist(zbcreaterec(file(), asBytes("A0"), &id), "record");
  }
  return handles_->record;
}

zbase_ddz_handletype* Live::dictionary() {
  // Called for its effect: it creates the database that the next line reads.
  file();
  return handles_->database->dictionary.handle();
}

gm_edgepic_hide_state* Live::hiding() {
  if (!handles_->hiding) {
    gm_eyeinfo eye;
    const double down[3] = {0, 0, -1};
    gm_eyeinfo_init(&eye, down, nullptr);
    handles_->hiding = mustExist(gm_edgepic_hide_init(model(), &eye, nullptr), "hidden-line run");
  }
  return handles_->hiding;
}

template <class T, class Release>
T* Live::ownedBy(T* made, Release release) {
  if (made != nullptr) released_.push_back([made, release] { release(made); });
  return made;
}

zbase_ddz_handletype* Live::owned(zbase_ddz_handletype* dictionary) {
  return ownedBy(dictionary, ddz_releasedatabase);
}
zbase_file_handletype* Live::owned(zbase_file_handletype* file) { return ownedBy(file, zbreleasefile); }
zbase_record_handletype* Live::owned(zbase_record_handletype* record) {
  return ownedBy(record, zbreleaserec);
}
gm_edgepic_hide_state* Live::owned(gm_edgepic_hide_state* run) {
  return ownedBy(run, [](gm_edgepic_hide_state* made) { gm_edgepic_hide_get_result(made, nullptr); });
}
zmodel_datatype* Live::owned(zmodel_datatype* model) { return ownedBy(model, zm_release); }
zd_handle_type* Live::owned(zd_handle_type* view) { return ownedBy(view, zd_release); }
// A pointer type without an overload of its own converts to void* and ends here, so a new handle
// type needs an overload to reach its own release function.
void* Live::owned(void* block) { return ownedBy(block, gm_free_mem); }

void* Live::block() {
  void* made = std::calloc(1, kBlockSize);
  released_.push_back([made] { std::free(made); });
  return made;
}

std::string isBadArgument(int result) { return result == -1 ? "" : std::to_string(result); }
// Takes any negative number, where isBadArgument takes -1 alone: -2 passes here but comes back as
// "-2" from the other.
std::string isFailure(int result) { return result < 0 ? "" : std::to_string(result); }
std::string isZero(int result) { return result == 0 ? "" : std::to_string(result); }
std::string isNull(const void* result) { return result == nullptr ? "" : "a pointer"; }
std::string isFalse(bool result) { return result ? "true" : ""; }

}  // namespace tervane::test
