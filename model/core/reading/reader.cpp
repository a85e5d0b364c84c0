/*
 * Turns an open database stream into a filled model. The header record comes first, since its
 * version decides whether the stream can be read and how the attributes of later records are
 * taken. One pass then hands each record, by its class, to a table reader or makes an element of
 * it, and closing passes reset the model, purge elements that do not link and number materials and
 * bitmaps. Nested models run through the same path at a greater depth. Handles are owned by smart
 * pointers and lack of memory is thrown, while other failures come back as null or a result code.
 */
#include "model/core/reading/reader.h"

#include "database/failure.h"
#include "foundation/text/format.h"
#include "foundation/text/parse.h"
#include "model/core/elements/element_kinds.h"
#include "model/core/reading/table_readers.h"
#include "model/core/warnings.h"
#include "tervane/database/flat_files.h"
#include "tervane/database/flat_records.h"

namespace tervane::model {
namespace {

constexpr size_t kRawIdSize = 256;
constexpr size_t kLongestOpenMessage = 359;

struct TableClass {
  std::string_view recordClass;
  void (*read)(zmodel_datatype&, const TableRecord&);
};

constexpr TableClass kTableClasses[] = {
    {"AP", zm_param_read},    {"VR", zm_variable_read}, {"PE", zm_pen_read},       {"MA", zm_material_read},
    {"BD", zm_submodel_read}, {"ZL", zm_lamp_read},     {"FS", zm_fontstyle_read},
};

struct RecordReleaser {
  void operator()(zbase_record_handletype* record) const { zbreleaserec(record); }
};
using Record = std::unique_ptr<zbase_record_handletype, RecordReleaser>;

// No record may be missed for want of memory, or the product would silently lack a part.
void throwIfOutOfMemory(int16_t databaseStatus) {
  if (databaseStatus == db::kOutOfMemory) throw std::bad_alloc();
}

// A null record can mean the end of the records or a failure, so the file's last error is asked.
// Only lack of memory throws; otherwise the empty Record ends the caller's loop.
Record fetched(zbase_file_handletype& file, zbase_record_handletype* record) {
  if (record == nullptr) throwIfOutOfMemory(zbgetlasterror(&file));
  return Record(record);
}

// The handle is owned before the status is tested, so that it is released on the throw and on a
// failing status too.
Database opened(zbase_file_handletype* file, int16_t status) {
  Database database(file);
  throwIfOutOfMemory(status);
  return status == kSuccess ? std::move(database) : nullptr;
}

void readElement(zmodel_datatype& model, ElementKind kind, const TableRecord& record) {
  enum PointUse { kConnection = 1, kNode = 3 };
  constexpr AttributeId kPointUse = 1115;
  // Point records share one class and are told apart by this attribute: 1 makes a connection
  // point, 3 a node point, and other values leave a plain point.
  if (kind == otPoint && record.attributes.zm_att_u16(kPointUse) == kConnection) kind = otConnectionPoint;
  if (kind == otPoint && record.attributes.zm_att_u16(kPointUse) == kNode) kind = otNodePoint;

  std::unique_ptr<zm_object> element = zm_object_create(kind);
  element->read(record.attributes);
  element->id = record.id;
  // Keeps next_id above the ids read so far: from 1, ids 7 and 3 leave 8. The cap comes before the
  // addition because INT32_MAX + 1 would overflow.
  model.next_id = std::max(model.next_id, std::min(record.id, INT32_MAX - 1) + 1);
  model.objects.push_back(std::move(element));
}

void readRecord(zmodel_datatype& model, zbase_file_handletype& file, zbase_record_handletype& stored,
                int depth) {
  uint8_t classId[kRawIdSize] = {};
  char rawId[kRawIdSize] = {}, idText[kRawIdSize] = {};
  throwIfOutOfMemory(zbgetID(&file, &stored, classId, rawId));
  throwIfOutOfMemory(zbobjIDtosz(&file, rawId, idText));

  const Attributes attributes(file, stored, model.file_version);
  // The text is kept beside the number because variables split it by digits, leading zeros
  // included. A negative id becomes 0, so table readers need no test below that. The record only
  // views the buffers here and must not outlive this call.
  const TableRecord record{attributes, idText, std::max(parseInt32(idText).value, 0), depth};
  const std::string_view recordClass(reinterpret_cast<const char*>(classId), 2);
  for (const TableClass& table : kTableClasses) {
    if (table.recordClass == recordClass) return table.read(model, record);
  }
  if (const std::optional<ElementKind> kind = kindOfRecordClass(recordClass))
    readElement(model, *kind, record);
}

// With duplicate ids the first element in the list keeps the entry, as emplace does not replace.
// The map holds plain pointers, so it must be rebuilt whenever elements have gone.
void indexElements(zmodel_datatype& model) {
  model.objectsById.clear();
  for (const auto& element : model.objects) model.objectsById.emplace(element->id, element.get());
}

void reportBroken(HWND owner, const zm_object& element) {
  if (owner == nullptr) return;
  const char* typeName = zm_objtype_get_info(element.kind).typeName;
  zm_warning_box(owner, formatText("Erroneous references in%s\r\nIt will be deleted", typeName).c_str());
}

// Removing an element breaks those that refer to it, so the purge goes on until all that are left link.
void zm_model_purge_broken(HWND owner, zmodel_datatype& model) {
  for (bool removedAny = true; removedAny;) {
    indexElements(model);
    // Elements built on profiles link first, so that those which fail have already left the index
    // when the placing ones look up their references. The last round removes nothing, which means
    // that the survivors have linked against the final set.
    for (const ElementClass linking : {ElementClass::kBuiltOnProfiles, ElementClass::kPlacing}) {
      for (auto& element : model.objects) {
        if (!element || zm_object_class(*element) != linking || element->link_refs(model)) continue;
        reportBroken(owner, *element);
        // The entry may belong to another element with the same id, so it is erased only if it
        // points to this one.
        if (zm_model_find_object(model, element->id) == element.get()) model.objectsById.erase(element->id);
        // The slot stays as a null until the round is over, because erasing it here would upset
        // the loop over the list.
        element.reset();
      }
    }
    removedAny = std::erase(model.objects, nullptr) > 0;
  }
}

}  // namespace

void DatabaseCloser::operator()(zbase_file_handletype* file) const { zbreleasefile(file); }

Database openModelFile(HWND owner, const WideChar* path) {
  int16_t status = 0;
  zbase_file_handletype* file = zbreadstreamw(path, &status);
  Database database = opened(file, status);
  if (!database) {
    const WideString message = WideString(WIDE("Cannot open file\r\n")).append(viewOf(path));
    // The heading takes 18 characters, so a path of up to 341 is shown whole.
    zm_warning_boxw(owner, message.substr(0, kLongestOpenMessage).c_str());
  }
  return database;
}

Database openModelStream(ByteView bytes) {
  int16_t status = 0;
  zbase_file_handletype* file = zbreadstreambuf(bytes.data(), static_cast<uint32_t>(bytes.size()), &status);
  return opened(file, status);
}

int zm_model_read_records(HWND owner, zmodel_datatype& model, zbase_file_handletype& file, int depth) {
  constexpr uint8_t kHeaderClass[kRawIdSize] = {'0', '0'};
  // The span ends with the database, which every caller releases next.
  throwIfOutOfMemory(zbbeginquickread(&file));
  const Record header = fetched(file, zbfirstmember(&file, kHeaderClass));
  if (!header) return kNoModel;
  // The version is passed as 0 because it is this very record that tells it.
  zm_model_read_header(model, Attributes(file, *header, 0));
  if (model.file_version > kNewestFileVersion) return kFileTooNew;

  // The next record is found from the current one, which is released only when the assignment
  // replaces it.
  for (Record record = fetched(file, zbfirstrec(&file)); record;
       record = fetched(file, zbnextrec(&file, record.get()))) {
    readRecord(model, file, *record, depth);
  }
  std::reverse(model.objects.begin(), model.objects.end());

  if (model.font_styles.empty()) zm_fontstyle_add_default(model.font_styles);
  zm_model_reset_objects(model);
  zm_model_build_varset(model);
  zm_model_purge_broken(owner, model);
  // Numbering starts at 1 in each model, nested ones included, and follows the purge.
  int32_t nextMaterial = 1, nextBitmap = 1;
  zm_model_number_materials(model, nextMaterial);
  zm_model_number_bitmaps(model, nextBitmap);
  return kSuccess;
}

int zm_model_read_file(HWND owner, zmodel_datatype& model, const WideChar* path) {
  const Database file = openModelFile(owner, path);
  return file ? zm_model_read_records(owner, model, *file) : kCannotOpen;
}

}  // namespace tervane::model
