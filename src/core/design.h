#pragma once
// The design record: every value that describes the wire or flat spring being
// designed and how it is shown, always in internal units (inch, pound, psi,
// pounds per inch; torsion pound-inch and degrees). The member initialisers
// are the default design, the one a fresh program starts with.

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>

#include "core/modes.h"

namespace hx::core {

// Record fields no screen uses; they are kept so a part file read and written
// back keeps its bytes.
struct ReservedFields {
    std::array<uint8_t, 4> raw_136{};
    std::array<uint8_t, 4> real_216{};
    std::array<uint8_t, 2> int_340{}, int_344{}, int_346{}, int_348{};
    std::array<uint8_t, 4> real_574{};
    // Bytes alone, without padding: one comparison of the whole (an undo
    // step compares the design several times per Calc Summary).
    bool operator==(const ReservedFields& o) const {
        return std::memcmp(this, &o, sizeof(ReservedFields)) == 0;
    }
};
static_assert(sizeof(ReservedFields) == 20 &&
              std::has_unique_object_representations_v<ReservedFields>);

// The design record is its numbers and its texts. A caller that calculates
// many designs from one kept design (the explorer, the optimiser) restores
// the numbers alone: a plain copy, where the texts are some thirty strings.
struct DesignValues {
    // What is designed, and on which screen.
    SpringType spring_type = SpringType::compression;
    bool conical = false;  // a conical compression spring
    ScreenCode screen_code = ScreenCode::compression;
    bool find_mode = false;  // the entry screen works in Design Options
    DesignOptionsType find_type = DesignOptionsType::none;
    SoughtValue find_what = SoughtValue::none;
    bool from_rate = false;
    int16_t units = 0;  // 0 English, 1 Metric

    // The wire spring.
    double wire_dia = 0.072;
    double outside_dia = 0.872;
    double inside_dia = 0.728;
    bool inside_chosen = false;  // the coil diameter field holds the inside diameter
    double free_length = 1.25;   // torsion: free angle, degrees
    double free_length_calc = 1.25;
    double active_coils = 2.25;
    EndType end_type = EndType::closed_ground;
    double load_1 = 7.5, load_2 = 18.5;
    double load_1_tol = 0.75, load_2_tol = 1;
    double height_1 = 0.995, height_2 = 0.65;  // extension: lengths; torsion: angles
    int16_t load_count = 2;
    double rate = 1;
    double user_initial_tension = -0.65;
    double initial_tension = 0.5;
    double solid_height = 11.2;
    double load_line_height = 0.65;
    double arm_1_length = 0, arm_2_length = 0;  // torsion moment arms, inch
    bool lbs_ozs = false;                       // loads shown as pounds and ounces
    bool show_ounces = false;
    // While a part is stored: the position of the chosen line in the sorted
    // material list; during a calculation: the material number 1..15.
    int16_t material_no = 4;

    // The flat spring.
    int16_t flat_units = 0;
    int16_t flat_material = 1;
    double flat_load = 0;
    double flat_width_rec = 0.3;
    double flat_free_typed = 0;

    ReservedFields reserved;

    bool operator==(const DesignValues&) const = default;
};

struct DesignTexts {
    // The wire spring.
    std::string id_text = "-1";  // the inside diameter as typed, "-1" when Outside is used
    std::string od_s_text = " .5";
    std::string od_l_text = " 1.5";
    std::string material_text = "Hard Drawn MB A227_02";
    std::string end_form_text = " ";
    std::string part_no_w = " ", rev_w = " ", company_w = " ";

    // The flat spring.
    std::string flat_material_text = "Spring Steel 1095 -01";
    std::string flat_thk_text = " .008", flat_width_text = " .5", flat_length_text = " 2",
                flat_free_text = " 2", flat_defl_text = " .2", flat_load_text = " .1";
    std::string part_no_f = " ", rev_f = " ", company_f = " ";
    std::string flat_type_name;

    // The drawing sheet's texts.
    std::string rev_level1 = " ", rev_level2 = " ";
    std::string rev_text1 = " ", rev_text2 = " ";
    std::string rev_date1 = " ", rev_date2 = " ";
    std::string dwg_notes = " Notes:";
    std::string part_name;

    std::string part_file_name = "lastpart.hvx";

    bool operator==(const DesignTexts&) const = default;
};

struct Design : DesignValues, DesignTexts {
    bool operator==(const Design&) const = default;
};

}  // namespace hx::core
