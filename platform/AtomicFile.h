#pragma once
// Replacing a file without ever leaving it half written: the bytes go to a
// temporary file in the same folder, every write is checked, the file is
// flushed to the disk, then renamed over the old one. On any failure the old
// file stays as it was and the temporary one is removed.
#include <cstddef>
#include <string>

namespace orv {

// True when path now holds exactly the given bytes. On failure error says
// which step failed and why ("write: No space left on device").
bool WriteFileAtomically(const std::string& path, const void* data, size_t size, std::string& error);

// Moves a file aside (rename over target); true when it was moved.
bool MoveFileAside(const std::string& path, const std::string& target);

// Tests make one step fail as if the system had refused it: "open", "write",
// "sync", "close" or "rename"; "" turns the fault off.
void SetAtomicWriteFault(const std::string& step);

} // namespace orv
