#pragma once

// The opaque handles of the flat database interface. Each begins with a four-byte tag that every call
// verifies before it touches anything else.

struct zbase_file_handletype;    ///< An open database, tag "ZBDF".
struct zbase_record_handletype;  ///< A record in memory, tag "ZBRC".
struct zbase_ddz_handletype;     ///< A data dictionary, tag "ZDDZ".
