#pragma once

// Reporting failures: the texts of the codes and the warning box. Nothing here throws.

#include "tervane/database/failure_codes.h"
#include "tervane/foundation/wide_char.h"

class CWsz;

namespace tervane::db {

/// Shows the failure while warnings are on. Returns `code`. `detail` names the place and may be null.
Status zb_report_error(Status code, const WideChar* detail = nullptr);

/// The same with a detail made by formatText().
Status reportFormatted(Status code, const WideChar* format, ...);

/// Stores `code`, then reports it.
Status zb_set_last_error(Status code, Status* lastError, const WideChar* detail = nullptr);

/// Empty for anything but a failure code.
void zb_error_text(Status code, CWsz& text);

/// Tells, while warnings are on, that an object cannot be copied.
void reportRefusedCopy(const char* message);

}  // namespace tervane::db
