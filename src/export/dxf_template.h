#pragma once
// DXF export by template. The program copies a prepared text DXF of the
// spring type field by field and replaces every field that is exactly a tag
// of the type ("COMP-WD", ...) by the text the drawing sheet shows for that
// item. One tag is not a text: the TEXT whose value is the coil tag
// ("COMP-COIL", "EXTN-COIL", "TORN-COIL") marks the picture frame, and the
// export puts the spring drawn to the design's proportions in its place
// (see `CoilShape`). A template without the newer tags (part name, notes,
// revision rows, spring type, coil) exports as it always did.
//
// How a template is read: a line ends at LF, CR LF or a lone CR; a comma
// ends a field inside a line; blanks before a field are dropped (the group
// code line "  0" is written "0"); a field that opens with a double quote
// runs to the next quote on the same line, or to the line end, and loses its
// quotes. Every field is written followed by CR LF, so the output is an image
// of the template's fields, one a line. An empty line gives an empty line.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "export/coil_drawing.h"
#include "storage/atomic_file.h"

namespace hx::dxf {

// One tag of a type's table and where its value comes from.
enum class TagSource {
    box,            // the sheet's box of that name
    fixed,          // the text in `source`
    hook1,          // the entry screen's `hook1` text
    hook2,          // the entry screen's `hook2` text
    end_form_text,  // the design's end form text
    notes_line,     // line `source` ("1" to "4") of the notes box, wrapped
    coil,           // the picture frame the spring is drawn in; not a text
};

struct DxfTag {
    std::string_view tag;
    TagSource from;
    std::string_view source;  // box name or fixed text
};

// The tags of a type, in the order they are compared.
std::span<const DxfTag> dxf_tags(DxfType type);
// The coil tag of the type: "COMP-COIL", "EXTN-COIL" or "TORN-COIL".
std::string_view coil_tag(DxfType type);

// The notes box as the template's notes lines carry it: broken at the
// user's own line breaks, then wrapped at blanks to at most `width`
// characters a line (a longer word is split). When that gives more than
// `count` lines, the line breaks are read as blanks; what still does not fit
// is cut, so no line runs past its frame (the part record keeps 90
// characters of notes, well inside four lines of 60). Trailing blanks go.
inline constexpr int notes_lines_count = 4;
inline constexpr std::size_t notes_line_width = 60;
std::vector<std::string> notes_lines(std::string_view notes, int count = notes_lines_count,
                                     std::size_t width = notes_line_width);

// "arx_comp.DXF" (English) or "arx-comp.DXF" (Metric).
std::string_view template_name(DxfType type, bool metric);
// "COMP.DXF", "CONL.DXF", "EXTN.dxf", "TORN.DXF".
std::string_view output_name(DxfType type);

// A tag with the text that replaces it, UTF-8.
struct TagValue {
    std::string tag;
    std::string value;
};

enum class FillStatus {
    filled,
    not_text,  // a NUL byte, the binary DXF sentinel, or a line over 64 KiB
};

inline constexpr std::size_t max_template_line = 64 * 1024;

struct Filled {
    FillStatus status = FillStatus::filled;
    std::string output;  // Windows-1252, CR LF after every field
    int fields = 0;      // fields read from the template
    int replaced = 0;    // fields that were tags
    int coils = 0;       // coil markers drawn over
};

// Fills a template. Each field is replaced at most once, by the first tag of
// `values` it equals (so a value that is itself a tag is written as it is);
// a value is written in Windows-1252 ('?' for what it cannot hold), with any
// line break in it written as a blank, so it is always one line.
//
// With a `coil`, every TEXT entity whose value is the coil tag of its type
// is the picture frame: its insertion point (10, 20) one corner, its second
// alignment point (11, 21) the other, its height (40) the height of the
// dimension texts. The entity is written as the drawing of `draw_coil`: the
// outline on the marker's layer, the back of the wire on "HIDDEN", the
// dimensions on "DIMENSION" and the axis on "CENTER" when the template's
// layer table has them (else the back is not drawn and the others go on the
// marker's layer). A marker without both corners, or a fill without a coil,
// leaves nothing in the marker's place.
Filled fill_template(std::span<const uint8_t> template_bytes, const std::vector<TagValue>& values,
                     const CoilShape* coil = nullptr);

// The rules of a template we or a user ship, one line per breach; empty when
// the template keeps them all.
std::vector<std::string> check_template(std::span<const uint8_t> template_bytes, DxfType type);

enum class ExportStatus {
    created,
    template_missing,
    template_unreadable,
    template_not_text,
    template_empty,  // no field at all: an export would write an empty file
    output_failed,
    no_export,  // the sheet has no DXF export (the flat sheets)
};

struct [[nodiscard]] ExportResult {
    ExportStatus status = ExportStatus::created;
    std::filesystem::path template_file;  // the file read, when one was found
    std::filesystem::path output_file;
    std::error_code error;  // the system's reason for a failed read or write
    Filled filled;
    // What the user is told, success or failure.
    std::string message;
    bool ok() const { return status == ExportStatus::created; }
};

// The template of the type and units looked for in `dir` (its exact name
// first, then a file whose name differs only in case), filled and written
// there under the output name, through a temporary file renamed over the
// target: a failed export leaves the previous output whole.
ExportResult export_in_folder(const std::filesystem::path& dir, DxfType type, bool metric,
                              const std::vector<TagValue>& values, const CoilShape* coil = nullptr);

// Any template into any file, for the command-line tool.
ExportResult export_file(const std::filesystem::path& template_file,
                         const std::filesystem::path& output_file,
                         const std::vector<TagValue>& values, const CoilShape* coil = nullptr);

}  // namespace hx::dxf
