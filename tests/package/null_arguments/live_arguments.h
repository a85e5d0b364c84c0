#pragma once

// The arguments of the generated null-argument calls: a live handle of the right module for each handle, a
// zeroed block for any other pointer, and small numbers. Everything a call gets is released after it.

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "tervane/database/handles.h"
#include "tervane/foundation/system_handles.h"
#include "tervane/geometry/hiding.h"
#include "tervane/geometry/types.h"
#include "tervane/model/model_functions.h"
#include "tervane/view/types.h"

namespace tervane::test {

/// Whether a `T` is a class object that needs constructing, rather than zeroed bytes or an opaque record.
template <class T>
constexpr bool isObject() {
  if constexpr (requires { sizeof(T); }) {
    return std::is_class_v<T> && !std::is_trivial_v<T> && std::is_default_constructible_v<T>;
  } else {
    return false;
  }
}

class Live {
 public:
  Live();
  Live(const Live&) = delete;
  Live& operator=(const Live&) = delete;
  ~Live();

  /// Takes over what a call made, to release it with the rest; null is left alone.
  zbase_ddz_handletype* owned(zbase_ddz_handletype* dictionary);
  zbase_file_handletype* owned(zbase_file_handletype* file);
  zbase_record_handletype* owned(zbase_record_handletype* record);
  gm_edgepic_hide_state* owned(gm_edgepic_hide_state* run);
  zmodel_datatype* owned(zmodel_datatype* model);
  zd_handle_type* owned(zd_handle_type* view);
  /// A block of the library's allocator.
  void* owned(void* block);

  /// A value for a parameter of type `P` that is not the one under test.
  template <class P>
  P arg() {
    if constexpr (std::is_pointer_v<P>) {
      using T = std::remove_cv_t<std::remove_pointer_t<P>>;
      if constexpr (std::is_function_v<T> || std::is_same_v<P, HWND> || std::is_same_v<P, HDC> ||
                    std::is_same_v<P, HINSTANCE> || std::is_same_v<P, HMENU> || std::is_same_v<P, HCURSOR>) {
        return nullptr;
      } else if constexpr (std::is_same_v<T, gm_model>) {
        return model();
      } else if constexpr (std::is_same_v<T, zd_handle_type>) {
        return view();
      } else if constexpr (std::is_same_v<T, zmodel_datatype>) {
        return product();
      } else if constexpr (std::is_same_v<T, zbase_file_handletype>) {
        return file();
      } else if constexpr (std::is_same_v<T, zbase_record_handletype>) {
        return record();
      } else if constexpr (std::is_same_v<T, zbase_ddz_handletype>) {
        return dictionary();
      } else if constexpr (std::is_same_v<T, gm_edgepic_hide_state>) {
        return hiding();
      } else if constexpr (isObject<T>()) {
        return object<T>();
      } else {
        return static_cast<P>(block());
      }
    } else if constexpr (std::is_floating_point_v<P>) {
      return P(1);
    } else if constexpr (std::is_enum_v<P>) {
      return P{};
    } else {
      return P(2);
    }
  }

 private:
  gm_model* model();
  zd_handle_type* view();
  zmodel_datatype* product();
  zbase_file_handletype* file();
  zbase_record_handletype* record();
  zbase_ddz_handletype* dictionary();
  gm_edgepic_hide_state* hiding();
  /// Zeroed, and large enough for any buffer that the small sizes above ask for.
  void* block();

  template <class T, class Release>
  T* ownedBy(T* made, Release release);

  template <class T>
  T* object() {
    T* made = new T();
    released_.push_back([made] { delete made; });
    return made;
  }

  struct Handles;
  std::unique_ptr<Handles> handles_;
  std::vector<std::function<void()>> released_;
};

/// What a check makes of a call's result: empty if the call was refused as it should be, else the result.
std::string isBadArgument(int result);
std::string isFailure(int result);
std::string isZero(int result);
std::string isNull(const void* result);
std::string isFalse(bool result);
/// For results that no refusal is defined for, and for parameters that may be null.
template <class R>
std::string survived(const R&) {
  return {};
}

struct NullCase {
  const char* function;
  const char* parameter;
  std::string (*call)(Live& live);
};

/// Generated from the public headers.
const std::vector<NullCase>& nullCases();

}  // namespace tervane::test
