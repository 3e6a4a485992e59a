#include "storage/spring_catalogue.h"

#include <array>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "core/units.h"

namespace hx::storage {

namespace {

constexpr std::size_t largest_file = 4u << 20;

enum Column { part_number, type, d, od, l0, coils, ends, grade, units, column_count };
constexpr std::array<std::string_view, column_count> column_names = {
    "part_number", "type", "d", "od", "l0", "coils", "ends", "grade", "units"};

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// One CSV line into its cells; a cell in double quotes may hold commas and
// doubled quotes.
std::vector<std::string> cells_of(std::string_view line) {
    std::vector<std::string> cells(1);
    bool quoted = false;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (quoted) {
            if (c == '"' && i + 1 < line.size() && line[i + 1] == '"') {
                cells.back() += '"';
                ++i;
            } else if (c == '"') {
                quoted = false;
            } else {
                cells.back() += c;
            }
        } else if (c == '"') {
            quoted = true;
        } else if (c == ',') {
            cells.emplace_back();
        } else {
            cells.back() += c;
        }
    }
    for (std::string& cell : cells) cell = std::string(trimmed(cell));
    return cells;
}

std::optional<double> number_of(std::string_view text) {
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

SpringCatalogue read_spring_catalogue(std::string_view text) {
    SpringCatalogue out;
    std::array<int, column_count> at{};
    at.fill(-1);
    bool header = false;
    std::set<std::string> seen;
    int line_no = 0;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = trimmed(text.substr(start, end - start));
        start = end + 1;
        ++line_no;
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string> cells = cells_of(line);
        if (!header) {
            header = true;
            for (std::size_t i = 0; i < cells.size(); ++i) {
                for (std::size_t c = 0; c < column_count; ++c)
                    if (cells[i] == column_names[c]) at[c] = static_cast<int>(i);
            }
            for (std::size_t c = 0; c < column_count; ++c) {
                if (at[c] < 0) {
                    out.problems.push_back(
                        {line_no, "missing column \"" + std::string(column_names[c]) + "\""});
                }
            }
            if (!out.problems.empty()) return out;
            continue;
        }
        const auto problem = [&](std::string message) {
            out.problems.push_back({line_no, std::move(message)});
        };
        // Every column the header names, by its place.
        std::optional<std::size_t> missing;
        for (std::size_t c = 0; c < column_count && !missing; ++c)
            if (static_cast<std::size_t>(at[c]) >= cells.size()) missing = c;
        if (missing) {
            problem("missing column \"" + std::string(column_names[*missing]) + "\"");
            continue;
        }
        const auto cell = [&](Column c) -> const std::string& {
            return cells[static_cast<std::size_t>(at[c])];
        };
        CatalogueSpring s;
        s.line = line_no;
        s.part_number = cell(part_number);
        if (s.part_number.empty()) {
            problem("no part number");
            continue;
        }
        const std::string& type_text = cell(type);
        if (type_text == "compression") {
            s.type = core::SpringType::compression;
        } else if (type_text == "extension") {
            s.type = core::SpringType::extension;
        } else if (type_text == "torsion") {
            s.type = core::SpringType::torsion;
        } else {
            problem("type \"" + type_text + "\" is not compression, extension or torsion");
            continue;
        }
        double factor = 1;
        if (cell(units) == "mm") {
            factor = 1 / core::mm_per_inch;
        } else if (cell(units) != "in") {
            problem("unknown units \"" + cell(units) + "\" (in or mm)");
            continue;
        }
        bool good = true;
        std::array<double, 4> numbers{};
        constexpr std::array<Column, 4> number_columns = {d, od, l0, coils};
        for (std::size_t i = 0; i < number_columns.size() && good; ++i) {
            const std::string& t = cell(number_columns[i]);
            const std::optional<double> v = number_of(t);
            if (!v || !(*v > 0)) {
                problem("bad number \"" + t + "\" in column \"" +
                        std::string(column_names[number_columns[i]]) + "\"");
                good = false;
            } else {
                numbers[i] = *v;
            }
        }
        if (!good) continue;
        s.wire_dia = numbers[0] * factor;
        s.outside_dia = numbers[1] * factor;
        // A torsion spring's l0 is its free angle, degrees.
        s.free_length = s.type == core::SpringType::torsion ? numbers[2] : numbers[2] * factor;
        s.active_coils = numbers[3];
        if (!(s.outside_dia > 2 * s.wire_dia)) {
            problem("od must be more than twice d");
            continue;
        }
        const std::string& ends_text = cell(ends);
        if (s.type == core::SpringType::compression) {
            if (ends_text == "plain_open") {
                s.ends = core::EndType::plain_open;
            } else if (ends_text == "closed_squared") {
                s.ends = core::EndType::closed_squared;
            } else if (ends_text == "closed_ground") {
                s.ends = core::EndType::closed_ground;
            } else {
                problem("ends \"" + ends_text +
                        "\" is not plain_open, closed_squared or closed_ground");
                continue;
            }
        }
        s.grade = cell(grade);
        if (s.grade.empty()) {
            problem("no grade");
            continue;
        }
        if (!seen.insert(s.part_number).second) {
            problem("duplicate part number \"" + s.part_number + "\"");
            continue;
        }
        out.springs.push_back(std::move(s));
    }
    if (!header) out.problems.push_back({0, "no header line"});
    return out;
}

SpringCatalogue read_spring_catalogue_file(const std::string& path) {
    std::error_code ec;
    const std::filesystem::file_status status = std::filesystem::status(path, ec);
    SpringCatalogue out;
    if (ec || !std::filesystem::is_regular_file(status)) {
        out.problems.push_back({0, "not a regular file"});
        return out;
    }
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size > largest_file) {
        out.problems.push_back({0, "larger than 4 MiB"});
        return out;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in) {
        out.problems.push_back({0, "cannot be read"});
        return out;
    }
    return read_spring_catalogue(text.str());
}

}  // namespace hx::storage
