#pragma once
// The yield of a production lot: N springs drawn from the scatter of the
// wire diameter, the mean coil diameter, the active coils and the shear
// modulus, each put through the same one-call calculation as the summary,
// then measured against the drawing's limits. All values in inch, pound and
// psi.
//
// The draws are reproducible from the seed on every machine: the uniform
// numbers come from std::mt19937_64, whose sequence the language fixes, and
// the normal transform below uses only the four operations and the square
// root (no library logarithm or cosine, whose last digit may differ between
// libraries and processors).

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/explore.h"
#include "engine/grade_tolerance.h"

namespace hx::engine {

// Standard normal draws from a seed.
class NormalDraws {
  public:
    explicit NormalDraws(uint64_t seed) : bits_(seed) {}
    double next();

  private:
    std::mt19937_64 bits_;
};

// The inverse of the standard normal distribution function at p in (0, 1)
// (relative error below 1.2e-9); used by `NormalDraws`.
double normal_quantile(double p);

// The spread of the manufactured springs: standard deviations.
struct YieldScatter {
    double wire_dia = 0;  // inch
    double mean_dia = 0;  // inch
    double coils = 0;     // active coils
    double modulus = 0;   // a fraction of the shear modulus (0.01: 1 %)
};

// The wire diameter tolerance used when the wire's data gives none: +/- 1 %
// of the diameter, taken as 3 standard deviations.
inline constexpr double default_wire_dia_tolerance = 0.01;
// The maker's coil diameter spread: the grade's deviation as 3 standard
// deviations. The coil count: 0.05 coil; the modulus: 1 %.
inline constexpr double default_coils_sd = 0.05;
inline constexpr double default_modulus_sd = 0.01;

enum class YieldFigure { coil_dia, rate, load_1, load_2 };
inline constexpr std::size_t yield_figure_count = 4;
std::string_view yield_figure_name(YieldFigure figure);

// A figure's nominal value and, when the drawing limits it, its limits.
struct FigureLimits {
    bool used = false;  // load 2 only when two loads are given
    double nominal = 0;
    std::optional<double> low, high;
};

enum class YieldStatus {
    ready,
    unsupported,     // not a compression, extension or torsion spring (conical included)
    cannot_compute,  // the nominal design's summary faulted
    off_table,       // the mean diameter or index lies outside the grade's table
};

// The nominal design and the limits the lot is measured against.
struct YieldSetup {
    YieldStatus status = YieldStatus::cannot_compute;
    ToleranceGrade grade = ToleranceGrade::medium;
    ExploreBase base;  // the solve a sample runs: the rate from the wire, coil diameter and coils
    double wire_dia = 0, outside_dia = 0, mean_dia = 0, active_coils = 0;
    core::SpringType type = core::SpringType::compression;
    double free_length = 0;  // the summary's free length: the maker holds it
    double height_1 = 0, height_2 = 0;
    // A load is `preload` + rate * `deflection`: the deflection at each of
    // the drawing's lengths (angles) held, as the maker holds the free
    // length (angle). The preload is an extension spring's initial tension,
    // held at its nominal value; none for the others.
    double preload = 0, deflection_1 = 0, deflection_2 = 0;
    std::array<FigureLimits, yield_figure_count> limits;
    YieldScatter scatter;  // the defaults for this design and grade
};

// The summary request of a compression, extension or torsion spring and the
// values it kept, and the grade. Coil diameter limits: the grade's deviation;
// load (torque) limits: the load tolerances the user typed (none when 0).
// The active coils of a torsion spring are its body's plus the arms' share:
// the coils whose scatter moves the rate.
YieldSetup prepare_yield(const ExploreBase& summary, ToleranceGrade grade);

struct FigureStats {
    YieldFigure figure = YieldFigure::coil_dia;
    double nominal = 0, mean = 0, sd = 0;
    std::optional<double> low, high;
    // Not when the figure has no limits or does not scatter.
    std::optional<double> cp, cpk;
};

// The spread of one figure over the lot in equal bins. The range is set by
// the first `histogram_warmup` springs (their extremes and the limits,
// widened by a quarter each side); later springs beyond it count in
// `below` or `above`.
struct Histogram {
    double from = 0, to = 0;
    std::vector<std::size_t> counts;
    std::size_t below = 0, above = 0;
};
inline constexpr std::size_t histogram_warmup = 4096;

struct YieldResult {
    std::size_t samples = 0;  // drawn (fewer than asked when cancelled)
    uint64_t seed = 0;
    bool cancelled = false;
    std::size_t inside = 0;             // springs inside every limit
    std::size_t not_computed = 0;       // samples whose calculation faulted (counted outside)
    double yield = 0;                   // inside / samples
    double ci_low = 0, ci_high = 0;     // 95 % (Wilson score interval)
    std::vector<FigureStats> figures;   // the used figures, in `YieldFigure` order
    std::vector<Histogram> histograms;  // one per figure when bins were asked for
};

// Called every `progress_step` samples with the count drawn; returning false
// cancels the run, which then reports the samples drawn so far.
inline constexpr std::size_t progress_step = 4096;
using YieldProgress = std::function<bool(std::size_t done)>;

YieldResult simulate_yield(const YieldSetup& setup, const YieldScatter& scatter,
                           std::size_t samples, uint64_t seed, const YieldProgress& progress = {},
                           std::size_t histogram_bins = 0);

// The 95 % Wilson score interval of `inside` successes in `samples` trials.
std::pair<double, double> wilson_interval(std::size_t inside, std::size_t samples);

}  // namespace hx::engine
