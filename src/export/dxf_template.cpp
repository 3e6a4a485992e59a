#include "export/dxf_template.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <optional>
#include <set>

#include "storage/part_record.h"

namespace hx::dxf {

namespace fs = std::filesystem;

namespace {

constexpr auto compression_tags = std::to_array<DxfTag>({
    {"COMP-WD", TagSource::box, "d_"},
    {"COMP-OD", TagSource::box, "od_"},
    {"COMP-ID", TagSource::box, "idval"},
    {"COMP-FL", TagSource::box, "fl_"},
    {"COMP-AC", TagSource::box, "ac_"},
    {"COMP-TC", TagSource::box, "tc_"},
    {"COMP-SH", TagSource::box, "sh"},
    {"COMP-RATE", TagSource::box, "rate_"},
    {"COMP-ENDS", TagSource::box, "Type_ends"},
    {"COMP-WIND", TagSource::fixed, "OPTIONAL"},
    {"COMP-MAT", TagSource::box, "mat"},
    {"COMP-LD1", TagSource::box, "f1"},
    {"COMP-LT1", TagSource::box, "lt1"},
    {"COMP-LH1", TagSource::box, "lh1"},
    {"COMP-LD2", TagSource::box, "f2"},
    {"COMP-LT2", TagSource::box, "lt2"},
    {"COMP-LH2", TagSource::box, "lh2"},
    {"COMP-CO", TagSource::box, "co_name"},
    {"COMP-PART", TagSource::box, "part_no"},
    {"COMP-REV", TagSource::box, "rrev"},
    // Newer tags: a template without them exports as before.
    {"COMP-TYPE", TagSource::fixed, "COMPRESSION SPRING"},
    {"COMP-NAME", TagSource::box, "pt_name"},
    {"COMP-NOTES1", TagSource::notes_line, "1"},
    {"COMP-NOTES2", TagSource::notes_line, "2"},
    {"COMP-NOTES3", TagSource::notes_line, "3"},
    {"COMP-NOTES4", TagSource::notes_line, "4"},
    {"COMP-REVLEVEL1", TagSource::box, "level1"},
    {"COMP-REVTEXT1", TagSource::box, "rev1"},
    {"COMP-REVDATE1", TagSource::box, "date1"},
    {"COMP-REVLEVEL2", TagSource::box, "level2"},
    {"COMP-REVTEXT2", TagSource::box, "rev2"},
    {"COMP-REVDATE2", TagSource::box, "date2"},
    {"COMP-COIL", TagSource::coil, ""},
});

constexpr auto conical_tags = std::to_array<DxfTag>({
    {"COMP-WD", TagSource::box, "d_"},
    {"COMP-ODS", TagSource::box, "ods_"},
    {"COMP-ODL", TagSource::box, "od_"},
    {"COMP-FL", TagSource::box, "fl_"},
    {"COMP-AC", TagSource::box, "ac_"},
    {"COMP-TC", TagSource::box, "tc_"},
    {"COMP-SH", TagSource::box, "sh"},
    {"COMP-RATE", TagSource::box, "rate_"},
    {"COMP-ENDS", TagSource::box, "Type_ends"},
    {"COMP-WIND", TagSource::fixed, "OPTIONAL"},
    {"COMP-MAT", TagSource::box, "mat"},
    {"COMP-LD1", TagSource::box, "f1"},
    {"COMP-LT1", TagSource::box, "lt1"},
    {"COMP-LH1", TagSource::box, "lh1"},
    {"COMP-LD2", TagSource::box, "f2"},
    {"COMP-LT2", TagSource::box, "lt2"},
    {"COMP-LH2", TagSource::box, "lh2"},
    {"COMP-CO", TagSource::box, "co_name"},
    {"COMP-PART", TagSource::box, "part_no"},
    {"COMP-REV", TagSource::box, "rrev"},
    // Newer tags: a template without them exports as before.
    {"COMP-TYPE", TagSource::fixed, "CONICAL SPRING"},
    {"COMP-NAME", TagSource::box, "pt_name"},
    {"COMP-NOTES1", TagSource::notes_line, "1"},
    {"COMP-NOTES2", TagSource::notes_line, "2"},
    {"COMP-NOTES3", TagSource::notes_line, "3"},
    {"COMP-NOTES4", TagSource::notes_line, "4"},
    {"COMP-REVLEVEL1", TagSource::box, "level1"},
    {"COMP-REVTEXT1", TagSource::box, "rev1"},
    {"COMP-REVDATE1", TagSource::box, "date1"},
    {"COMP-REVLEVEL2", TagSource::box, "level2"},
    {"COMP-REVTEXT2", TagSource::box, "rev2"},
    {"COMP-REVDATE2", TagSource::box, "date2"},
    {"COMP-COIL", TagSource::coil, ""},
});

constexpr auto extension_tags = std::to_array<DxfTag>({
    {"EXTN-WD", TagSource::box, "d_"},
    {"EXTN-OD", TagSource::box, "od_"},
    {"EXTN-ID", TagSource::box, "idval"},
    {"EXTN-FL", TagSource::box, "fl_"},
    {"EXTN-AC", TagSource::box, "ac_"},
    {"EXTN-IT", TagSource::box, "init_"},
    {"EXTN-HK1", TagSource::hook1, ""},
    {"EXTN-HK2", TagSource::hook2, ""},
    {"EXTN-G1", TagSource::box, "GAP1"},
    {"EXTN-G2", TagSource::box, "GAP2"},
    {"EXTN-RATE", TagSource::box, "rate_"},
    {"EXTN-ENDS", TagSource::end_form_text, ""},
    {"EXTN-WIND", TagSource::fixed, "OPTIONAL"},
    {"EXTN-MAT", TagSource::box, "mat"},
    {"EXTN-LD1", TagSource::box, "f1"},
    {"EXTN-LT1", TagSource::box, "lt1"},
    {"EXTN-LH1", TagSource::box, "lh1"},
    {"EXTN-LD2", TagSource::box, "f2"},
    {"EXTN-LT2", TagSource::box, "lt2"},
    {"EXTN-LH2", TagSource::box, "lh2"},
    {"EXTN-CO", TagSource::box, "co_name"},
    {"EXTN-PART", TagSource::box, "part_no"},
    {"EXTN-REV", TagSource::box, "rrev"},
    // Newer tags: a template without them exports as before.
    {"EXTN-TYPE", TagSource::fixed, "EXTENSION SPRING"},
    {"EXTN-NAME", TagSource::box, "pt_name"},
    {"EXTN-NOTES1", TagSource::notes_line, "1"},
    {"EXTN-NOTES2", TagSource::notes_line, "2"},
    {"EXTN-NOTES3", TagSource::notes_line, "3"},
    {"EXTN-NOTES4", TagSource::notes_line, "4"},
    {"EXTN-REVLEVEL1", TagSource::box, "level1"},
    {"EXTN-REVTEXT1", TagSource::box, "rev1"},
    {"EXTN-REVDATE1", TagSource::box, "date1"},
    {"EXTN-REVLEVEL2", TagSource::box, "level2"},
    {"EXTN-REVTEXT2", TagSource::box, "rev2"},
    {"EXTN-REVDATE2", TagSource::box, "date2"},
    {"EXTN-COIL", TagSource::coil, ""},
});

constexpr auto torsion_tags = std::to_array<DxfTag>({
    {"TORN-WD", TagSource::box, "d_"},
    {"TORN-OD", TagSource::box, "od_"},
    {"TORN-ID", TagSource::box, "idval"},
    {"TORN-FP", TagSource::box, "fl_"},
    {"TORN-AC", TagSource::box, "ac_"},
    {"TORN-LG1", TagSource::box, "leg1"},
    {"TORN-LG2", TagSource::box, "leg2"},
    {"TORN-M1", TagSource::box, "LL1_"},
    {"TORN-M2", TagSource::box, "LL2_"},
    {"TORN-RATE", TagSource::box, "rate_"},
    {"TORN-ENDS", TagSource::box, "Type_ends"},
    {"TORN-WIND", TagSource::fixed, "OPTIONAL"},
    {"TORN-MAT", TagSource::box, "mat"},
    {"TORN-LD1", TagSource::box, "f1"},
    {"TORN-LT1", TagSource::box, "lt1"},
    {"TORN-LH1", TagSource::box, "lh1"},
    {"TORN-LD2", TagSource::box, "f2"},
    {"TORN-LT2", TagSource::box, "lt2"},
    {"TORN-LH2", TagSource::box, "lh2"},
    {"TORN-CO", TagSource::box, "co_name"},
    {"TORN-PART", TagSource::box, "part_no"},
    {"TORN-REV", TagSource::box, "rrev"},
    // Newer tags: a template without them exports as before.
    {"TORN-TYPE", TagSource::fixed, "TORSION SPRING"},
    {"TORN-NAME", TagSource::box, "pt_name"},
    {"TORN-NOTES1", TagSource::notes_line, "1"},
    {"TORN-NOTES2", TagSource::notes_line, "2"},
    {"TORN-NOTES3", TagSource::notes_line, "3"},
    {"TORN-NOTES4", TagSource::notes_line, "4"},
    {"TORN-REVLEVEL1", TagSource::box, "level1"},
    {"TORN-REVTEXT1", TagSource::box, "rev1"},
    {"TORN-REVDATE1", TagSource::box, "date1"},
    {"TORN-REVLEVEL2", TagSource::box, "level2"},
    {"TORN-REVTEXT2", TagSource::box, "rev2"},
    {"TORN-REVDATE2", TagSource::box, "date2"},
    {"TORN-COIL", TagSource::coil, ""},
});

struct TypeFiles {
    std::string_view english, metric, output;
};
constexpr std::array<TypeFiles, 4> type_files = {{
    {"arx_comp.DXF", "arx-comp.DXF", "COMP.DXF"},
    {"arx_conl.DXF", "arx-conl.DXF", "CONL.DXF"},
    {"arx_extn.DXF", "arx-extn.DXF", "EXTN.dxf"},
    {"arx_torn.DXF", "arx-torn.DXF", "TORN.DXF"},
}};

constexpr std::string_view binary_sentinel = "AutoCAD Binary DXF";

bool is_blank(char c) {
    return c == ' ' || c == '\t';
}

// Calls `line(text)` for every line of the template: LF, CR LF and a lone CR
// end a line; a last line without an end counts. False when the bytes are
// not text.
template <typename LineFn>
bool for_each_line(std::string_view text, LineFn&& line) {
    if (text.find('\0') != std::string_view::npos || text.starts_with(binary_sentinel))
        return false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = pos;
        while (end < text.size() && text[end] != '\r' && text[end] != '\n') ++end;
        if (end - pos > max_template_line) return false;
        line(text.substr(pos, end - pos));
        if (end < text.size() && text[end] == '\r' && end + 1 < text.size() &&
            text[end + 1] == '\n')
            ++end;
        pos = end + 1;
    }
    return true;
}

// Calls `field(text)` for every field of a line.
template <typename FieldFn>
void for_each_field(std::string_view line, FieldFn&& field) {
    std::size_t i = 0;
    for (;;) {
        while (i < line.size() && is_blank(line[i])) ++i;
        std::size_t next_comma;
        if (i < line.size() && line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            field(line.substr(
                i + 1, close == std::string_view::npos ? std::string_view::npos : close - i - 1));
            if (close == std::string_view::npos) return;
            // What follows the closing quote up to the next comma is not part
            // of any field.
            next_comma = line.find(',', close + 1);
        } else {
            next_comma = line.find(',', i);
            field(line.substr(
                i, next_comma == std::string_view::npos ? std::string_view::npos : next_comma - i));
        }
        if (next_comma == std::string_view::npos) return;
        i = next_comma + 1;
    }
}

std::string one_line_cp1252(std::string_view utf8) {
    std::string value(utf8);
    std::replace(value.begin(), value.end(), '\r', ' ');
    std::replace(value.begin(), value.end(), '\n', ' ');
    return storage::cp1252_from_utf8(value);
}

std::string lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

// The folder as the user is told it: absolute, without a trailing separator.
std::string folder_text(const fs::path& dir) {
    std::error_code error;
    fs::path absolute = fs::absolute(dir, error);
    if (error) absolute = dir;
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

// The template in `dir`: its exact name, else one that differs only in case.
fs::path find_template(const fs::path& dir, std::string_view name) {
    std::error_code error;
    const fs::path exact = dir / name;
    if (fs::exists(exact, error)) return exact;
    const std::string wanted = lower(std::string(name));
    std::vector<fs::path> found;
    for (fs::directory_iterator it(dir, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        if (lower(it->path().filename().string()) == wanted) found.push_back(it->path());
    }
    if (found.empty()) return {};
    std::sort(found.begin(), found.end());
    return found.front();
}

constexpr std::array<std::string_view, 3> coil_tags = {"COMP-COIL", "EXTN-COIL", "TORN-COIL"};

std::optional<double> number_of(std::string_view text) {
    while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
    double value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// What the fill keeps of the entity it is copying: where it starts in the
// output, its layer, and for a coil marker the corners of the frame.
struct CopiedEntity {
    std::size_t start = 0;
    std::string_view name;
    std::string layer = "0";
    bool marker = false;
    std::optional<double> x0, y0, x1, y1, height;

    void take(std::string_view code, std::string_view value,
              std::set<std::string, std::less<>>& layers) {
        if (code == "0") name = value;
        if (code == "8") layer = value;
        if (code == "2" && name == "LAYER") layers.emplace(value);
        if (code == "1" && name == "TEXT" &&
            std::find(coil_tags.begin(), coil_tags.end(), value) != coil_tags.end()) {
            marker = true;
        }
        if (code == "10") x0 = number_of(value);
        if (code == "20") y0 = number_of(value);
        if (code == "11") x1 = number_of(value);
        if (code == "21") y1 = number_of(value);
        if (code == "40") height = number_of(value);
    }
    std::optional<Frame> frame() const {
        if (!x0 || !y0 || !x1 || !y1 || !height) return std::nullopt;
        return Frame{std::min(*x0, *x1), std::min(*y0, *y1), std::max(*x0, *x1), std::max(*y0, *y1),
                     *height};
    }
};

// `folder` is the output's folder; a message about the template names the
// template's own folder.
ExportResult fill_and_write(const fs::path& template_file, const fs::path& output_file,
                            const std::vector<TagValue>& values, const CoilShape* coil,
                            const std::string& shown_name, const std::string& folder) {
    ExportResult result;
    result.template_file = template_file;
    result.output_file = output_file;
    const std::string template_name = template_file.filename().string();
    const std::string template_folder = folder_text(
        template_file.parent_path().empty() ? fs::path(".") : template_file.parent_path());
    const storage::FileRead read =
        storage::read_whole_file(template_file, storage::template_file_limit);
    if (!read.ok()) {
        result.status = read.status == storage::ReadStatus::missing
                            ? ExportStatus::template_missing
                            : ExportStatus::template_unreadable;
        result.error = read.error;
        result.message =
            result.status == ExportStatus::template_missing
                ? "The DXF template " + template_name + " was not found in " + template_folder +
                      ". No DXF file was written."
                : "The DXF template " + template_name + " in " + template_folder + " " +
                      storage::read_failure_reason(read, storage::template_file_limit) +
                      ". No DXF file was written.";
        return result;
    }
    result.filled = fill_template(read.bytes, values, coil);
    if (result.filled.status != FillStatus::filled) {
        result.status = ExportStatus::template_not_text;
        result.message = "The DXF template " + template_name + " in " + template_folder +
                         " is not a text DXF file. No DXF file was written.";
        return result;
    }
    if (result.filled.fields == 0) {
        result.status = ExportStatus::template_empty;
        result.message = "The DXF template " + template_name + " in " + template_folder +
                         " is empty. No DXF file was written.";
        return result;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(result.filled.output.data());
    const storage::WriteResult written =
        storage::write_file_atomically(output_file, {bytes, result.filled.output.size()});
    if (!written.ok()) {
        result.status = ExportStatus::output_failed;
        result.error = written.error;
        result.message = shown_name + " could not be written in " + folder + " (" +
                         written.error.message() + "). The previous file, if any, is unchanged.";
        return result;
    }
    result.message = shown_name + "  SUCCESSFULLY CREATED IN   " + folder;
    return result;
}

}  // namespace

std::span<const DxfTag> dxf_tags(DxfType type) {
    switch (type) {
        case DxfType::conical:
            return conical_tags;
        case DxfType::extension:
            return extension_tags;
        case DxfType::torsion:
            return torsion_tags;
        default:
            return compression_tags;
    }
}

std::string_view coil_tag(DxfType type) {
    return type == DxfType::extension ? coil_tags[1]
           : type == DxfType::torsion ? coil_tags[2]
                                      : coil_tags[0];
}

std::vector<std::string> notes_lines(std::string_view notes, int count, std::size_t width) {
    const auto wrap = [width](std::string_view text, bool keep_breaks) {
        std::vector<std::string> lines;
        std::string line;
        const auto end_line = [&] {
            while (!line.empty() && line.back() == ' ') line.pop_back();
            lines.push_back(std::move(line));
            line.clear();
        };
        std::size_t i = 0;
        while (i < text.size()) {
            const char c = text[i];
            if (c == '\r' || c == '\n') {
                if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
                ++i;
                if (keep_breaks) {
                    end_line();
                } else if (!line.empty() && line.back() != ' ') {
                    line += ' ';
                }
                continue;
            }
            if (c == ' ' || c == '\t') {
                if (line.size() < width) line += ' ';
                ++i;
                continue;
            }
            std::size_t end = i;
            while (end < text.size() && text[end] != ' ' && text[end] != '\t' &&
                   text[end] != '\r' && text[end] != '\n')
                ++end;
            std::string_view word = text.substr(i, end - i);
            i = end;
            while (!word.empty()) {
                if (line.size() + word.size() > width && !line.empty() &&
                    line.find_first_not_of(' ') != std::string::npos) {
                    end_line();
                }
                const std::size_t take = std::min(word.size(), width - line.size());
                line += word.substr(0, take);
                word.remove_prefix(take);
                if (!word.empty()) end_line();
            }
        }
        end_line();
        while (!lines.empty() && lines.back().empty()) lines.pop_back();
        return lines;
    };
    const auto wanted = static_cast<std::size_t>(std::max(count, 0));
    std::vector<std::string> lines = wrap(notes, true);
    if (lines.size() > wanted) lines = wrap(notes, false);
    lines.resize(wanted);
    return lines;
}

std::string_view template_name(DxfType type, bool metric) {
    const TypeFiles& f = type_files[static_cast<std::size_t>(type)];
    return metric ? f.metric : f.english;
}

std::string_view output_name(DxfType type) {
    return type_files[static_cast<std::size_t>(type)].output;
}

Filled fill_template(std::span<const uint8_t> template_bytes, const std::vector<TagValue>& values,
                     const CoilShape* coil) {
    const std::string_view text(reinterpret_cast<const char*>(template_bytes.data()),
                                template_bytes.size());
    std::vector<std::string> encoded;
    encoded.reserve(values.size());
    for (const TagValue& v : values) encoded.push_back(one_line_cp1252(v.value));
    Filled filled;
    filled.output.reserve(text.size() + text.size() / 8);
    CopiedEntity entity;
    std::set<std::string, std::less<>> layers;
    std::string_view code;
    // An entity ends where the next begins: a coil marker is then written
    // over with the drawing.
    const auto end_entity = [&] {
        if (!entity.marker) return;
        filled.output.resize(entity.start);
        ++filled.coils;
        const std::optional<Frame> frame = entity.frame();
        if (!coil || !frame) return;
        const auto layer_or = [&](std::string_view name, std::string_view otherwise) {
            return layers.contains(name) ? name : otherwise;
        };
        const CoilLayers coil_layers{entity.layer, layer_or("HIDDEN", ""),
                                     layer_or("DIMENSION", entity.layer),
                                     layer_or("CENTER", entity.layer)};
        // The labels are written as values are: one line, Windows-1252.
        CoilShape shape = *coil;
        for (std::string* label : {&shape.length_label, &shape.dia_label, &shape.small_dia_label})
            *label = one_line_cp1252(*label);
        filled.output += draw_coil(shape, *frame, coil_layers).entities;
    };
    const bool is_text = for_each_line(text, [&](std::string_view line) {
        for_each_field(line, [&](std::string_view field) {
            // Group codes and values alternate; a code of 0 starts an entity.
            const bool is_code = filled.fields % 2 == 0;
            ++filled.fields;
            if (is_code && field == "0") {
                end_entity();
                entity = CopiedEntity{};
                entity.start = filled.output.size();
            }
            if (!is_code) entity.take(code, field, layers);
            if (is_code) code = field;
            std::size_t i = 0;
            while (i < values.size() && values[i].tag != field) ++i;
            if (i < values.size()) {
                filled.output += encoded[i];
                ++filled.replaced;
            } else {
                filled.output += field;
            }
            filled.output += "\r\n";
        });
    });
    if (!is_text) return Filled{FillStatus::not_text, {}, 0, 0, 0};
    end_entity();
    return filled;
}

std::vector<std::string> check_template(std::span<const uint8_t> template_bytes, DxfType type) {
    std::vector<std::string> breaches;
    const std::string_view text(reinterpret_cast<const char*>(template_bytes.data()),
                                template_bytes.size());
    std::set<std::string_view> own, any;
    for (const DxfTag& t : dxf_tags(type)) own.insert(t.tag);
    for (DxfType t :
         {DxfType::compression, DxfType::conical, DxfType::extension, DxfType::torsion}) {
        for (const DxfTag& tag : dxf_tags(t)) any.insert(tag.tag);
    }
    std::vector<std::string_view> lines;
    if (!for_each_line(text, [&](std::string_view line) { lines.push_back(line); })) {
        breaches.emplace_back("not a text file: a NUL byte, a binary DXF or a line over 64 KiB");
        return breaches;
    }
    const auto at = [](std::size_t index) { return "line " + std::to_string(index + 1) + ": "; };
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string_view line = lines[i];
        if (line.empty()) breaches.push_back(at(i) + "an empty line");
        if (!line.empty() && is_blank(line.back())) breaches.push_back(at(i) + "trailing blanks");
        if (line.find(',') != std::string_view::npos) breaches.push_back(at(i) + "a comma");
        if (line.find('"') != std::string_view::npos) breaches.push_back(at(i) + "a double quote");
        if (std::any_of(line.begin(), line.end(),
                        [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
            breaches.push_back(at(i) + "a byte that is not ASCII");
        }
    }
    if (text.find("\r\n") != std::string_view::npos &&
        std::count(text.begin(), text.end(), '\r') != std::count(text.begin(), text.end(), '\n')) {
        breaches.emplace_back("mixed line ends");
    }
    if (lines.size() % 2 != 0)
        breaches.emplace_back("an odd number of lines: a group code without its value");

    // Group code and value pairs.
    std::string_view entity;
    std::vector<std::string_view> sections, tables;
    std::string_view version, code_page;
    std::string_view last_variable;
    bool eof = false;
    // A coil marker needs both corners of its frame and a text height.
    std::optional<std::size_t> marker_at;
    std::optional<double> frame_x1, frame_y1, frame_height;
    const auto end_marker = [&] {
        if (marker_at && (!frame_x1 || !frame_y1 || !frame_height || *frame_height <= 0))
            breaches.push_back(at(*marker_at) +
                               "the coil frame has no second corner (11 and 21) or no height");
        marker_at.reset();
        frame_x1.reset();
        frame_y1.reset();
        frame_height.reset();
    };
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        std::string_view code = lines[i];
        while (!code.empty() && is_blank(code.front())) code.remove_prefix(1);
        const std::string_view value = lines[i + 1];
        if (code.empty() ||
            !std::all_of(code.begin(), code.end(), [](char c) { return c >= '0' && c <= '9'; })) {
            breaches.push_back(at(i) + "not a group code: " + std::string(code));
            continue;
        }
        const int group = std::stoi(std::string(code.substr(0, 6)));
        if (group == 0) {
            end_marker();
            entity = value;
            if (value == "MTEXT" || value == "ATTRIB" || value == "ATTDEF")
                breaches.push_back(at(i + 1) + "a " + std::string(value) + " entity");
            if (value == "EOF") eof = true;
        }
        if (group == 2 && entity == "SECTION") sections.push_back(value);
        if (group == 2 && entity == "TABLE") tables.push_back(value);
        if (group == 9) last_variable = value;
        if (group == 1 && entity == "TEXT" &&
            std::find(coil_tags.begin(), coil_tags.end(), value) != coil_tags.end())
            marker_at = i + 1;
        if (group == 11) frame_x1 = number_of(value);
        if (group == 21) frame_y1 = number_of(value);
        if (group == 40) frame_height = number_of(value);
        if (group == 1 && last_variable == "$ACADVER" && version.empty()) version = value;
        if (group == 3 && last_variable == "$DWGCODEPAGE" && code_page.empty()) code_page = value;
        if (any.contains(value)) {
            if (!(group == 1 && entity == "TEXT")) {
                breaches.push_back(at(i + 1) + "the tag " + std::string(value) +
                                   " outside a TEXT value");
            } else if (!own.contains(value)) {
                breaches.push_back(at(i + 1) + "the tag " + std::string(value) +
                                   " belongs to another type");
            }
        }
    }
    end_marker();
    // A tag on a line that is not a value (a group code line) is caught above
    // as a bad group code.
    if (version != "AC1009") breaches.emplace_back("$ACADVER is not AC1009");
    if (code_page != "ANSI_1252") breaches.emplace_back("$DWGCODEPAGE is not ANSI_1252");
    const std::vector<std::string_view> wanted_sections = {"HEADER", "TABLES", "BLOCKS",
                                                           "ENTITIES"};
    if (sections != wanted_sections)
        breaches.emplace_back("the sections are not HEADER TABLES BLOCKS ENTITIES");
    for (std::string_view table : {"LTYPE", "LAYER", "STYLE"}) {
        if (std::find(tables.begin(), tables.end(), table) == tables.end())
            breaches.push_back("no " + std::string(table) + " table");
    }
    if (!eof || entity != "EOF") breaches.emplace_back("it does not end with EOF");
    return breaches;
}

ExportResult export_in_folder(const fs::path& dir, DxfType type, bool metric,
                              const std::vector<TagValue>& values, const CoilShape* coil) {
    const std::string name(template_name(type, metric));
    const std::string folder = folder_text(dir);
    fs::path found = find_template(dir, name);
    if (found.empty()) {
        ExportResult result;
        result.status = ExportStatus::template_missing;
        result.template_file = dir / name;
        result.output_file = dir / output_name(type);
        result.message = "The DXF template " + name + " was not found in " + folder +
                         ". No DXF file was written.";
        return result;
    }
    return fill_and_write(found, dir / output_name(type), values, coil,
                          std::string(output_name(type)), folder);
}

ExportResult export_file(const fs::path& template_file, const fs::path& output_file,
                         const std::vector<TagValue>& values, const CoilShape* coil) {
    return fill_and_write(
        template_file, output_file, values, coil, output_file.filename().string(),
        folder_text(output_file.parent_path().empty() ? fs::path(".") : output_file.parent_path()));
}

}  // namespace hx::dxf
