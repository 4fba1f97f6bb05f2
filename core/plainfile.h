#pragma once
// Reading a plain (not scrambled) file whole, as the import source texts
// and the command-line tool's inputs are read. Plain files are written with
// SafeWriteFile (core/safewrite.h).

#include <cstddef>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

// The whole content of the file; nothing when it cannot be read (a folder,
// a missing file, a read error).
std::optional<std::string> ReadPlainFile(const std::filesystem::path& path);

// The same, reading no more than `maxBytes`: a longer file, or a device
// that never ends (/dev/zero), gives nothing and sets `tooLarge`.
std::optional<std::string> ReadPlainFileUpTo(const std::filesystem::path& path, size_t maxBytes, bool& tooLarge);
