#pragma once
// The system's reasons for a failed file operation, in the Spanish the
// program's messages are written in. Every reader and writer of the program
// (the window, the driver, the report) takes its reasons from here.

#include <string>
#include <sys/types.h>

namespace analysis {

/// The reason for the system error `errnum` (an errno value) as a Spanish
/// phrase without a final stop, e.g. "el disco está lleno"; an error nobody
/// can cause by hand gets its number.
std::string spanish_reason(int errnum);

/// What a file of type `mode` (st_mode) is when it is not a regular file,
/// e.g. "una carpeta", "un dispositivo"; null for a regular file.
const char* special_file_kind(mode_t mode);

}  // namespace analysis
