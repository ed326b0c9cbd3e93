// The steps of replacing a file that each system takes its own way, for
// replace_file_common.cpp; each returns 0 or the errno number of what failed.
#pragma once

#include <cstdio>
#include <string>

namespace korv {

// Writes the stream's file out to the disk (its buffer already flushed).
int sync_to_disk(std::FILE* stream);

// Puts the finished file from in the place of target at once; the target
// is never deleted first.
int put_in_place(const std::string& from, const std::string& target);

// Removes a temporary that was given up.
void remove_temporary(const std::string& path);

}  // namespace korv
