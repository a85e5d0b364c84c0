// The members of CZmodel for its parameters and public variables.

#include "tervane/model/model_class.h"

#include "foundation/memory/guard.h"
#include "model/interface/api/access.h"
#include "model/interface/api/class_texts.h"

using namespace tervane;
using namespace tervane::model;

namespace {

constexpr size_t kMostListItems = 200;
constexpr size_t kLongestListItem = 99;
constexpr size_t kLongestListField = 39;
constexpr int kNarrowNameSize = 30;
constexpr int kNarrowDescriptionSize = 70;

// A short text in the system's code page, without the heap. What is cut off could not have been a name or a
// value.
class Narrow {
 public:
  // Null is remembered apart, because the buffer alone could not tell a null text from an empty
  // one.
  explicit Narrow(const WideChar* text) : isNull_(text == nullptr) {
    copyAsNarrow(text_, sizeof text_, viewOf(text), kCodePageSystem);
  }

  // The pointer leads into this object, so a Narrow made in an argument list serves for that call
  // only. Passing one picks the char overload, which is how the WideChar members below reach their
  // counterparts instead of calling themselves.
  operator const char*() const { return isNull_ ? nullptr : text_; }

 private:
  char text_[kLongestListItem + 1];
  bool isNull_;
};

// Searches the parameter set without the public variables. A bad handle, a null name and an
// unknown name all end as kNoEntry.
int indexOf(const zmodel_datatype* model, const char* name) {
  return isModel(model) && name != nullptr ? zm_param_find_index(*model, name) : kNoEntry;
}

// Cuts at the first '=' and ends the value at a second one: B=1200=x sets B to 1200. An item
// without '=' or with an empty side is skipped. The setter's status is dropped, so one refused
// value does not stop the rest of a list.
void setFromItem(zmodel_datatype* model, std::string_view item) {
  const size_t equals = item.find('=');
  if (equals == std::string_view::npos) return;
  const std::string_view rest = item.substr(equals + 1);
  const ShortText<kLongestListField> name = item.substr(0, equals), value = rest.substr(0, rest.find('='));
  if (!name.empty() && !value.empty()) zm_set_param_valuesz(model, name.c_str(), value.c_str());
}

}  // namespace

int CZmodel::nmbOfParams() const { return zm_get_nparam(model_); }

bool CZmodel::getParamNameAt(int index, char* name) const {
  return zm_get_param_name_at(model_, index, name) == kSuccess;
}

bool CZmodel::getParamNameAt(int index, CWsz& name) const {
  char text[kLongestRowText];
  // The buffer is filled while the arguments are evaluated, before assign() runs and reads it.
  return assign(name, getParamNameAt(index, text), text);
}

bool CZmodel::getParamDescriptionAt(int index, char* description) const {
  return zm_get_param_desc_at(model_, index, description) == kSuccess;
}

bool CZmodel::getParamDescriptionAt(int index, CWsz& description) const {
  // Goes to the row itself instead of through an exported function, so the handle and the index
  // are checked here.
  const zm_param_row* row = isModel(model_) ? rowAt(model_->param_rows, index) : nullptr;
  return assign(description, row != nullptr, row != nullptr ? row->description.c_str() : nullptr);
}

bool CZmodel::getParamValue(const char* name, double& value) const {
  return zm_get_param_value(model_, name, &value) == kSuccess;
}
bool CZmodel::getParamValue(const WideChar* name, double& value) const {
  return getParamValue(Narrow(name), value);
}
bool CZmodel::getParamValue(const char* name, char* text) const {
  return zm_get_param_valuesz(model_, name, text) == kSuccess;
}

bool CZmodel::getParamValue(const WideChar* name, CWsz& text) const {
  char value[kLongestRowText];
  return assign(text, getParamValue(Narrow(name), value), value);
}

bool CZmodel::getParamValueAt(int index, double& value) const {
  return zm_get_param_value_at(model_, index, &value) == kSuccess;
}
bool CZmodel::getParamValueAt(int index, char* text) const {
  return zm_get_param_valuesz_at(model_, index, text) == kSuccess;
}

bool CZmodel::getParamValueAt(int index, CWsz& text) const {
  char value[kLongestRowText];
  return assign(text, getParamValueAt(index, value), value);
}

bool CZmodel::getParamValueRange(const char* name, double& minimum, double& maximum, double& step,
                                 double& defaultValue) const {
  return zm_get_param_value_range(model_, name, &minimum, &maximum, &step, &defaultValue) == kSuccess;
}

bool CZmodel::getParamValueRange(const WideChar* name, double& minimum, double& maximum, double& step,
                                 double& defaultValue) const {
  return getParamValueRange(Narrow(name), minimum, maximum, step, defaultValue);
}

bool CZmodel::setParamValue(const char* name, const char* text) {
  return zm_set_param_valuesz(model_, name, text) == kSuccess;
}
bool CZmodel::setParamValue(const char* name, double value) {
  return zm_set_param_value(model_, name, value) == kSuccess;
}
bool CZmodel::setParamValue(const WideChar* name, const WideChar* text) {
  return setParamValue(Narrow(name), Narrow(text));
}
bool CZmodel::setParamValue(const WideChar* name, double value) { return setParamValue(Narrow(name), value); }

// With ';' as separator, A=1;B=2 yields A=1, drops 4 characters, yields B=2 and leaves an empty
// rest, which ends the loop. An empty item ends it too, so A=1;;B=2 sets only A, and items after
// the 200th are ignored. The result tells whether a model is held, not whether a value was set.
bool CZmodel::setParameterValues(const char* list, char separator) {
  std::string_view rest = viewOf(list);
  for (size_t items = 0; items < kMostListItems; ++items) {
    const std::string_view item = rest.substr(0, rest.find(separator));
    if (item.empty()) break;
    // At most 99 characters are used, but the next line skips the full item, so its tail is not
    // taken for another item.
    setFromItem(model_, item.substr(0, kLongestListItem));
    // No separator need follow the last item, so the step is limited to what is left.
    rest.remove_prefix(std::min(item.size() + 1, rest.size()));
  }
  return !isEmpty();
}

// The whole list is converted: a cut in the middle of a number would set a wrong value.
bool CZmodel::setParameterValues(const WideChar* list, char separator) {
  // An empty list fails here, while the char overload accepts it if a model is held.
  if (viewOf(list).empty()) return false;
  return guarded(false,
                 [&] { return setParameterValues(toNarrow(list, kCodePageSystem).c_str(), separator); });
}

bool CZmodel::setParamDefaults() { return zm_set_params_default(model_) == kSuccess; }
bool CZmodel::stepNextParamValue(const char* name) {
  // The exported function steps by index, so the name is looked up first.
  return zm_stepnext_param_at(model_, indexOf(model_, name)) == kSuccess;
}
bool CZmodel::stepNextParamValue(const WideChar* name) { return stepNextParamValue(Narrow(name)); }
bool CZmodel::stepPrevParamValue(const char* name) {
  return zm_stepprev_param_at(model_, indexOf(model_, name)) == kSuccess;
}
bool CZmodel::stepPrevParamValue(const WideChar* name) { return stepPrevParamValue(Narrow(name)); }

int CZmodel::nmbOfPublicVariables() const { return zm_get_npublic_variables(model_); }

bool CZmodel::getPublicVariableAt(int index, CWsz& name, CWsz& description, double& value) const {
  char narrowName[kNarrowNameSize];
  WideChar text[kLongestRowText + 1];
  const bool found = zm_get_public_variable_at(model_, index, narrowName, text, &value) == kSuccess;
  // Kept for the return below, where description is assigned first; testing the name first would
  // leave description untouched when the name fails.
  const bool named = assign(name, found, narrowName);
  return assign(description, found, text) && named;
}

bool CZmodel::getPublicVariableAt(int index, char* name, char* description, double& value) const {
  WideChar text[kLongestRowText + 1];
  const bool found = zm_get_public_variable_at(model_, index, name, text, &value) == kSuccess;
  // The caller's description needs room for 70 characters, terminator included.
  copyAsNarrow(description, kNarrowDescriptionSize, text, kCodePageSystem);
  return found;
}
