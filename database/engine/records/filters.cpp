/*
 * Turns an attribute id, an operator and a value from the caller into a condition, and tests
 * records against the conditions of a file. zb_add_filter sets type, operator and value in this
 * order, because each step depends on the fields set before it, and then appends the condition to
 * the file's list. zb_filter_accepts requires a record to meet all of them. For each one the
 * attribute is fetched and its items are compared, as wide text or through zb_filter_compare.
 */
#include "database/engine/records/filters.h"

#include <tuple>

#include "database/dictionary/plain_text.h"
#include "database/dictionary/type_table.h"
#include "database/engine/file/operation.h"
#include "database/engine/records/attributes.h"
#include "database/failure.h"
#include "foundation/memory/guard.h"
#include "foundation/text/letter_case.h"

namespace tervane::db {
namespace {

// This id stands for the record's own id, which is not stored as an attribute.
constexpr int16_t kObjectId = 0;
constexpr size_t kMaxOperatorLength = 40;
constexpr int kMaxNarrowTextSize = 89;

/// The first that occurs anywhere in the caller's text counts, so "!=" is "=".
constexpr std::pair<std::string_view, FilterOp> kOperators[] = {
    {">=", FilterOp::kAtLeast}, {"<=", FilterOp::kAtMost}, {"<>", FilterOp::kDifferent},
    {">", FilterOp::kGreater},  {"<", FilterOp::kLess},    {"=", FilterOp::kEqual},
    {"!", FilterOp::kAbsent},
};

Status refuse(Status code) { return zb_report_error(code, WIDE("(Add filter)")); }

bool isText(const FilterItem& item) { return item.type == ty_string || item.type == ty_fixedtext; }

Status setType(FilterItem& item, const FileHandle& file) {
  item.charset = file.dictionary->getCharsetId(item.attId);
  if (item.attId == kObjectId) {
    item.type = file.header.hasNumericIds() ? ty_long : ty_string;
    item.itemSize = file.header.hasNumericIds() ? kNumericIdLength : 0;
    return kOk;
  }
  int16_t baseType = 0;
  const int16_t type = file.dictionary->attIdToDatatypeIds(item.attId, baseType);
  // A user type can be compared only if it is based on fixed text; it is then treated as that base
  // type.
  if (type >= kFirstAttributeId && baseType != ty_fixedtext) return refuse(kFilterOnBinaryType);
  item.type = type >= kFirstAttributeId ? baseType : type;
  item.itemSize = file.dictionary->datatypeSize(type);
  return kOk;
}

std::string cleanedOperator(const char* op) {
  std::string cleaned;
  // Blanks and characters outside ASCII are dropped and letters raised, so " x >= " becomes "X>=".
  for (size_t i = 0; i < kMaxOperatorLength && op[i] != '\0'; ++i)
    if (!isBlank(op[i]) && static_cast<uint8_t>(op[i]) < 0x80) cleaned += toAsciiUpper(op[i]);
  return cleaned;
}

Status setOperator(FilterItem& item, std::string_view op, bool hasValue) {
  if (op.empty()) {
    // Text with a value but no operator is searched for the value. In other cases the operator
    // keeps the default of FilterItem.
    if (isText(item) && hasValue) item.op = FilterOp::kContains;
    return kOk;
  }
  if (op[0] >= 'X' && op[0] <= 'Z') {
    if (item.type != ty_point) return refuse(kFilterSyntax);
    // The letter selects one float of a point: 'Z' is 2 after 'X' and gives offset 8.
    item.offset = (op[0] - 'X') * static_cast<int>(sizeof(float));
    if (op.size() == 1) return kOk;
  }
  // The symbols of two characters come first in the table, since "X>=" also contains ">" and "=".
  for (const auto& [symbol, meaning] : kOperators) {
    if (op.find(symbol) == op.npos) continue;
    item.op = meaning;
    return kOk;
  }
  return refuse(kFilterSyntax);
}

/// -1 stands for a value that is too long.
Status setValue(FilterItem& item, ByteView value, WideView text) {
  if (item.op == FilterOp::kPresent || item.op == FilterOp::kAbsent) return kOk;
  if (!isText(item)) {
    if (value.empty()) return refuse(kFilterSyntax);
    if (value.size() > sizeof item.value) return kIoError;
    std::memcpy(item.value, value.data(), value.size());
    // From here on a single coordinate is compared as a float. The item size stays that of the
    // whole point, so valueMatches still steps from point to point.
    if (item.type == ty_point) item.type = ty_float;
    return kOk;
  }
  // Wide text takes precedence; the narrow value is used, and its length limited, only when there
  // is none.
  if (text.empty() && (value.empty() || value.size() > kMaxNarrowTextSize)) return refuse(kFilterSyntax);
  item.text = text;
  if (text.empty())
    item.text =
        toWide(viewOfField(reinterpret_cast<const char*>(value.data()), value.size()), kCodePageSystem);
  // textMatches raises the record's text in the same way, so this search ignores case. The other
  // operators compare text as it stands.
  if (item.op == FilterOp::kContains) makeUpper(item.text);
  return item.text.size() > FilterItem::kMaxTextLength ? kIoError : kOk;
}

// `order` is negative, zero or positive as the record's value is below, equal to or above that of
// the filter. An operator not listed here is taken as equality.
bool holds(FilterOp op, int order) {
  switch (op) {
    case FilterOp::kAtLeast: return order >= 0;
    case FilterOp::kAtMost: return order <= 0;
    case FilterOp::kDifferent: return order != 0;
    case FilterOp::kGreater: return order > 0;
    case FilterOp::kLess: return order < 0;
    default: return order == 0;
  }
}

bool textMatches(const FilterItem& item, WideString text) {
  if (item.op != FilterOp::kContains) return holds(item.op, text.compare(item.text));
  makeUpper(text);
  return !text.empty() && text.find(item.text) != text.npos;
}

bool fieldMatches(const FilterItem& item, ByteView field) {
  if (!isText(item)) return holds(item.op, zb_filter_compare(field.data(), item.type, item.value));
  std::string_view text = viewOfField(reinterpret_cast<const char*>(field.data()), field.size());
  // Fixed text is padded, so "AB" followed by blanks has to equal a filter value of "AB".
  if (item.type == ty_fixedtext) text = withoutTrailingBlanks(text);
  return textMatches(item, toWide(text, codePageOf(item.charset)));
}

bool idMatches(const FilterItem& item, const zbase_objidtype& id) {
  // A record always has an id, so the test for presence holds and the one for absence does not.
  if (item.op == FilterOp::kAbsent || item.op == FilterOp::kPresent) return item.op == FilterOp::kPresent;
  if (item.type == ty_string) return textMatches(item, idToWsz(id, item.charset));
  uint32_t number = 0;
  return idGetNumber(id, number) && fieldMatches(item, bytesAt(&number, sizeof number));
}

// One matching item is enough, so kDifferent holds as soon as any item differs from the filter's
// value.
bool valueMatches(const FilterItem& item, const zbase_attiteminfotype& value) {
  if (item.type == ty_string) return fieldMatches(item, value.values);
  const int64_t fieldSize = item.type == ty_fixedtext ? item.itemSize : builtInSize(item.type);
  for (int64_t i = 0; i < value.itemCount; ++i) {
    // For the Z coordinate of the second point, with points of 12 bytes, this is 1 * 12 + 8 = 20,
    // and the float ends at 24.
    const int64_t start = i * item.itemSize + item.offset;
    if (item.itemSize < 1 || start + fieldSize > std::ssize(value.values)) return false;
    if (fieldMatches(item, value.values.subspan(start, fieldSize))) return true;
  }
  return false;
}

/// 1, 0 or a failure.
Status accepts(const FilterItem& item, const FileHandle& file, const Record& record) {
  if (item.attId == kObjectId) return idMatches(item, record.id);
  zbase_attiteminfotype value;
  const Status found = attGet(record, file, item.attId, value);
  if (found < 0) return found;
  // A missing attribute meets only kAbsent. A record without the attribute is therefore refused by
  // kDifferent too.
  if (found == 0 || item.op == FilterOp::kAbsent) return found == 0 && item.op == FilterOp::kAbsent;
  return item.op == FilterOp::kPresent || valueMatches(item, value);
}

/// Also 0 when either is not a number.
template <class T>
int threeWay(const T& a, const T& b) {
  return (a > b) - (a < b);
}

template <class T>
int compareAs(const void* a, const void* b) {
  // Values in a record are not aligned, so they are copied out before they are compared.
  return threeWay(loadUnaligned<T>(a), loadUnaligned<T>(b));
}

std::tuple<int, int, int> dateOrder(const void* value) {
  const auto date = loadUnaligned<ZbDataType::date>(value);
  // The tuple compares year, then month, then day, whatever the order of the fields in the stored
  // date.
  return {int{date.year}, date.month, date.day};
}

}  // namespace

Status zb_add_filter(FileHandle& file, int16_t attId, const char* op, const void* value, int valueSize,
                     const WideChar* text) {
  const Status status = guarded(kOutOfMemory, [&] {
    const ByteView bytes = bytesAt(value, valueSize);
    FilterItem item{.attId = attId};
    Status result = setType(item, file);
    if (result == kOk && op != nullptr)
      result = setOperator(item, cleanedOperator(op), !bytes.empty() || !viewOf(text).empty());
    if (result == kOk) result = setValue(item, bytes, viewOf(text));
    // Appended only when every step has succeeded, so a refused condition leaves the list as it
    // was.
    if (result == kOk) file.filters.push_back(std::move(item));
    return result;
  });
  // Only a value that is too long or a lack of memory is recorded on the handle. Other refusals,
  // such as a syntax error, are just returned.
  if (status == kIoError || status == kOutOfMemory) recordError(file, status);
  return status;
}

void zb_reset_filters(FileHandle& file) { file.filters = FilterList(); }

bool zb_filter_accepts(const FilterList& filters, const FileHandle& file, const Record& record,
                       Status& failure) {
  for (const FilterItem& item : filters) {
    const Status verdict = guarded(kOutOfMemory, [&] { return accepts(item, file, record); });
    // The first failure is kept. A record that could not be judged is refused like one that does
    // not match, so the caller has to look at `failure` to tell them apart.
    if (verdict < 0 && failure == kOk) failure = verdict;
    if (verdict != 1) return false;
  }
  // An empty list accepts every record.
  return true;
}

int zb_filter_compare(const void* recordValue, int16_t type, const void* filterValue) {
  switch (type) {
    case ty_byte: return compareAs<uint8_t>(recordValue, filterValue);
    case ty_short: return compareAs<int16_t>(recordValue, filterValue);
    case ty_long: return compareAs<int32_t>(recordValue, filterValue);
    case ty_date: return threeWay(dateOrder(recordValue), dateOrder(filterValue));
    case ty_float: return compareAs<float>(recordValue, filterValue);
    case ty_double: return compareAs<double>(recordValue, filterValue);
    // Types without an order here count as equal. Text does not come this way, as fieldMatches
    // sends it to textMatches.
    default: return 0;
  }
}

}  // namespace tervane::db
