#include "tervane/database/variable_set.h"

#include <algorithm>
#include <atomic>
#include <limits>

#include "database/dictionary/plain_text.h"
#include "database/dictionary/tables.h"
#include "database/dictionary/value_text.h"
#include "database/formula/variable_entry.h"
#include "foundation/memory/guard.h"
#include "foundation/text/format.h"
#include "tervane/database/failure_codes.h"
#include "tervane/foundation/char_buffer.h"
#include "tervane/foundation/wide_string.h"

using namespace tervane;
using namespace tervane::db;

namespace {

/// The results of the getters.
constexpr int kAbsent = -1;
constexpr int kNoValue = 0;
constexpr int kHasValue = 1;

constexpr int kValueTextSize = 100;
constexpr int kListedValueSize = 20;
constexpr int kMaxParsedItems = 9999;

/// The value of a number entry that keeps whether it has one. Every number's value is stored here, so the
/// bytes after the number are always zeros, and all are zeros without a value.
template <class Entry>
void storeNumberValue(Entry& entry, bool hasValue, double number) {
  // The number in one store of its own and the zeros after it: the evaluator reads the number back at once,
  // and a read that spans two stores waits for both to reach the cache.
  const double stored = hasValue ? number : 0;
  std::memcpy(&entry.value.number, &stored, sizeof stored);
  std::memset(entry.value.text + sizeof stored, 0, sizeof entry.value - sizeof stored);
}

template <class Entry>
void storeNumber(Entry& entry, bool hasValue, double number) {
  entry.type = CZbVariableSet::typeNumber;
  entry.hasValue = hasValue;
  storeNumberValue(entry, hasValue, number);
}

template <class Entry>
void storeValue(Entry& entry, char type, bool hasValue, double number, const char* text) {
  if (type == CZbVariableSet::typeNumber) return storeNumber(entry, hasValue, number);
  CZbVariableSet::valueType value;
  std::memset(&value, 0, sizeof value);
  if (hasValue) zb_copy_fixed_text(value.text, sizeof value.text, text, 0, true);
  entry.type = type;
  entry.hasValue = hasValue;
  std::memcpy(&entry.value, &value, sizeof value);
}

/// Lets `get` fill a buffer, and copies that.
template <class Get>
int getIntoBuffer(CChBuffer& text, Get get) {
  char buffer[kValueTextSize];
  const int result = get(buffer, kValueTextSize);
  return text.setText(buffer) ? result : kAbsent;
}

std::string narrow(WideView text) { return toNarrow(text, kCodePageSystem); }

// The first stamp is 1: a new formula's slots hold stamp 0.
std::atomic<uint64_t> lastStamp{0};

void restamp(EntryBlockHead& head) {
  const uint64_t stamp = std::min(lastStamp.fetch_add(1, std::memory_order_relaxed) + 1, kUnkeptStamp);
  head.stampAbove = stamp << kIndexBitsBelowStamp;
  head.foundIndex = EntryBlockHead::kNothingFound;
}

/// A block with room for `count` entries that keeps those of `entries`, which may be null, under a new
/// stamp; null, with `entries` as they were, when memory runs out.
template <class Entry>
Entry* grownEntries(Entry* entries, size_t count) {
  if (count > (kMaxBlockSize - sizeof(EntryBlockHead)) / sizeof(Entry)) return nullptr;
  void* block = growBlock(entries != nullptr ? headOf(entries) : nullptr,
                          sizeof(EntryBlockHead) + count * sizeof(Entry));
  if (block == nullptr) return nullptr;
  auto* head = static_cast<EntryBlockHead*>(block);
  restamp(*head);
  return reinterpret_cast<Entry*>(head + 1);
}

/// A new stamp where the entry at `index` takes another type, or gains or loses its value: a formula may
/// have found it a number with a value.
template <class Entry>
void restampForKind(Entry* entries, int index, char type, bool hasValue) {
  const Entry& entry = entries[index];
  if (entry.type != type || entry.hasValue != hasValue) restamp(*headOf(entries));
}

template <class Entry>
void releaseEntries(Entry* entries) {
  if (entries != nullptr) release(headOf(entries));
}

/// The index of the first entry of that name, as the set's search finds it; -1 for a null name or one longer
/// than stored names. The index is remembered, and serves the next lookup of a name spelt as stored while
/// the set keeps its stamp, without a change of case or a search.
template <class Entry>
int firstIndexRemembered(Entry* entries, int count, const char* name) {
  if (entries == nullptr || name == nullptr) return kAbsent;
  EntryBlockHead& head = *headOf(entries);
  if (head.foundIndex != EntryBlockHead::kNothingFound && entries[head.foundIndex].name.isSpelled(name))
    return head.foundIndex;
  // Stored names are in upper case and padded with zeros, so the name in that form matches as words.
  NameWords words;
  if (!NameWords::ofText(name, words)) return kAbsent;
  const int index =
      findRow(entries, count, [words](const Entry& entry) { return NameWords::of(entry.name) == words; });
  if (index >= 0) head.foundIndex = static_cast<int16_t>(index);
  return index;
}

}  // namespace

CZbVariableSet::CZbVariableSet(const CZbVariableSet& other) { copyFrom(other); }

CZbVariableSet& CZbVariableSet::operator=(const CZbVariableSet& other) {
  copyFrom(other);
  return *this;
}

CZbVariableSet::~CZbVariableSet() { reset(); }

bool CZbVariableSet::copyFrom(const CZbVariableSet& other) {
  static_assert(sizeof(Entry) == 24);
  if (this == &other) return true;
  reset();
  if (other.count_ < 1) return true;
  Entry* copy = grownEntries<Entry>(nullptr, static_cast<size_t>(other.count_));
  if (copy == nullptr) return false;
  std::copy_n(other.entries_, other.count_, copy);
  entries_ = copy;
  count_ = other.count_;
  return true;
}

void CZbVariableSet::reset() {
  releaseEntries(entries_);
  entries_ = nullptr;
  count_ = 0;
}

const CZbVariableSet::Entry* CZbVariableSet::entryAt(int index) const {
  return isIndexInto(index, count_) ? entries_ + index : nullptr;
}

int CZbVariableSet::indexOf(const char* name) const {
  // Stored names are in upper case and padded with zeros, so the name in that form matches as words.
  NameWords words;
  if (name == nullptr || !NameWords::ofText(name, words)) return kAbsent;
  return findRow(entries_, count_,
                 [words](const Entry& entry) { return NameWords::of(entry.name) == words; });
}

const char* CZbVariableSet::nameAt(int index) const {
  const Entry* entry = entryAt(index);
  return entry != nullptr ? entry->name.text : "";
}

int CZbVariableSet::typeAt(int index) const {
  const Entry* entry = entryAt(index);
  return entry != nullptr ? entry->type : kAbsent;
}

int CZbVariableSet::typeOf(const char* name) const { return typeAt(indexOf(name)); }

int CZbVariableSet::getDataAt(int index, char& type, bool& hasValue, valueType& value) const {
  Entry found;
  std::memset(&found, 0, sizeof found);
  const Entry* entry = entryAt(index);
  if (entry != nullptr) found = *entry;
  type = found.type;
  hasValue = found.hasValue;
  value = found.value;
  return entry != nullptr ? 0 : kAbsent;
}

int CZbVariableSet::getDataOf(const char* name, char& type, bool& hasValue, valueType& value) const {
  return getDataAt(indexOf(name), type, hasValue, value);
}

int CZbVariableSet::getNmbAt(int index, double& value) const {
  value = 0;
  if (typeAt(index) != typeNumber) return kAbsent;
  value = entries_[index].value.number;
  return entries_[index].hasValue ? kHasValue : kNoValue;
}

int CZbVariableSet::getNmb(const char* name, double& value) const { return getNmbAt(indexOf(name), value); }

int CZbVariableSet::getSmbAt(int index, CChBuffer& text) const {
  return getIntoBuffer(text, [&](char* buf, int size) { return getSmbAt(index, buf, size); });
}

int CZbVariableSet::getSmbAt(int index, char* buf, int bufSize) const {
  return getValueAt(typeAt(index) == typeSymbol ? index : kAbsent, buf, bufSize);
}

int CZbVariableSet::getSmb(const char* name, CChBuffer& text) const { return getSmbAt(indexOf(name), text); }

int CZbVariableSet::getSmb(const char* name, char* buf, int bufSize) const {
  return getSmbAt(indexOf(name), buf, bufSize);
}

int CZbVariableSet::getValueAt(int index, CChBuffer& text) const {
  return getIntoBuffer(text, [&](char* buf, int size) { return getValueAt(index, buf, size); });
}

int CZbVariableSet::getValueAt(int index, char* buf, int bufSize) const {
  copyTerminated(buf, bufSize, "");
  const Entry* entry = entryAt(index);
  if (entry == nullptr || buf == nullptr || bufSize < 2) return kAbsent;
  if (!entry->hasValue) return kNoValue;
  if (entry->type != typeNumber) {
    copyTerminated(buf, bufSize, entry->value.text);
    return kHasValue;
  }
  return guarded(kAbsent, [&] {
    const std::string rounded = formatText("%0.0lf", entry->value.number);
    if (std::ssize(rounded) >= bufSize) return kAbsent;
    copyTerminated(buf, bufSize, rounded);
    return kHasValue;
  });
}

int CZbVariableSet::getValue(const char* name, CChBuffer& text) const {
  return getValueAt(indexOf(name), text);
}

int CZbVariableSet::getValue(const char* name, char* buf, int bufSize) const {
  return getValueAt(indexOf(name), buf, bufSize);
}

int CZbVariableSet::add(const char* name, char type, bool hasValue, double number, const char* text) {
  Entry entry{VariableName::of(name)};
  storeValue(entry, type, hasValue, number, text);
  Entry* grown = count_ < std::numeric_limits<int16_t>::max()
                     ? grownEntries(entries_, static_cast<size_t>(count_) + 1)
                     : nullptr;
  if (grown == nullptr) {
    reset();
    return kOutOfMemory;
  }
  entries_ = grown;
  entries_[count_++] = entry;
  return kOk;
}

bool CZbVariableSet::set(const char* name, char type, bool hasValue, double number, const char* text) {
  const int index = indexOf(name);
  if (index < 0) return name != nullptr && add(name, type, hasValue, number, text) == kOk;
  restampForKind(entries_, index, type, hasValue);
  storeValue(entries_[index], type, hasValue, number, text);
  return true;
}

bool CZbVariableSet::setNmb(const char* name, bool hasValue, double value) {
  // A number set anew by the name spelt as where it was found last, keeping whether it has a value, needs no
  // search and no new stamp; it is written out here, and the rest, with its calls, is called.
  if (entries_ == nullptr || name == nullptr) return setNmbSearching(name, hasValue, value);
  const int16_t index = headOf(entries_)->foundIndex;
  if (index == EntryBlockHead::kNothingFound) return setNmbSearching(name, hasValue, value);
  Entry& entry = entries_[index];
  if (!entry.name.isSpelled(name) || entry.type != typeNumber || entry.hasValue != hasValue)
    return setNmbSearching(name, hasValue, value);
  // A number's value has zeros after the number, and is all zeros without a value, so only the number of
  // one with a value changes.
  if (hasValue) std::memcpy(&entry.value.number, &value, sizeof value);
  return true;
}

// Never written out in setNmb(), whose registers it would take. (A compiler that does not know the attribute
// ignores it.)
[[gnu::noinline]] bool CZbVariableSet::setNmbSearching(const char* name, bool hasValue, double value) {
  // A name longer than stored ones is never found, and is added again.
  const int index = firstIndexRemembered(entries_, count_, name);
  if (index < 0) return name != nullptr && add(name, typeNumber, hasValue, value, nullptr) == kOk;
  restampForKind(entries_, index, typeNumber, hasValue);
  storeNumber(entries_[index], hasValue, value);
  return true;
}

bool CZbVariableSet::setSmb(const char* name, bool hasValue, const char* text) {
  return set(name, typeSymbol, hasValue, 0, text);
}

bool CZbVariableSet::setSmb(const WideChar* name, bool hasValue, const WideChar* text) {
  return name != nullptr &&
         guarded(false, [&] { return setSmb(narrow(name).c_str(), hasValue, narrow(viewOf(text)).c_str()); });
}

bool CZbVariableSet::setSmb(const char* name, int value) {
  return guarded(false, [&] { return setSmb(name, true, formatText("%d", value).c_str()); });
}

bool CZbVariableSet::resetValue(const char* name) { return updateValue(name, ""); }

bool CZbVariableSet::updateValue(const char* name, const char* text) {
  const int index = indexOf(name);
  if (index < 0) return false;
  Entry& entry = entries_[index];
  const std::optional<double> number = scanDecimal(viewOf(text));
  const bool hasValue = entry.type == typeNumber ? number.has_value() : !viewOf(text).empty();
  restampForKind(entries_, index, entry.type, hasValue);
  storeValue(entry, entry.type, hasValue, number.value_or(0), text);
  return true;
}

bool CZbVariableSet::updateValue(const char* name, int value) {
  return guarded(false, [&] { return updateValue(name, formatText("%d", value).c_str()); });
}

bool CZbVariableSet::updateValue(const WideChar* name, const WideChar* text) {
  return name != nullptr &&
         guarded(false, [&] { return updateValue(narrow(name).c_str(), narrow(viewOf(text)).c_str()); });
}

bool CZbVariableSet::delVariable(const char* name) { return delVariableAt(indexOf(name)); }

bool CZbVariableSet::delVariableAt(int index) {
  int16_t count = count_;
  const bool removed = removeRow(entries_, count, index);
  count_ = count;
  if (removed) restamp(*headOf(entries_));
  return removed;
}

bool CZbVariableSet::writeTo(CChBuffer& out, char separator) const {
  out.reset();
  return guarded(false, [&] {
    std::string list;
    for (int i = 0; i < count_; ++i) {
      char value[kListedValueSize];
      getValueAt(i, value, kListedValueSize);
      if (i > 0) list += separator;
      list.append(nameAt(i)).append("=").append(value);
    }
    return out.setText(list.c_str());
  });
}

bool CZbVariableSet::writeTo(CWsz& out, WideChar separator) const {
  CChBuffer list;
  const bool written = writeTo(list, static_cast<char>(separator));
  return out.cpy(list, kCodePageSystem).isEmpty() == (count_ == 0) && written;
}

bool CZbVariableSet::parseFrom(const WideChar* text, WideChar separator) {
  reset();
  WideView rest = viewOf(text);
  if (rest.empty()) return true;
  return guarded(false, [&] {
    for (int i = 0; i < kMaxParsedItems; ++i) {
      const WideView item = rest.substr(0, rest.find(separator));
      const size_t equals = item.find('=');
      if (equals == 0 || equals == item.npos) return false;
      const std::string value = narrow(item.substr(equals + 1));
      if (!setSmb(narrow(item.substr(0, equals)).c_str(), !value.empty(), value.c_str())) return false;
      if (item.size() == rest.size()) break;
      rest.remove_prefix(item.size() + 1);
    }
    return true;
  });
}
