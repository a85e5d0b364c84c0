#pragma once

#include <cstdint>

#include "tervane/foundation/export.h"
#include "tervane/foundation/wide_char.h"

/// Services of the database that need no open file.
class TERVANE_API ZbEngine {
 public:
  enum filetypeId : int16_t {
    ft_unknown = 0,
    ft_database3 = 101,
    ft_database4 = 102,
    ft_stream3 = 201,
    ft_stream4 = 202,
    ft_dictionary3 = 302,
    ft_dictionary4 = 303,
  };

  /// Tells the kind of a file from its first bytes, once the span of a writer that died in it is undone;
  /// ft_unknown also when it cannot be read or that span cannot be undone. A file that another handle holds
  /// for update is waited for about 2.5 seconds, whether or not its span has written yet.
  static filetypeId getFiletypeId(const char* path);
  static filetypeId getFiletypeId(const WideChar* path);

  /// While warnings are on, each failure is shown in a box whose Cancel button turns them off again. They
  /// are off at first.
  static void enableWarningMessages();
  static void disableWarningMessages();
};

extern "C" {

/// Any value but 0 turns the warning boxes on.
TERVANE_API void zbsetwarningmode(uint16_t mode);
}
