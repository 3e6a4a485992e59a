#include "engine/checks.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "core/number_format.h"
#include "core/units.h"
#include "core/wire_grades.h"
#include "engine/grade_limit.h"

namespace hx::engine {

using core::EndType;
using core::SpringType;

namespace {

constexpr double pi = std::numbers::pi;

// Standard gravity in inch per second squared (9.80665 m/s^2 / 0.0254 m).
constexpr double gravity_in_per_s2 = 386.0886;

// The specific weight of the reference steel (lb per cubic inch) the summary's
// wire weight is figured with: 225 lb per thousand springs per d^2 x length
// is 1000 x (pi/4) x rho, so rho = 225 / 785.398 = 0.28648. A material's
// weight factor scales it, as it scales the weight.
constexpr double steel_specific_weight = 225.0 / (1000.0 * pi / 4.0);

// The ultimate shear strength of spring wire, 0.67 Sut (Shigley's Mechanical
// Engineering Design, ch. 10 "Fatigue Loading of Helical Compression Springs").
constexpr double shear_ultimate_ratio = 0.67;

// A spring's fundamental natural frequency should stand at least 15 times
// above the frequency it is worked at, or its coils surge (Shigley's
// Mechanical Engineering Design, ch. 10 "Critical Frequency of Helical
// Springs": "15 to 20 times"; the lower end, as a warning).
constexpr double resonance_ratio = 15;

// A mass of 1 kg/dm3 in lb s2/in4: 1000 kg/m3 x (0.0254 m)^3 per cubic inch,
// over 175.1268 kg, the mass 1 lbf accelerates at 1 in/s2 (4.4482216 N /
// 0.0254 m/s2).
constexpr double lb_s2_per_in4_per_kg_per_dm3 =
    1000.0 * 0.0254 * 0.0254 * 0.0254 / (4.4482216152605 / 0.0254);

constexpr const char* shigley_ch10 = "Shigley's Mechanical Engineering Design, ch. 10";
constexpr const char* mott_ch19 =
    "Mott, Machine Elements in Mechanical Design, ch. 19, helical torsion springs";

constexpr std::array<const char*, 4> life_texts = {"Long Life", "Average Life", "Light Service",
                                                   "High Stress"};

// Minimum tensile strength of spring wire, Sut = A / d^m (Sut in ksi, d in
// inch), valid from `from` to `to` inch. Shigley's Mechanical Engineering
// Design, Table 10-4 "Constants A and m for Estimating Minimum Tensile
// Strength of Common Spring Wires". Only the steel families.
struct WireStrengthRow {
    int material_number;  // ours, 1..15
    double a_ksi, m, from, to;
};
constexpr std::array<WireStrengthRow, 12> wire_strength_rows = {{
    {1, 201, 0.145, 0.004, 0.256},  // music wire A228
    {2, 140, 0.190, 0.028, 0.500},  // hard-drawn A227
    // High-tensile hard-drawn A679 is not in the table: the A227 row, which
    // understates it, so the check errs on the safe side.
    {3, 140, 0.190, 0.028, 0.500},
    {4, 147, 0.187, 0.020, 0.500},  // oil-tempered A229
    {5, 169, 0.168, 0.032, 0.437},  // chrome-vanadium (the table's A232)
    {6, 202, 0.108, 0.063, 0.375},  // chrome-silicon A401
    {7, 169, 0.146, 0.013, 0.100},  // 302 stainless A313, three size ranges
    {7, 128, 0.263, 0.100, 0.200},
    {7, 90, 0.478, 0.200, 0.400},
    // 17-7 PH (A313) is stronger than 302: the 302 rows err on the safe side.
    {9, 169, 0.146, 0.013, 0.100},
    {9, 128, 0.263, 0.100, 0.200},
    {9, 90, 0.478, 0.200, 0.400},
}};

std::string figure(double value, std::string_view pattern) {
    return core::format_pattern(value, pattern);
}

bool finite(const Check& c) {
    return std::isfinite(c.value) && (!c.limit || std::isfinite(*c.limit));
}

// The Wahl factor (4C - 1)/(4C - 4) + 0.615/C (Wahl, Mechanical Springs;
// Shigley ch. 10 "Stresses in Helical Springs"), for the conical coils.
double wahl(double index) {
    return (4 * index - 1) / (4 * index - 4) + 0.615 / index;
}

// The corrected shear stress of a helical spring, K 8 F D / (pi d^3) (same
// section), with pi itself rather than the summary's 0.393.
double shear_stress(double k, double load, double mean_dia, double wire_dia) {
    return k * 8 * load * mean_dia / (pi * wire_dia * wire_dia * wire_dia);
}

bool compression_kind(const StaticInput& in) {
    return in.type == SpringType::compression;
}

// The static limit with the name the check gives it.
void set_static_limit(Check& c, const ChecksInput& in) {
    if (in.grade) {
        const GradeLimit g = grade_limit(in.type, *in.grade);
        c.limit = g.psi;
        c.limit_name = g.name;
    } else {
        c.limit = in.limit_stress;
        c.limit_name = "material limit";
    }
}

}  // namespace

std::string_view verdict_name(Verdict v) {
    switch (v) {
        case Verdict::pass:
            return "pass";
        case Verdict::warn:
            return "warn";
        case Verdict::fail:
            return "fail";
    }
    return "fail";
}

StaticInput static_input(const core::Design& d, const WireInput& in, const Work& w) {
    StaticInput c;
    c.type = d.spring_type;
    c.conical = d.conical;
    c.wire_dia = d.wire_dia;
    c.mean_dia = w.mean_dia;
    c.load_at_solid = w.load_at_solid_ground;
    c.solid_stress = w.solid_stress;
    c.limit_stress = w.limit_stress;
    c.large_outside_dia = in.large_outside_dia;
    c.max_torque = w.max_load;
    return c;
}

ChecksInput checks_input(const core::Design& d, const WireInput& in, const Work& w) {
    ChecksInput c;
    static_cast<StaticInput&>(c) = static_input(d, in, w);
    c.material_number = w.material_number;
    c.shear_modulus = w.material.shear_modulus;
    c.youngs_modulus = w.material.youngs_modulus;
    c.weight_factor = w.material.weight_factor;
    c.wahl_factor = w.wahl_factor;
    c.active_coils = d.active_coils;
    c.end_coils = w.inactive_coils + w.special_end_coils;
    c.ground_ends = d.end_type == EndType::closed_ground;
    switch (d.end_type) {
        case EndType::closed_ground:
            c.seating = Seating::fixed_fixed;
            break;
        case EndType::plain_open:
            c.seating = Seating::pivoted_pivoted;
            break;
        default:
            c.seating = Seating::fixed_pivoted;
            break;
    }
    c.free_length = d.free_length_calc;
    c.lowest_load_height = w.lowest_load_height;
    c.rate = d.rate;
    if (d.spring_type == SpringType::extension) c.initial_tension = d.initial_tension;
    c.load_1 = d.load_1;
    c.load_2 = d.load_2;
    c.two_loads = in.two_loads && d.load_2 != 0;
    c.solid_height = d.solid_height;
    c.life_class = w.life_class;
    c.max_defl_angle = w.max_defl_angle;
    c.id_under_load = w.id_under_load;
    c.shaft_dia = w.shaft_dia;
    // The legs' allowance (arm lengths over 3 pi D) taken back off the active coils.
    c.body_coils = d.active_coils + (d.arm_1_length + d.arm_2_length) / (3 * pi * w.mean_dia);
    c.small_outside_dia = in.small_outside_dia;
    return c;
}

std::optional<TensileStrength> minimum_tensile_strength(int material_number, double wire_dia) {
    // The row whose sizes hold d; below the first range the first row, past
    // the last the last row, marked as outside the table's sizes.
    const WireStrengthRow *first = nullptr, *last = nullptr, *holding = nullptr;
    for (const WireStrengthRow& row : wire_strength_rows) {
        if (row.material_number != material_number) continue;
        if (!first) first = &row;
        last = &row;
        if (!holding && wire_dia >= row.from && wire_dia <= row.to) holding = &row;
    }
    if (!first || !(wire_dia > 0)) return std::nullopt;
    const WireStrengthRow* chosen = holding ? holding : wire_dia < first->from ? first : last;
    const bool in_range = holding != nullptr;
    TensileStrength s;
    s.a_ksi = chosen->a_ksi;
    s.m = chosen->m;
    s.psi = 1000 * chosen->a_ksi / std::pow(wire_dia, chosen->m);
    s.in_size_range = in_range;
    return s;
}

// The stress at solid against the stress the material takes without setting:
// the summary's "Limit PSI", its allowable stress at the high-stress
// allowance, the same limit the summary's life class judges the working
// stress by; with a chosen grade, the grade's static limit at this diameter.
// A spring compressed beyond it takes a permanent set.
double static_limit(const StaticInput& in) {
    return in.grade ? grade_limit_psi(in.type, *in.grade) : in.limit_stress;
}

std::optional<StaticFigures> stress_at_solid_figures(const StaticInput& in) {
    if (!compression_kind(in)) return std::nullopt;
    StaticFigures f;
    f.limit = static_limit(in);
    if (in.conical) {
        // A conical spring is stressed most in its largest coil: the summary's
        // load at solid at the large mean diameter, with that coil's Wahl
        // factor.
        const double large_mean = in.large_outside_dia - in.wire_dia;
        f.value =
            shear_stress(wahl(large_mean / in.wire_dia), in.load_at_solid, large_mean, in.wire_dia);
    } else {
        f.value = in.solid_stress;
    }
    return f;
}

std::optional<Check> check_stress_at_solid(const ChecksInput& in) {
    const std::optional<StaticFigures> f = stress_at_solid_figures(in);
    if (!f) return std::nullopt;
    Check c;
    c.name = "Stress at solid";
    c.unit = CheckUnit::stress;
    set_static_limit(c, in);
    c.value = f->value;
    c.value_name = "stress at solid";
    c.method =
        "Wahl-corrected stress at solid against the summary's Limit, the stress the material "
        "takes without setting";
    c.source = std::string(shigley_ch10) + " \"Stresses in Helical Springs\"";
    c.criterion = in.conical
                      ? "largest coil, K 8 F D / (pi d^3) at the load at solid, below the limit"
                      : "the summary's stress at solid below the material's limit";
    if (in.grade) {
        c.method =
            "Wahl-corrected stress at solid against the grade's static limit, a share of its "
            "Rm at this wire diameter";
        c.criterion += "; " + in.grade->note;
    }
    if (f->fails()) {
        c.verdict = Verdict::fail;
        c.finding = "Sets at solid";
        c.remedy = "thicker wire, more coils, or a stop short of solid";
    }
    return c;
}

double seating_factor(Seating s) {
    // The seating coefficient nu of EN 13906-1 (buckling of compression
    // springs), Shigley's end-condition constant alpha (ch. 10 "Stability"):
    // both ends on flat parallel plates 0.5, one end on a plate and one
    // pivoted 0.707 (EN 0.7), both pivoted 1.
    switch (s) {
        case Seating::fixed_fixed:
            return 0.5;
        case Seating::fixed_pivoted:
            return 0.707;
        case Seating::pivoted_pivoted:
            return 1;
    }
    return 1;
}

// EN 13906-1, buckling of cylindrical compression springs (Shigley ch. 10
// "Stability", the same relation with C1 = E / (2 (E - G)) and
// C2 = 2 pi^2 (E - G) / (2G + E)):
//   s_k = L0 (0.5 / (1 - G/E)) [1 - sqrt(1 - ((1 - G/E) / (0.5 + G/E)) (pi D / (nu L0))^2)]
// With the root of a negative number the spring does not buckle at any
// deflection.
std::optional<double> critical_deflection(double free_length, double mean_dia, double g_over_e,
                                          double seating_factor) {
    const double slenderness_term = pi * mean_dia / (seating_factor * free_length);
    const double root = 1 - (1 - g_over_e) / (0.5 + g_over_e) * slenderness_term * slenderness_term;
    if (!(root > 0)) return std::nullopt;
    return free_length * (0.5 / (1 - g_over_e)) * (1 - std::sqrt(root));
}

std::optional<Check> check_buckling(const ChecksInput& in) {
    if (!compression_kind(in)) return std::nullopt;
    Check c;
    c.name = "Buckling";
    c.unit = CheckUnit::length;
    c.value_name = "working deflection";
    c.limit_name = "critical deflection";
    c.method = "critical deflection of the free length with the end seating factor nu";
    c.source = "EN 13906-1, buckling of compression springs";
    c.value = in.free_length - in.lowest_load_height;  // the working deflection
    const double nu = seating_factor(in.seating);
    const double g_over_e = in.shear_modulus / in.youngs_modulus;
    c.limit = critical_deflection(in.free_length, in.mean_dia, g_over_e, nu);
    // The legacy note beside it: a deflection over four mean diameters may buckle.
    const bool legacy_note = c.value / in.mean_dia > 4;
    c.criterion = "EN 13906-1, nu " + figure(nu, "0.0##") + ", L0/D " +
                  figure(in.free_length / in.mean_dia, "0.00") +
                  (c.limit ? "" : ", stable at any deflection") +
                  (legacy_note ? "; 4 x D note: may buckle" : "; 4 x D note: no");
    if (c.limit && c.value >= *c.limit) {
        c.verdict = Verdict::fail;
        c.finding = "Buckles";
        c.remedy = "guide it on a shaft or in a tube, or a larger coil diameter";
    }
    return c;
}

namespace {

// The permissible stresses for 10^7 cycles as a share of the minimum tensile
// strength, at stress ratio 0 (lower stress 0), springs stress-relieved, no
// surging (Associated Spring, Design Handbook, as reproduced in Shigley's
// Mechanical Engineering Design, ch. 10: Table 10-7 for compression springs,
// not shot-peened and shot-peened; Table 10-8 for the body of extension
// springs, not shot-peened only, ASTM A228 and type 302 stainless). The
// static limit that caps the diagram is the torsional yield strength, 0.45
// Sut for cold-drawn carbon steel, 0.50 for hardened and tempered carbon and
// low-alloy steel, 0.35 for austenitic stainless steel and nonferrous alloys
// (Shigley ch. 10 "Spring Materials"). The tables name these wires only; any
// other wire gets no diagram and the check says so.
struct FatigueFamily {
    std::array<const char*, 3> grade_keys;  // the library's keys; nullptr: none
    int legacy_material;                    // ours, 1..15; 0: none
    const char* legacy_name;
    double compression_not_peened, compression_peened;
    double extension_not_peened;  // 0: the table gives none
    double yield_share;
};
constexpr std::array<FatigueFamily, 4> fatigue_families = {{
    {{"ASTM A228", nullptr, nullptr}, 1, "Music Wire A228", 0.30, 0.36, 0.30, 0.45},
    {{"ASTM A313 302", nullptr, nullptr}, 7, "Stainless 302 A313", 0.30, 0.36, 0.30, 0.35},
    // Austenitic stainless grades of EN 10270-3 and the nonferrous B159: the
    // compression column only; the extension table names type 302 alone.
    {{"EN 10270-3 1.4310", "EN 10270-3 1.4401", "ASTM B159"}, 0, "", 0.30, 0.36, 0, 0.35},
    {{"ASTM A232", nullptr, nullptr}, 0, "", 0.38, 0.46, 0, 0.50},
}};

// Zimmerli's endurance figures for spring steels, as Shigley's Mechanical
// Engineering Design (ch. 10 "Fatigue Loading of Helical Compression
// Springs") reproduces them: for wire under 10 mm the limits for 10^7 cycles
// depend neither on the size nor on the material nor on its tensile
// strength. The amplitude Ssa at the mean Ssm, psi: not shot-peened 35 kpsi
// at 55 kpsi (241 at 379 MPa), shot-peened 57.5 kpsi at 77.5 kpsi (398 at
// 534 MPa). The Goodman line through that point to Ssu = 0.67 Sut meets
// lower stress 0 at Sse = Ssa / (1 - Ssm / Ssu). They are used for the carbon
// and alloy spring steels that have no row of their own in the table above;
// the static cap is the torsional yield share of the family (same section).
// The four figures and Sse = Ssa / (1 - Ssm / Ssu) were checked against
// public summaries of that chapter (a formula sheet of the Zimmerli data, the
// solutions to its problem 10-24); the 10 mm bound is the book's.
constexpr double zimmerli_amplitude_not_peened = 35000, zimmerli_mean_not_peened = 55000;
constexpr double zimmerli_amplitude_peened = 57500, zimmerli_mean_peened = 77500;
constexpr double zimmerli_largest_wire = 10 / core::mm_per_inch;  // inch, exclusive

struct ZimmerliFamily {
    // The library's keys, or the start of them ("EN 10270-2 " for every grade
    // of the standard); empty: none.
    std::array<std::string_view, 5> key_starts;
    std::array<int, 3> legacy_materials;  // ours, 1..15; 0: none
    double yield_share;
};
constexpr std::array<ZimmerliFamily, 2> zimmerli_families = {{
    // Patented cold-drawn carbon steel: 0.45 Sut.
    {{"EN 10270-1 ", "ASTM A227", "ASTM A679", "", ""}, {2, 3, 0}, 0.45},
    // Oil-hardened and tempered carbon and low-alloy steel: 0.50 Sut.
    {{"EN 10270-2 ", "ASTM A229", "ASTM A230", "ASTM A231", "ASTM A401"}, {4, 5, 6}, 0.50},
}};

const ZimmerliFamily* zimmerli_family_of(const ChecksInput& in) {
    for (const ZimmerliFamily& f : zimmerli_families) {
        if (in.grade) {
            for (std::string_view start : f.key_starts)
                if (!start.empty() && in.grade->key.starts_with(start)) return &f;
        } else {
            for (int m : f.legacy_materials)
                if (m != 0 && m == in.material_number) return &f;
        }
    }
    return nullptr;
}

const FatigueFamily* family_of(const ChecksInput& in) {
    for (const FatigueFamily& f : fatigue_families) {
        if (in.grade) {
            for (const char* key : f.grade_keys)
                if (key && in.grade->key == key) return &f;
        } else if (f.legacy_material != 0 && f.legacy_material == in.material_number) {
            return &f;
        }
    }
    return nullptr;
}

std::string peening_text(bool shot_peened) {
    return shot_peened ? "shot-peened" : "not shot-peened";
}

// "EN 10270-2 VDSiCr, Rm 1950 N/mm2", or for a legacy material its name and
// the size relation's strength in psi.
std::string wire_text(const ChecksInput& in, double rm_psi) {
    if (in.grade) {
        const std::string key =
            in.grade->key.empty() ? std::string("the chosen grade") : in.grade->key;
        if (in.grade->strength_in_n_per_mm2)
            return key + ", Rm " + figure(rm_psi / core::psi_per_n_per_mm2, "0") + " N/mm2";
        return key + ", Rm " + figure(rm_psi, "0") + " psi";
    }
    for (const FatigueFamily& f : fatigue_families)
        if (f.legacy_material != 0 && f.legacy_material == in.material_number)
            return std::string(f.legacy_name) + ", Sut " + figure(rm_psi, "0") + " psi";
    const std::string name = in.material_name.empty()
                                 ? "material " + std::to_string(in.material_number)
                                 : in.material_name;
    return name + (rm_psi > 0 ? ", Sut " + figure(rm_psi, "0") + " psi" : std::string());
}

double wire_strength_psi(const ChecksInput& in) {
    if (in.grade) return in.grade->rm_min_psi;
    const std::optional<TensileStrength> s =
        minimum_tensile_strength(in.material_number, in.wire_dia);
    return s ? s->psi : 0;
}

std::string life_note(int life_class, const std::string& what) {
    return std::string("The summary's \"") + life_texts[static_cast<std::size_t>(life_class)] +
           "\" rates the largest load against a share of the legacy material's allowable "
           "stress; " +
           what;
}

}  // namespace

double FatigueDiagram::permissible_upper(double lower) const {
    // The Goodman line tau_a / Sse + tau_m / Ssu = 1 written in the lower and
    // upper stress, tau_m = (lower + upper) / 2 and tau_a = (upper - lower) / 2,
    // capped by the static limit.
    const double goodman =
        (2 + lower * (1 / endurance - 1 / ultimate)) / (1 / endurance + 1 / ultimate);
    return std::min(goodman, yield);
}

FatigueDiagram fatigue_diagram(const ChecksInput& in) {
    FatigueDiagram g;
    const double rm = wire_strength_psi(in);
    const std::string wire = wire_text(in, rm);
    const std::string peening = peening_text(in.shot_peened);
    g.basis = "10^7 cycles, " + peening + ", " + wire;
    const FatigueFamily* f = family_of(in);
    const ZimmerliFamily* z = f ? nullptr : zimmerli_family_of(in);
    double share = 0;
    if (f && in.type == SpringType::compression)
        share = in.shot_peened ? f->compression_peened : f->compression_not_peened;
    else if (f && in.type == SpringType::extension && !in.shot_peened)
        share = f->extension_not_peened;
    const bool zimmerli = z && in.type == SpringType::compression;
    if (in.type == SpringType::torsion) {
        g.reason = "no public 10^7 diagram for torsion springs";
    } else if (zimmerli && !(in.wire_dia < zimmerli_largest_wire)) {
        g.reason =
            "no public 10^7 figure for compression springs of this wire from 10 mm up "
            "(Zimmerli's figures hold under 10 mm), " +
            peening;
    } else if ((!zimmerli && !(share > 0)) || !(rm > 0)) {
        g.reason = "no public 10^7 figure for " +
                   std::string(in.type == SpringType::extension ? "extension" : "compression") +
                   " springs of this wire, " + peening;
    }
    if (!g.reason.empty()) return g;
    g.available = true;
    g.rm_psi = rm;
    g.ultimate = shear_ultimate_ratio * rm;
    if (zimmerli) {
        const double amplitude =
            in.shot_peened ? zimmerli_amplitude_peened : zimmerli_amplitude_not_peened;
        const double mean = in.shot_peened ? zimmerli_mean_peened : zimmerli_mean_not_peened;
        g.basis = "10^7 cycles, Zimmerli, " + peening + ", " + wire;
        g.source = std::string(shigley_ch10) +
                   ", Zimmerli's endurance figures for spring steels under 10 mm and the "
                   "Goodman line of \"Fatigue Loading of Helical Compression Springs\"";
        g.endurance = amplitude / (1 - mean / g.ultimate);
        g.zero_to_max = 2 / (1 / g.endurance + 1 / g.ultimate);
        g.yield = z->yield_share * rm;
        return g;
    }
    // Shigley ch. 10 (fatigue of extension and torsion springs): the table's
    // zero-to-maximum strength Sr gives the Goodman line through
    // tau_a = tau_m = Sr / 2 and Ssu = 0.67 Sut, so Sse = (Sr / 2) / (1 - (Sr / 2) / Ssu).
    g.basis = "10^7 cycles, Associated Spring table, " + peening + ", " + wire;
    g.source = std::string(shigley_ch10) +
               ", Tables 10-7 and 10-8 (Associated Spring, Design Handbook) and the Goodman line "
               "of \"Fatigue Loading\"";
    g.zero_to_max = share * rm;
    g.endurance = (g.zero_to_max / 2) / (1 - (g.zero_to_max / 2) / g.ultimate);
    g.yield = f->yield_share * rm;
    return g;
}

std::optional<OperatingPoint> operating_point(const ChecksInput& in) {
    if (!in.two_loads) return std::nullopt;
    double s1 = 0, s2 = 0;
    if (in.type == SpringType::torsion) {
        const double q = inner_fibre_factor(in.mean_dia / in.wire_dia);
        const double per_torque = q * 32 / (pi * in.wire_dia * in.wire_dia * in.wire_dia);
        s1 = per_torque * in.load_1;
        s2 = per_torque * in.load_2;
    } else if (in.type == SpringType::compression || in.type == SpringType::extension) {
        s1 = shear_stress(in.wahl_factor, in.load_1, in.mean_dia, in.wire_dia);
        s2 = shear_stress(in.wahl_factor, in.load_2, in.mean_dia, in.wire_dia);
    } else {
        return std::nullopt;
    }
    if (!std::isfinite(s1) || !std::isfinite(s2)) return std::nullopt;
    return OperatingPoint{std::min(s1, s2), std::max(s1, s2)};
}

// Fatigue between load 1 and load 2: the corrected stresses at the two loads
// are the operating point; the safety factor is the permissible upper stress
// of the 10^7 diagram at the operating lower stress over the operating upper
// stress. Where no public figure holds for the wire, the check says so and
// judges nothing.
std::optional<Check> check_fatigue(const ChecksInput& in) {
    if (in.type != SpringType::compression && in.type != SpringType::extension) return std::nullopt;
    const std::optional<OperatingPoint> op = operating_point(in);
    if (!op) return std::nullopt;
    const FatigueDiagram g = fatigue_diagram(in);
    Check c;
    c.name = "Fatigue";
    c.method =
        "permissible stress diagram (Goodman type) for 10^7 cycles from the tensile strength, "
        "upper stress at the two loads against the permissible upper stress at the same "
        "lower stress";
    c.source = g.available ? g.source : std::string(shigley_ch10);
    const std::string stresses =
        "lower " + figure(op->lower, "0") + " psi, upper " + figure(op->upper, "0") + " psi";
    // The row of the grade's table the strength came from.
    const std::string grade_row =
        in.grade && !in.grade->note.empty() ? " (" + in.grade->note + ")" : std::string();
    if (!g.available) {
        c.unit = CheckUnit::stress;
        c.value = op->upper;
        c.value_name = "upper stress";
        c.limit_name = "permissible upper stress";
        c.criterion = g.basis + "; " + g.reason + "; " + stresses + grade_row;
        c.verdict = Verdict::warn;
        c.finding = "Fatigue not judged: " + g.reason;
        c.remedy = "the wire maker's fatigue data or a test";
        return c;
    }
    const double permissible = g.permissible_upper(op->lower);
    c.unit = CheckUnit::ratio;
    c.value = permissible / op->upper;
    c.limit = 1;
    c.value_name = "safety factor";
    c.limit_name = "required";
    c.criterion = g.basis + "; " + stresses + ", permissible upper " + figure(permissible, "0") +
                  " psi" + grade_row;
    if (c.value < 1) {
        c.verdict = Verdict::fail;
        c.finding = "Finite life";
        c.remedy =
            "thicker wire, a larger index, less travel between the loads or shot-peened wire";
    }
    // The summary's life class is another measure: the largest load as a
    // share of the legacy material's allowable stress, with no stress range.
    // Where the two disagree, say so rather than leave two verdicts.
    if (in.life_class && *in.life_class >= 0 &&
        *in.life_class < static_cast<int>(life_texts.size())) {
        const bool infinite = c.verdict != Verdict::fail;
        if ((*in.life_class == 0) != infinite)
            c.note = life_note(*in.life_class,
                               "this check is the permissible stress diagram for 10^7 cycles of "
                               "the stress range between the two loads.");
    }
    return c;
}

// Fatigue of a torsion spring between the two torques: the corrected bending
// stresses at the inner fibre are the operating point. The public sources at
// hand give no 10^7 diagram for torsion springs, so the check states the
// stresses and judges nothing.
std::optional<Check> check_torsion_fatigue(const ChecksInput& in) {
    if (in.type != SpringType::torsion) return std::nullopt;
    const std::optional<OperatingPoint> op = operating_point(in);
    if (!op) return std::nullopt;
    const FatigueDiagram g = fatigue_diagram(in);
    Check c;
    c.name = "Fatigue";
    c.unit = CheckUnit::stress;
    c.value = op->upper;
    c.value_name = "upper bending stress";
    c.limit_name = "permissible upper stress";
    c.method = "bending stress q 32 M / (pi d^3) at the two torques";
    c.source = "EN 13906-3, bending stress of torsion springs";
    c.criterion = g.basis + "; " + g.reason + "; lower " + figure(op->lower, "0") + " psi, upper " +
                  figure(op->upper, "0") + " psi";
    c.verdict = Verdict::warn;
    c.finding = "Fatigue not judged: " + g.reason;
    c.remedy = "the wire maker's fatigue data or a test";
    return c;
}

std::optional<Check> check_conical_largest_coil(const ChecksInput& in) {
    if (!compression_kind(in) || !in.conical) return std::nullopt;
    const double large_mean = in.large_outside_dia - in.wire_dia;
    const double load = in.two_loads ? std::max(in.load_1, in.load_2) : in.load_1;
    Check c;
    c.name = "Largest coil stress";
    c.unit = CheckUnit::stress;
    c.value_name = "stress in the largest coil";
    c.method = "Wahl-corrected stress at the largest load and the large mean diameter";
    c.source = std::string(shigley_ch10) + " \"Stresses in Helical Springs\"";
    c.value = shear_stress(wahl(large_mean / in.wire_dia), load, large_mean, in.wire_dia);
    set_static_limit(c, in);
    c.criterion = "K 8 F D / (pi d^3) at the largest load and the large mean diameter " +
                  figure(large_mean, "0.000") + " in; average-diameter figure " +
                  figure(shear_stress(in.wahl_factor, load, in.mean_dia, in.wire_dia), "0") +
                  " psi" + (in.grade ? "; " + in.grade->note : std::string());
    if (c.value > *c.limit) {
        c.verdict = Verdict::fail;
        c.finding = "Overstressed in the largest coil";
        c.remedy = "thicker wire or a smaller large diameter";
    }
    return c;
}

// A conical spring whose coils nest: adjacent active coils step in by
// u = (D_large - D_small) / (2 Na) in radius, and two touching wire sections
// whose centres are u apart across the axis stand sqrt(d^2 - u^2) apart along
// it, none when u >= d (the coils telescope). The solid height is that
// height per active coil plus the end coils, which stack at d each, and one
// more d for ends not ground, as the summary's solid height counts them
// (SMI Handbook of Spring Design, conical springs: solid height of a
// telescoping spring).
std::optional<Check> check_conical_solid_height(const ChecksInput& in) {
    if (!compression_kind(in) || !in.conical) return std::nullopt;
    const double d = in.wire_dia;
    const double step =
        std::fabs(in.large_outside_dia - in.small_outside_dia) / (2 * in.active_coils);
    const double per_coil = step >= d ? 0 : std::sqrt(d * d - step * step);
    Check c;
    c.name = "Conical solid height";
    c.unit = CheckUnit::length;
    c.value_name = "solid height of the nesting coils";
    c.limit_name = "lowest load height";
    c.method = "solid height of coils that step in by the radial pitch and partly nest";
    c.source = "SMI Handbook of Spring Design, conical springs";
    c.value = in.active_coils * per_coil + in.end_coils * d + (in.ground_ends ? 0 : d);
    c.limit = in.lowest_load_height;
    c.criterion = std::string(step >= d ? "coils telescope" : "coils partly nest") +
                  ", radial step " + figure(step, "0.0000") +
                  " in; average-diameter solid height " + figure(in.solid_height, "0.000") + " in";
    if (c.value > *c.limit) {
        c.verdict = Verdict::fail;
        c.finding = "Solid before the lowest load height";
        c.remedy = "fewer coils or thinner wire";
    }
    return c;
}

double mass_density(const ChecksInput& in) {
    if (in.grade && in.grade->density_kg_per_dm3 > 0)
        return in.grade->density_kg_per_dm3 * lb_s2_per_in4_per_kg_per_dm3;
    return steel_specific_weight * in.weight_factor / gravity_in_per_s2;
}

double dynamic_shear_modulus(const ChecksInput& in) {
    if (in.grade && in.grade->shear_modulus_psi > 0) return in.grade->shear_modulus_psi;
    return in.shear_modulus;
}

// Both ends on flat plates: f = (1/2) sqrt(k / m) with k = G d^4 / (8 D^3 Na)
// and m = rho (pi d^2 / 4) pi D Na the mass of the active coils, which is
// f = d / (2 pi Na D^2) sqrt(G / (2 rho)) (Shigley ch. 10 "Critical
// Frequency of Helical Springs"; EN 13906-1 writes the same relation as
// fe1 = 3560 d / (n D^2) sqrt(G / rho) in mm, N/mm2 and kg/dm3).
double natural_frequency(const ChecksInput& in) {
    return in.wire_dia / (2 * pi * in.active_coils * in.mean_dia * in.mean_dia) *
           std::sqrt(dynamic_shear_modulus(in) / (2 * mass_density(in)));
}

// The end of the spring struck at speed v sends a wave along the coils whose
// force is v sqrt(k m) (the impedance of the spring as a rod of stiffness k
// and mass m); with tau = 8 F D / (pi d^3) that is tau = v sqrt(2 G rho),
// independent of the spring's size (Wahl, Mechanical Springs, ch. "Spring
// Surge": about 131 psi per in/s for steel).
double impact_stress(const ChecksInput& in, double speed) {
    return speed * std::sqrt(2 * dynamic_shear_modulus(in) * mass_density(in));
}

namespace {

bool axial_kind(const ChecksInput& in) {
    return in.type == SpringType::compression || in.type == SpringType::extension;
}

std::string material_figures(const ChecksInput& in) {
    const double density_kg_per_dm3 = mass_density(in) / lb_s2_per_in4_per_kg_per_dm3;
    return "G " + figure(dynamic_shear_modulus(in), "0") + " psi, density " +
           figure(density_kg_per_dm3, "0.00") + " kg/dm3" +
           (in.grade && in.grade->density_kg_per_dm3 > 0 ? " (grade)" : " (material)");
}

}  // namespace

std::optional<Check> check_resonance(const ChecksInput& in) {
    if (!axial_kind(in)) return std::nullopt;
    Check c;
    c.name = "Natural frequency";
    c.unit = CheckUnit::frequency;
    c.value = natural_frequency(in);
    c.value_name = "natural frequency";
    c.method = "fundamental frequency of the active coils between two flat plates";
    c.source = "EN 13906-1, natural frequency; " + std::string(shigley_ch10) +
               " \"Critical Frequency of Helical Springs\"";
    c.criterion = material_figures(in);
    if (in.operating_frequency) {
        c.limit = resonance_ratio * *in.operating_frequency;
        c.limit_name = "15 x the operating frequency";
        c.criterion += ", operating " + figure(*in.operating_frequency, "0.0##") + " Hz, margin " +
                       figure(c.value / *in.operating_frequency, "0.0") + " x";
        if (c.value < *c.limit) {
            c.verdict = Verdict::warn;
            c.finding = "Near resonance";
            c.remedy = "fewer coils, thicker wire or a smaller coil diameter";
        }
    } else {
        c.limit_name = "operating frequency";
    }
    return c;
}

std::optional<Check> check_impact(const ChecksInput& in) {
    if (!axial_kind(in) || !in.impact_speed) return std::nullopt;
    Check c;
    c.name = "Impact stress";
    c.unit = CheckUnit::stress;
    c.value = impact_stress(in, *in.impact_speed);
    c.limit = in.limit_stress;
    c.value_name = "impact stress";
    c.limit_name = "material limit";
    c.method =
        "stress of the surge wave from an end struck at the impact speed, tau = v sqrt(2 G rho)";
    c.source = "Wahl, Mechanical Springs, spring surge";
    c.criterion =
        "impact speed " + figure(*in.impact_speed, "0.0##") + " in/s, " + material_figures(in);
    if (c.value > *c.limit) {
        c.verdict = Verdict::fail;
        c.finding = "Impact overstresses the coils";
        c.remedy = "a lower impact speed, or a material of lower density and modulus";
    }
    return c;
}

// The inner fibre of a torsion spring's coil is curved most and carries the
// highest bending stress: q = (w + 0.07) / (w - 0.75) at w = D/d (EN 13906-3,
// stress correction factor q; Shigley ch. 10 "Helical Torsion Springs" gives
// the like Ki = (4C^2 - C - 1) / (4C (C - 1))).
double inner_fibre_factor(double index) {
    return (index + 0.07) / (index - 0.75);
}

namespace {

// An arbor should be about a tenth smaller than the inside diameter the coils
// close down to, or they bind on it: the rod about 0.90 times the minimum
// inside diameter (Mott, Machine Elements in Mechanical Design, ch. 19,
// helical torsion springs).
constexpr double arbor_share_of_inside_dia = 0.9;

}  // namespace

// sigma = q 32 M / (pi d^3) at the largest torque (EN 13906-3), against 0.7 Rm
// of the chosen grade, else the summary's Limit from the material's bending
// curve.
std::optional<StaticFigures> torsion_bending_figures(const StaticInput& in) {
    if (in.type != SpringType::torsion) return std::nullopt;
    const double q = inner_fibre_factor(in.mean_dia / in.wire_dia);
    return StaticFigures{q * 32 * in.max_torque / (pi * in.wire_dia * in.wire_dia * in.wire_dia),
                         static_limit(in)};
}

std::optional<Check> check_torsion_bending(const ChecksInput& in) {
    const std::optional<StaticFigures> f = torsion_bending_figures(in);
    if (!f) return std::nullopt;
    const double index = in.mean_dia / in.wire_dia;
    const double q = inner_fibre_factor(index);
    Check c;
    c.name = "Bending stress";
    c.unit = CheckUnit::stress;
    c.value = f->value;
    set_static_limit(c, in);
    c.value_name = "bending stress at the inner fibre";
    c.method = "q 32 M / (pi d^3) at the largest torque, q = (w + 0.07) / (w - 0.75)";
    c.source = "EN 13906-3, bending stress of torsion springs";
    c.criterion = "w " + figure(index, "0.00") + ", q " + figure(q, "0.000") + ", M " +
                  figure(in.max_torque, "0.0##") + " lb-in" +
                  (in.grade ? "; " + in.grade->note : "; the summary's bending Limit");
    if (f->fails()) {
        c.verdict = Verdict::fail;
        c.finding = "Overstressed in bending";
        c.remedy = "thicker wire, a larger coil diameter or less torque";
    }
    return c;
}

// The summary's inside diameter under load, (D - d) Na / (Na + turns of
// deflection), against the shaft: it must stay a tenth above it.
std::optional<Check> check_torsion_arbor(const ChecksInput& in) {
    if (in.type != SpringType::torsion || !(in.shaft_dia > 0)) return std::nullopt;
    Check c;
    c.name = "Arbor clearance";
    c.unit = CheckUnit::length;
    c.value = in.id_under_load;
    c.limit = in.shaft_dia / arbor_share_of_inside_dia;
    c.value_name = "inside diameter under load";
    c.limit_name = "shaft diameter / 0.9";
    c.method =
        "the coils close down as the spring winds up; the shaft about 10% under the "
        "inside diameter";
    c.source = std::string(mott_ch19);
    c.criterion = "shaft " + figure(in.shaft_dia, "0.000") + " in, after " +
                  figure(in.max_defl_angle, "0.0#") + " degrees";
    if (c.value < in.shaft_dia) {
        c.verdict = Verdict::fail;
        c.finding = "Binds on the shaft";
        c.remedy = "a smaller shaft, a larger coil diameter or more coils";
    } else if (c.value < *c.limit) {
        c.verdict = Verdict::warn;
        c.finding = "Little clearance on the shaft";
        c.remedy = "a smaller shaft, a larger coil diameter or more coils";
    }
    return c;
}

// A close-wound body of Nb coils is (Nb + 1) d long, and each turn the spring
// is wound up adds a coil: L = d (Nb + 1 + alpha / 360) (Mott, Machine
// Elements in Mechanical Design, ch. 19, helical torsion springs).
std::optional<Check> check_torsion_body_length(const ChecksInput& in) {
    if (in.type != SpringType::torsion) return std::nullopt;
    Check c;
    c.name = "Body length under load";
    c.unit = CheckUnit::length;
    c.value = in.wire_dia * (in.body_coils + 1 + in.max_defl_angle / 360);
    c.value_name = "body length";
    c.limit_name = "space";
    c.method = "close-wound body, one wire diameter more for each turn wound up";
    c.source = std::string(mott_ch19);
    c.criterion = "body coils " + figure(in.body_coils, "0.00") + ", after " +
                  figure(in.max_defl_angle, "0.0#") + " degrees";
    return c;
}

std::vector<Check> run_checks(const ChecksInput& in) {
    std::vector<Check> out;
    for (std::optional<Check> c :
         {check_stress_at_solid(in), check_buckling(in), check_fatigue(in),
          check_conical_largest_coil(in), check_conical_solid_height(in), check_resonance(in),
          check_impact(in), check_torsion_bending(in), check_torsion_arbor(in),
          check_torsion_body_length(in), check_torsion_fatigue(in)}) {
        if (c && finite(*c)) out.push_back(std::move(*c));
    }
    return out;
}

}  // namespace hx::engine
