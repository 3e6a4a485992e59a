#pragma once
// The part record: one design in 926 bytes, the whole content of a part file
// and of the last-part file. No header, no padding, no checksum. Integers are
// 16-bit and reals 32-bit IEEE single, both little-endian; texts are
// fixed-width Windows-1252, left-aligned and blank padded (never-written
// fields hold zero bytes).
//
// The codec reads and writes each field at its offset from the layout table
// below; it never copies a struct.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/design.h"
#include "storage/settings.h"

namespace hx::storage {

enum class Slot : uint8_t { int16, real, text, raw, unused };

struct RecordField {
    std::string_view name;  // the design record's name of the value
    uint16_t offset;
    uint16_t size;
    Slot slot;
};

inline constexpr std::size_t part_record_size = 926;

inline constexpr auto part_layout = std::to_array<RecordField>({
    {"spring_type", 0, 2, Slot::int16},
    {"material_no", 2, 2, Slot::int16},
    {"material_text", 4, 40, Slot::text},
    {"flat_material_text", 44, 40, Slot::text},
    {"end_type", 84, 2, Slot::int16},
    {"wire_dia", 86, 4, Slot::real},
    {"outside_dia", 90, 4, Slot::real},
    {"inside_dia", 94, 4, Slot::real},
    {"active_coils", 98, 4, Slot::real},
    {"free_length_calc", 102, 4, Slot::real},
    {"load_1", 106, 4, Slot::real},
    {"load_1_tol", 110, 4, Slot::real},
    {"height_1", 114, 4, Slot::real},
    {"load_2", 118, 4, Slot::real},
    {"load_2_tol", 122, 4, Slot::real},
    {"height_2", 126, 4, Slot::real},
    {"screen_color_index", 130, 2, Slot::int16},
    {"text_color_index", 132, 2, Slot::int16},
    {"reserved_134", 134, 2, Slot::int16},  // written as 0, not read
    {"reserved_136", 136, 4, Slot::raw},
    {"load_line_height", 140, 4, Slot::real},
    {"user_initial_tension", 144, 4, Slot::real},
    {"rate", 148, 4, Slot::real},
    {"lbs_ozs", 152, 4, Slot::real},
    {"flat_load", 156, 4, Slot::real},
    {"solid_height", 160, 4, Slot::real},
    {"flat_width_rec", 164, 4, Slot::real},
    {"initial_tension", 168, 4, Slot::real},
    {"load_count", 172, 4, Slot::real},
    {"end_form_text", 176, 20, Slot::text},
    {"part_no_w", 196, 17, Slot::text},
    {"rev_w", 213, 3, Slot::text},
    {"reserved_216", 216, 4, Slot::raw},
    {"company_w", 220, 24, Slot::text},
    {"reserved_244", 244, 4, Slot::real},  // written as 0, read and discarded
    {"id_text", 248, 4, Slot::real},
    {"od_s_text", 252, 4, Slot::real},
    {"od_l_text", 256, 4, Slot::real},
    {"flat_thk_text", 260, 4, Slot::real},
    {"flat_width_text", 264, 4, Slot::real},
    {"flat_length_text", 268, 4, Slot::real},
    {"flat_free_text", 272, 4, Slot::real},
    {"flat_defl_text", 276, 4, Slot::real},
    {"flat_load_text", 280, 4, Slot::real},
    {"company_f", 284, 24, Slot::text},
    {"part_no_f", 308, 17, Slot::text},
    {"rev_f", 325, 3, Slot::text},
    {"flat_material", 328, 4, Slot::real},
    {"show_ounces", 332, 2, Slot::int16},
    {"units", 334, 2, Slot::int16},
    {"flat_units", 336, 2, Slot::int16},
    {"screen_code", 338, 2, Slot::int16},
    {"reserved_340", 340, 2, Slot::raw},
    {"printer_font_size", 342, 2, Slot::text},
    {"reserved_344", 344, 2, Slot::raw},
    {"reserved_346", 346, 2, Slot::raw},
    {"reserved_348", 348, 2, Slot::raw},
    {"decimal_places", 350, 2, Slot::int16},
    {"rev_level1", 352, 8, Slot::text},
    {"rev_level2", 360, 8, Slot::text},
    {"rev_text1", 368, 23, Slot::text},
    {"rev_text2", 391, 23, Slot::text},
    {"rev_date1", 414, 10, Slot::text},
    {"rev_date2", 424, 10, Slot::text},
    {"dwg_notes", 434, 90, Slot::text},
    {"part_file_name", 524, 50, Slot::text},
    {"reserved_574", 574, 4, Slot::raw},
    {"flat_free_typed", 578, 4, Slot::real},
    {"reserved_582", 582, 4, Slot::real},  // written as 0, read and discarded
    {"find_mode", 586, 4, Slot::real},
    {"arm_1_length", 590, 4, Slot::real},
    {"arm_2_length", 594, 4, Slot::real},
    {"unused_598", 598, 68, Slot::unused},
    {"flat_type_name", 666, 30, Slot::text},
    {"part_name", 696, 25, Slot::text},
    {"unused_721", 721, 25, Slot::unused},
    {"unused_746", 746, 50, Slot::unused},
    {"unused_796", 796, 50, Slot::unused},
    {"unused_846", 846, 50, Slot::unused},
    {"unused_896", 896, 30, Slot::unused},
});

constexpr bool layout_is_contiguous() {
    std::size_t next = 0;
    for (const RecordField& f : part_layout) {
        if (f.offset != next) return false;
        if (f.slot == Slot::int16 && f.size != 2) return false;
        if (f.slot == Slot::real && f.size != 4) return false;
        next += f.size;
    }
    return next == part_record_size;
}
static_assert(layout_is_contiguous(), "every byte of the part record belongs to one field");

// A field of the layout by its name; an unknown name does not compile.
consteval const RecordField& field(std::string_view name) {
    for (const RecordField& f : part_layout) {
        if (f.name == name) return f;
    }
    throw std::logic_error("no such part record field");
}

static_assert(field("wire_dia").offset == 86);
static_assert(field("decimal_places").offset == 350);
static_assert(field("part_file_name").offset == 524 && field("part_file_name").size == 50);
static_assert(field("part_name").offset == 696);

// The 926 bytes with typed access by field.
class PartRecord {
  public:
    std::array<uint8_t, part_record_size> bytes{};

    int16_t int16(const RecordField& f) const;
    void set_int16(const RecordField& f, int16_t value);
    float real(const RecordField& f) const;
    void set_real(const RecordField& f, float value);
    // UTF-8, with the field's blank padding; trailing zero bytes are dropped.
    std::string text(const RecordField& f) const;
    // Converted to Windows-1252 ('?' for what it cannot hold), cut to the
    // field's width and padded with blanks.
    void set_text(const RecordField& f, std::string_view utf8);
    std::span<const uint8_t> raw(const RecordField& f) const;
    void set_raw(const RecordField& f, std::span<const uint8_t> value);
};

// The record of a design with its settings.
PartRecord encode_part(const core::Design& d, const Settings& s);

// Takes every stored value of the record into the design and the settings;
// texts without the trailing blanks the record padded them with.
// Returns false, changing nothing, when a value cannot be taken: a real that
// is not finite, or a count stored as a real that does not fit 16 bits.
bool decode_part(const PartRecord& r, core::Design& d, Settings& s);

// Windows-1252 and UTF-8, both ways.
std::string utf8_from_cp1252(std::span<const uint8_t> bytes);
std::string cp1252_from_utf8(std::string_view utf8);

}  // namespace hx::storage
