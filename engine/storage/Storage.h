#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

// The player's files. Every failure of the file system throws std::system_error naming the path.
namespace rr::Storage {

/// Whether a regular file exists at the path.
bool Exists(const std::string& path);

/// Deletes the file at the path.
void Delete(const std::string& path);

/// The whole content of the file at the path.
std::vector<std::uint8_t> ReadAll(const std::string& path);

/// Replaces the file at the path with the bytes, atomically: they go to a temporary file in
/// the same folder, are flushed to the disk, and the temporary file is renamed over the target.
/// A crash at any moment leaves either the old file or the new one, never a part of one.
void WriteAtomic(const std::string& path, std::span<const std::uint8_t> bytes);

}  // namespace rr::Storage
