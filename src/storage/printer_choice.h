#pragma once
// The printer the user chose in Printer Setup, kept between runs in the
// working directory beside the last-part file, not in the 926-byte part
// record: the file "printer.txt" holds the printer's name on one line. A PDF
// file chosen as the printer is kept for the run only, so that a later run
// asks again rather than print over a file chosen the time before.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "storage/atomic_file.h"

namespace hx::storage {

inline constexpr std::string_view printer_choice_name = "printer.txt";
// A printer's name is short; a longer file is not ours.
inline constexpr std::size_t printer_choice_max_bytes = 1024;

// The printer chosen in an earlier run; none when there is no such file, it
// cannot be read, is not a regular file, is too long or holds no name.
std::optional<std::string> read_printer_choice(const std::filesystem::path& workdir);

// Keeps `printer` as the chosen printer. A name with a line end or another
// control character, or an empty one, is not written.
[[nodiscard]] WriteResult write_printer_choice(const std::filesystem::path& workdir,
                                               std::string_view printer);

}  // namespace hx::storage
