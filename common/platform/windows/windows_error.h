// The Windows side's translations at its edge: a system error into the
// errno number the shared messages are worded from, and a file name as the
// programs hold it (the ANSI code page's bytes; UTF-8 where the program's
// manifest asks for it) into the wide name the Windows API takes.
#pragma once

#include <string>

namespace korv::windows {

int errno_of(unsigned long windows_error);

// The errno number of the calling thread's last Windows error.
int last_errno();

std::wstring wide_name(const std::string& name);

}  // namespace korv::windows
