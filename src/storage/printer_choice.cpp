#include "storage/printer_choice.h"

#include <algorithm>
#include <vector>

namespace hx::storage {

namespace {

bool plain_name(std::string_view name) {
    return !name.empty() && std::none_of(name.begin(), name.end(), [](char c) {
        return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
    });
}

}  // namespace

std::optional<std::string> read_printer_choice(const std::filesystem::path& workdir) {
    const std::filesystem::path file = workdir / printer_choice_name;
    std::error_code failed;
    if (!std::filesystem::is_regular_file(file, failed) || failed) return std::nullopt;
    const std::uintmax_t size = std::filesystem::file_size(file, failed);
    if (failed || size > printer_choice_max_bytes) return std::nullopt;
    const FileRead read = read_whole_file(file);
    if (!read.ok()) return std::nullopt;
    std::string name(read.bytes.begin(), read.bytes.end());
    // One line: its end, as any editor leaves it, is not part of the name.
    if (const std::size_t end = name.find_first_of("\r\n"); end != std::string::npos)
        name.resize(end);
    if (!plain_name(name)) return std::nullopt;
    return name;
}

WriteResult write_printer_choice(const std::filesystem::path& workdir, std::string_view printer) {
    if (!plain_name(printer)) return {workdir, std::make_error_code(std::errc::invalid_argument)};
    std::vector<uint8_t> bytes(printer.begin(), printer.end());
    bytes.push_back('\n');
    return write_file_atomically(workdir / printer_choice_name, bytes);
}

}  // namespace hx::storage
