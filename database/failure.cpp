#include "database/failure.h"

#include <iterator>

#include "foundation/memory/guard.h"
#include "foundation/text/format.h"
#include "platform/user.h"
#include "tervane/database/engine.h"
#include "tervane/foundation.h"

namespace tervane::db {
namespace {

uint16_t zb_warning_mode = 0;

/// From code -1 downwards.
constexpr const WideChar* zb_error_messages[] = {
    WIDE("I/O error"),
    WIDE("Out of memory"),
    WIDE("File is not Zbase compatible"),
    WIDE("Erroneous recsize for fileversion"),
    WIDE("Too long filename"),
    WIDE("Too long record-ID"),
    WIDE("File not found"),
    WIDE("Too many files"),
    WIDE("File is logically full"),
    WIDE("File is not open"),
    WIDE("Data dictionary not initialized"),
    WIDE("User version number conflict"),
    WIDE("DDZ is not compatible with file"),
    WIDE("Erroneous record structure"),
    WIDE("File not initialized"),
    WIDE("Another process has locked file?"),
    WIDE("File is opened for read only"),
    WIDE("Datatype conflict in ID or Att"),
    WIDE("NULL-attribute"),
    WIDE("Erroneous datafile"),
    WIDE("Erroneous filehandle"),
    WIDE("Erroneous id"),
    WIDE("Erroneous record"),
    WIDE("Record not initialized"),
    WIDE("Filter syntax - error"),
    WIDE("Too many filter items"),
    WIDE("Erroneous databasehandle"),
    WIDE("Different user-record sizes"),
    WIDE("Incompatible file format"),
    WIDE("Different file structures"),
    WIDE("Fileversion requires dictionary"),
    WIDE("Streambuffer overflow"),
    WIDE("Erroneous fileheader"),
    WIDE("Operation allowed only for stringV"),
    WIDE("Attribute item size is not correct"),
    WIDE("Too many attribute items"),
    WIDE("Zbase version conflict"),
    WIDE("Erroneous indexbuffer"),
    WIDE("Erroneous databuffer"),
    WIDE("Non classified error"),
    WIDE("Too short buffer in function parameter"),
    WIDE("Binary user types not supported in filter"),
    WIDE("Unknown attribute"),
    WIDE("Maximum filesize"),
};
static_assert(std::ssize(zb_error_messages) == -kMaximumFileSize);

const WideChar* messageOf(Status code) {
  return code < 0 && code >= kMaximumFileSize ? zb_error_messages[-code - 1] : WIDE("");
}

}  // namespace

Status zb_report_error(Status code, const WideChar* detail) {
  if (zb_warning_mode == 0) return code;

  WideString text;
  const bool built = guarded([&] {
    text = messageOf(code);
    if (!viewOf(detail).empty()) text.append(WIDE("\r\n")).append(detail);
    text += WIDE("\r\n\r\n(Press Cancel for disable error messages");
  });
  const int answer = MessageBoxW(nullptr, built ? text.c_str() : messageOf(code), WIDE("Zbase"),
                                 MB_OKCANCEL | MB_ICONEXCLAMATION | MB_TASKMODAL);
  if (answer == IDCANCEL) zb_warning_mode = 0;
  return code;
}

Status reportFormatted(Status code, const WideChar* format, ...) {
  if (zb_warning_mode == 0) return code;

  WideString detail;
  va_list arguments;
  va_start(arguments, format);
  guarded([&] { detail = vformatText(format, arguments); });
  va_end(arguments);
  return zb_report_error(code, detail.c_str());
}

Status zb_set_last_error(Status code, Status* lastError, const WideChar* detail) {
  *lastError = code;
  return zb_report_error(code, detail);
}

void zb_error_text(Status code, CWsz& text) { text.cpy(messageOf(code)); }

void reportRefusedCopy(const char* message) {
  if (zb_warning_mode != 0) MessageBoxA(nullptr, message, "Zbase", MB_OK | MB_TASKMODAL);
}

}  // namespace tervane::db

void zbsetwarningmode(uint16_t mode) { tervane::db::zb_warning_mode = mode; }

void ZbEngine::enableWarningMessages() { zbsetwarningmode(1); }

void ZbEngine::disableWarningMessages() { zbsetwarningmode(0); }
