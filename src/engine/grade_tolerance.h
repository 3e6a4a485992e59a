#pragma once
// Manufacturing tolerances by quality grade: what a spring maker holds on a
// cold-coiled helical spring in grade 1 (fine), 2 (medium) or 3 (coarse).
// The deviations are published in millimetres against the mean coil
// diameter in millimetres; these functions take and give inches, as the
// engine does.

#include <optional>
#include <string_view>

#include "core/modes.h"

namespace hx::engine {

enum class ToleranceGrade : int { fine = 1, medium = 2, coarse = 3 };

// The grade of its number 1..3; none for any other number.
std::optional<ToleranceGrade> tolerance_grade(int number);

// Where a spring type's deviations come from: the standard and the public
// summary of its table that the numbers were taken from.
struct DeviationSource {
    std::string_view standard;
    std::string_view reference;
};
// The coil diameter's source for a mean diameter in mm (the rows over 63 mm
// come from other pages than the rows below).
DeviationSource coil_dia_source(core::SpringType type, double mean_dia_mm = 0);

// The permissible deviation (+/-) of the mean coil diameter, inch, for a
// mean coil diameter (inch) and spring index D/d. None outside the table:
// a mean diameter below 0.63 mm or above 200 mm, an index below 4 or above
// 20, or a spring type the table does not cover.
std::optional<double> coil_dia_deviation(core::SpringType type, double mean_dia,
                                         double spring_index, ToleranceGrade grade);

// The same in millimetres, the table's own unit: the cell as published.
std::optional<double> coil_dia_deviation_mm(core::SpringType type, double mean_dia_mm,
                                            double spring_index, ToleranceGrade grade);

// Which figure the maker holds to the drawing while adjusting the other: the
// free length (the loads follow the rate) or the load at the given length
// (the free length becomes a reference).
enum class HeldFigure { free_length, load };

// ---- Compression springs, EN 15800 (formerly DIN 2095) ----
// The standard covers a wire of 0.07 to 16 mm, a mean coil diameter of 0.63
// to 200 mm, a free length up to 630 mm, 2 active coils or more and an index
// of 4 to 20; each function gives none outside that scope. Millimetres and
// newtons, the standard's own units.
struct CompressionToleranceInput {
    double wire_mm = 0, mean_mm = 0, spring_index = 0, active_coils = 0;
    double free_length_mm = 0;
};
DeviationSource compression_source();
bool in_en15800_scope(const CompressionToleranceInput& in);

// The grade factor Q (the same for the free length and the loads).
double en15800_grade_factor(ToleranceGrade grade);
// alpha_F, N: the load deviation that the wire and coil diameters alone cause.
double en15800_alpha_f(double wire_mm, double mean_mm, double spring_index);
// k_F: the correction for the number of active coils.
double en15800_k_f(double active_coils);

// +/- A_F, N: the permissible deviation of a load `load_n` at its given length.
std::optional<double> compression_load_deviation_n(const CompressionToleranceInput& in,
                                                   double load_n, ToleranceGrade grade);
// +/- A_L0, mm: the permissible deviation of the free length, for a rate in
// N/mm.
std::optional<double> compression_free_length_deviation_mm(const CompressionToleranceInput& in,
                                                           double rate_n_per_mm,
                                                           ToleranceGrade grade);
// e1, mm: the permissible squareness (the axis against the ground end face,
// measured over the free length). Grade 1 is given only for an index up to
// 12 and a free length up to 5 mean diameters: none outside that.
std::optional<double> compression_squareness_mm(const CompressionToleranceInput& in,
                                                ToleranceGrade grade);
// e2, mm: the permissible parallelism of the ground end faces, measured
// across the outside diameter.
std::optional<double> compression_parallelism_mm(const CompressionToleranceInput& in,
                                                 ToleranceGrade grade);

// A compression spring in the engine's units: inch, lb/in.
struct CompressionSpring {
    double wire_dia = 0, mean_dia = 0, spring_index = 0, active_coils = 0;
    double free_length = 0;
    double rate = 0;
};
CompressionToleranceInput in_millimetres(const CompressionSpring& s);

// The force line's tolerance band at one length: the nominal load
// rate * (free length - length) and its lowest and highest permitted value,
// lb. With the load held the band is the load deviation at that load; with
// the free length held it is the free length's deviation times the rate
// (the load deviation without its share of the load). None outside the
// standard's scope or for a length over the free length.
struct LoadBand {
    double length = 0, load = 0, low = 0, high = 0;
};
std::optional<LoadBand> compression_load_band(const CompressionSpring& s, double length,
                                              HeldFigure held, ToleranceGrade grade);

// ---- Extension springs, DIN 2097 ----
DeviationSource extension_length_source();
// +/- mm: the permissible deviation of the free length inside the loops, for
// the free length (mm) and the index. Published for grade 2 only: none for
// grades 1 and 3, for an index outside 4 to 20 and for a length not over 0.
std::optional<double> extension_free_length_deviation_mm(double free_length_mm, double spring_index,
                                                         ToleranceGrade grade);

}  // namespace hx::engine
