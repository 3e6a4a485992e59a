#pragma once
// Engineering checks beside the legacy summary: stress at solid, buckling by
// the standard method, fatigue between the two loads, the coils of a conical
// spring, the natural frequency against a typed operating frequency and the
// impact stress at a typed impact speed. They read the figures a wire summary has just computed
// and change nothing: the summary, its texts and the part record stay as
// they are. All values in inch, pound, psi and hertz; each formula names its
// public source where it is defined (checks.cpp).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/design.h"
#include "engine/wire_input.h"
#include "engine/work.h"

namespace hx::engine {

enum class Verdict { pass, warn, fail };
std::string_view verdict_name(Verdict v);  // "pass", "warn", "fail"

// What a check's value and limit measure; the screen converts to its units.
enum class CheckUnit { stress, length, frequency, ratio };

struct Check {
    std::string name;
    double value = 0;
    std::optional<double>
        limit;  // none: nothing to compare with (the value is safe whatever it is)
    CheckUnit unit = CheckUnit::ratio;
    Verdict verdict = Verdict::pass;
    std::string criterion;  // the figures behind the value
    // What the value and the limit are, in words, for the line that
    // compares them: "working deflection" against "critical deflection".
    std::string value_name, limit_name;
    std::string method;  // how the value is found, in words
    std::string source;  // the public source of the method
    // One line that explains a disagreement with the legacy summary (its
    // life class); empty when they agree.
    std::string note;
    // Unless the check passes: what is wrong ("Sets at solid") and what to
    // change ("thicker wire, more coils, ...").
    std::string finding, remedy;
    // The one-line hint without figures; empty on a pass.
    std::string hint() const { return finding.empty() ? std::string() : finding + ": " + remedy; }
};

// The end seating of a compression spring for buckling.
enum class Seating { fixed_fixed, fixed_pivoted, pivoted_pivoted };

// The tensile strength of a chosen standard grade at the design's wire
// diameter, and the text that names the grade and the table row it came
// from ("EN 10270-1 SM, row d = 1 mm: Rm 1980-2250 N/mm2").
struct GradeStrength {
    double rm_min_psi = 0;
    std::string note;
    // The grade's own shear modulus (psi) and density (kg/dm3); 0: not
    // given, the legacy material's figures stand.
    double shear_modulus_psi = 0;
    double density_kg_per_dm3 = 0;
    // The grade's key ("EN 10270-2 VDSiCr") and whether its standard gives
    // the strength in N/mm2; the fatigue check names its basis with them.
    std::string key;
    bool strength_in_n_per_mm2 = false;
    bool operator==(const GradeStrength&) const = default;
};

// The figures the static stress checks read (the stress at solid, the
// torsion spring's bending stress), all internal units: the explorer and the
// optimiser judge every design they calculate by these alone.
struct StaticInput {
    core::SpringType type = core::SpringType::compression;
    bool conical = false;
    double wire_dia = 0, mean_dia = 0;  // inch (conical: the average mean diameter)
    double load_at_solid = 0;           // lb, the summary's
    double solid_stress = 0;            // psi, the summary's
    double limit_stress =
        0;  // psi, the summary's "Limit PSI": the stress the material takes without setting
    double large_outside_dia = 0;  // conical, inch
    // Torsion: the largest torque (lb-in).
    double max_torque = 0;
    // The chosen standard grade's strength; none: the legacy material's
    // size relation (minimum_tensile_strength).
    std::optional<GradeStrength> grade;
    bool operator==(const StaticInput&) const = default;
};

// The figures the checks read, all internal units.
struct ChecksInput : StaticInput {
    int material_number = 0;                       // 1..15
    std::string material_name;                     // "Hard Drawn MB A227", for the texts
    double shear_modulus = 0, youngs_modulus = 0;  // psi
    double weight_factor = 1;                      // of the wire weight, 1 for steel
    double wahl_factor = 0;
    double active_coils = 0;
    double end_coils = 0;  // inactive and special end coils
    bool ground_ends = true;
    Seating seating = Seating::fixed_fixed;
    double free_length = 0;         // inch, the summary's free length
    double lowest_load_height = 0;  // inch
    double rate = 0;                // lb/in
    double initial_tension = 0;     // lb, extension springs; 0 otherwise
    double load_1 = 0, load_2 = 0;  // lb
    bool two_loads = false;
    double solid_height = 0;                    // inch, the summary's (average-diameter) figure
    double small_outside_dia = 0;               // conical, inch
    std::optional<double> operating_frequency;  // Hz, typed in the checks view
    std::optional<double> impact_speed;         // in/s, typed in the checks view
    // Torsion: the deflection to the largest torque (degrees), the inside
    // diameter the coils close down to there (inch), the shaft the spring
    // works over (inch, 0: none typed) and the body coils before the
    // allowance for the legs.
    double max_defl_angle = 0;
    double id_under_load = 0;
    double shaft_dia = 0;
    double body_coils = 0;
    // The summary's life class (0 Long Life .. 3 High Stress); none when
    // the summary gave none.
    std::optional<int> life_class;
    // Whether the wire is shot-peened (the fatigue diagram's case).
    bool shot_peened = false;
    bool operator==(const ChecksInput&) const = default;
};

// The checks' figures from a wire summary just computed (compression,
// conical, extension). The operating frequency is the caller's.
ChecksInput checks_input(const core::Design& d, const WireInput& in, const Work& w);

// The static stress checks' part of them, which checks_input fills the same way.
StaticInput static_input(const core::Design& d, const WireInput& in, const Work& w);

// The minimum tensile strength of the wire (psi), A / d^m, and the table row
// it came from; none for a material the table does not hold.
struct TensileStrength {
    double psi = 0;
    double a_ksi = 0, m = 0;
    bool in_size_range = true;
};
std::optional<TensileStrength> minimum_tensile_strength(int material_number, double wire_dia);

// The figures of a static stress check without its texts: the stress, the
// limit it is held to and whether it passes (psi). The check and the
// explorer's and optimiser's stress verdicts are both made from these, and
// a grid of designs does not pay for the texts.
struct StaticFigures {
    double value = 0, limit = 0;
    bool fails() const { return value > limit; }
};
// The stress the wire takes without setting: the chosen grade's share of its
// Rm at this diameter (grade_limit), else the summary's "Limit PSI".
double static_limit(const StaticInput& in);
// Compression: the stress at solid (conical: in the largest coil).
std::optional<StaticFigures> stress_at_solid_figures(const StaticInput& in);
// Torsion: the corrected bending stress at the largest torque.
std::optional<StaticFigures> torsion_bending_figures(const StaticInput& in);

// Each check; none when it does not apply to the spring.
std::optional<Check> check_stress_at_solid(const ChecksInput& in);
std::optional<Check> check_buckling(const ChecksInput& in);
std::optional<Check> check_fatigue(const ChecksInput& in);
std::optional<Check> check_conical_largest_coil(const ChecksInput& in);
std::optional<Check> check_conical_solid_height(const ChecksInput& in);
std::optional<Check> check_resonance(const ChecksInput& in);
std::optional<Check> check_torsion_bending(const ChecksInput& in);
std::optional<Check> check_torsion_arbor(const ChecksInput& in);
std::optional<Check> check_torsion_body_length(const ChecksInput& in);

// The stress correction of a torsion spring's inner fibre at index w = D/d.
double inner_fibre_factor(double index);
std::optional<Check> check_impact(const ChecksInput& in);

// The buckling figures on their own: the critical deflection (inch), none
// when the spring cannot buckle at any deflection.
std::optional<double> critical_deflection(double free_length, double mean_dia, double g_over_e,
                                          double seating_factor);
double seating_factor(Seating s);

// The natural frequency (Hz) of a spring between two flat plates, with the
// grade's shear modulus and density when a grade gives them, else the
// legacy material's modulus and weight factor.
double natural_frequency(const ChecksInput& in);

// The mass density (lb s2/in4) and the shear modulus (psi) the dynamics use.
double mass_density(const ChecksInput& in);
double dynamic_shear_modulus(const ChecksInput& in);

// The stress (psi) of the surge wave an end struck at `speed` (in/s) sends
// along the coils.
double impact_stress(const ChecksInput& in, double speed);

// The permissible stress diagram for 10^7 cycles (Goodman type), lower
// stress on the abscissa, upper stress on the ordinate, both Wahl-corrected
// shear stress (compression, extension) or corrected bending stress
// (torsion), psi. `available` false: the public sources give no 10^7 figure
// for the wire, and `reason` says so; the figures are then 0.
struct FatigueDiagram {
    bool available = false;
    // "10^7 cycles, Zimmerli, not shot-peened, EN 10270-2 VDSiCr, Rm 1950 N/mm2": the
    // method is named when the diagram is available.
    std::string basis;
    std::string reason;  // when not available
    std::string source;  // of the method, when available
    double rm_psi = 0;
    double zero_to_max = 0;  // the permissible upper stress at lower stress 0 (R = 0)
    double endurance = 0;    // Sse, the amplitude at mean 0 on the Goodman line
    double ultimate = 0;     // Ssu, where the Goodman line meets the diagonal
    double yield = 0;        // the static limit that caps the upper stress
    // The permissible upper stress at a lower stress.
    double permissible_upper(double lower) const;
};
FatigueDiagram fatigue_diagram(const ChecksInput& in);

// The lower and upper stress at the two loads (psi); none with one load.
struct OperatingPoint {
    double lower = 0, upper = 0;
};
std::optional<OperatingPoint> operating_point(const ChecksInput& in);

// Fatigue of a torsion spring between two torques.
std::optional<Check> check_torsion_fatigue(const ChecksInput& in);

// Every check that applies, in the order the checks view lists them.
std::vector<Check> run_checks(const ChecksInput& in);

}  // namespace hx::engine
