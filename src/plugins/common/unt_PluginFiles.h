// The text files a plug-in's condition lines name (forecast and bet lists): read once when
// the condition is prepared, so judging never touches the disk.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace qorplugin {

// The file a condition line names: the rest of the line after its first "/" (so an
// absolute path follows that "/"), a "\" read as "/". Empty when the line has no "/".
std::string LineFile(std::string_view line);

// The lines of a GBK text file in UTF-8, split like a string list. False when the file is
// missing, not a regular file (a FIFO or device would block the run), unreadable or has no
// line.
bool ReadTextLines(const std::string& path, std::vector<std::string>& lines);

}  // namespace qorplugin
