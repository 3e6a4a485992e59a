#pragma once
// Whole-file reads and writes. A write goes to a new file in the target's
// folder that is then renamed over the target, so a crash, a kill or a full
// disk leaves the previous file whole.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

namespace hx::storage {

// False when the file could not be written; the target is then unchanged.
bool write_file_atomically(const std::filesystem::path& target, std::span<const uint8_t> bytes);

// The first `count` bytes of a file; nothing when it cannot be opened or is
// shorter.
std::optional<std::vector<uint8_t>> read_file_start(const std::filesystem::path& file,
                                                    std::size_t count);

}  // namespace hx::storage
