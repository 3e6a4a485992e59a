#pragma once
// The calculation report as a PDF file of our own making: the laid-out pages
// in the fixed-pitch standard face (Courier, which every PDF reader carries,
// so nothing is embedded), text as text (selectable and searchable), lines
// as vector paths. The command-line tool writes its reports with it, without
// a windowing library.

#include <cstdint>
#include <filesystem>
#include <vector>

#include "report/calc_report.h"
#include "storage/atomic_file.h"

namespace hx::pdf {

// The whole file, from "%PDF-1.4" to "%%EOF".
std::vector<uint8_t> report_pdf(const report::PagedReport& pages, std::string_view title);

// Written through the atomic writer: a failed write leaves the previous
// file whole.
[[nodiscard]] storage::WriteResult write_report_pdf(const std::filesystem::path& file,
                                                    const report::PagedReport& pages,
                                                    std::string_view title);

}  // namespace hx::pdf
