#include "engine/yield.h"

#include <algorithm>
#include <cmath>
#include <tuple>

namespace hx::engine {

using core::SpringType;

namespace {

// ln x for a positive finite x, from the exact split x = m * 2^e with m in
// [sqrt(1/2), sqrt(2)) and ln m = 2 atanh s, s = (m - 1) / (m + 1), by its
// series (|s| <= 0.172, so 13 terms reach the last digit).
double portable_log(double x) {
    int e = 0;
    double m = std::frexp(x, &e);  // m in [0.5, 1)
    if (m < 0.70710678118654752) {
        m *= 2;
        --e;
    }
    const double s = (m - 1) / (m + 1);
    const double s2 = s * s;
    double sum = 0;
    for (int k = 25; k >= 1; k -= 2) sum = sum * s2 + 1.0 / k;
    constexpr double ln2 = 0.693147180559945309;
    return 2 * s * sum + e * ln2;
}

// The rational approximations of the normal quantile (P. J. Acklam).
constexpr double qa[] = {-3.969683028665376e+01, 2.209460984245205e+02,  -2.759285104469687e+02,
                         1.383577518672690e+02,  -3.066479806614716e+01, 2.506628277459239e+00};
constexpr double qb[] = {-5.447609879822406e+01, 1.615858368580409e+02, -1.556989798598866e+02,
                         6.680131188771972e+01, -1.328068155288572e+01};
constexpr double qc[] = {-7.784894002430293e-03, -3.223964580411365e-01, -2.400758277161838e+00,
                         -2.549732539343734e+00, 4.374664141464968e+00,  2.938163982698783e+00};
constexpr double qd[] = {7.784695709041462e-03, 3.224671290700398e-01, 2.445134137142996e+00,
                         3.754408661907416e+00};
constexpr double tail_p = 0.02425;

double tail_quantile(double p) {  // p < tail_p: the lower tail
    const double q = std::sqrt(-2 * portable_log(p));
    return (((((qc[0] * q + qc[1]) * q + qc[2]) * q + qc[3]) * q + qc[4]) * q + qc[5]) /
           ((((qd[0] * q + qd[1]) * q + qd[2]) * q + qd[3]) * q + 1);
}

// 1.96, the 97.5 % quantile of the standard normal distribution.
constexpr double z95 = 1.959963984540054;

}  // namespace

double normal_quantile(double p) {
    if (p < tail_p) return tail_quantile(p);
    if (p > 1 - tail_p) return -tail_quantile(1 - p);
    const double q = p - 0.5;
    const double r = q * q;
    return (((((qa[0] * r + qa[1]) * r + qa[2]) * r + qa[3]) * r + qa[4]) * r + qa[5]) * q /
           (((((qb[0] * r + qb[1]) * r + qb[2]) * r + qb[3]) * r + qb[4]) * r + 1);
}

double NormalDraws::next() {
    // 53 random bits, centred in their cell: p in (0, 1), never 0 or 1.
    const auto bits = static_cast<double>(bits_() >> 11);
    return normal_quantile((bits + 0.5) * 0x1p-53);
}

std::string_view yield_figure_name(YieldFigure figure) {
    switch (figure) {
        case YieldFigure::coil_dia:
            return "coil diameter";
        case YieldFigure::rate:
            return "rate";
        case YieldFigure::load_1:
            return "load 1";
        case YieldFigure::load_2:
            return "load 2";
    }
    return "";
}

std::pair<double, double> wilson_interval(std::size_t inside, std::size_t samples) {
    if (samples == 0) return {0, 1};
    const auto n = static_cast<double>(samples);
    const double p = static_cast<double>(inside) / n;
    const double z2 = z95 * z95;
    const double centre = (p + z2 / (2 * n)) / (1 + z2 / n);
    const double half = z95 * std::sqrt(p * (1 - p) / n + z2 / (4 * n * n)) / (1 + z2 / n);
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

namespace {

using FigureValues = std::array<double, yield_figure_count>;

// One manufactured spring through the solve: false when its calculation
// faulted.
bool measure(const YieldSetup& s, WireRequest& request, WireOutcome& out, double wire,
             double outside, double coils, double modulus, FigureValues& value) {
    request.fields.wire_dia = wire;
    request.fields.outside_dia = request.input.typed_coil_dia = outside;
    request.fields.coils = coils;
    calculate_wire_figures(request, s.base.kept, out);
    const Work& w = out.kept.work;
    // A torsion solve gives its rate (per degree) as the sought value.
    double solved = 0;
    if (s.type == SpringType::torsion) {
        if (!w.solved_rate) return false;
        solved = w.find_value;
    } else {
        if (!w.has(Figure::rate) || !w.has(Figure::rate_per_coil)) return false;
        solved = out.kept.design.rate;
    }
    // The rate is proportional to the modulus (shear, or elastic for a
    // torsion spring): the modulus's scatter is that factor on the solved
    // rate.
    const double rate = solved * modulus;
    value[static_cast<std::size_t>(YieldFigure::coil_dia)] = w.mean_dia;
    value[static_cast<std::size_t>(YieldFigure::rate)] = rate;
    // The maker holds the free length: the loads at the drawing's heights
    // follow the rate.
    value[static_cast<std::size_t>(YieldFigure::load_1)] = s.preload + rate * s.deflection_1;
    value[static_cast<std::size_t>(YieldFigure::load_2)] = s.preload + rate * s.deflection_2;
    return true;
}

}  // namespace

YieldSetup prepare_yield(const ExploreBase& summary, ToleranceGrade grade) {
    YieldSetup s;
    s.grade = grade;
    if (summary.kept.design.conical || summary.kept.design.find_mode) {
        s.status = YieldStatus::unsupported;
        return s;
    }
    WireRequest nominal_request = summary.request;
    nominal_request.field_texts = false;
    nominal_request.coils_from_rate = false;
    nominal_request.max_solid_search = false;
    const WireOutcome nominal = calculate_wire(nominal_request, summary.kept);
    const core::Design& d = nominal.kept.design;
    const Work& w = nominal.kept.work;
    const bool supported = d.spring_type == SpringType::compression ||
                           d.spring_type == SpringType::extension ||
                           d.spring_type == SpringType::torsion;
    if (!supported || d.conical) {
        s.status = YieldStatus::unsupported;
        return s;
    }
    if (nominal.status != WireStatus::summary || !w.has(Figure::rate) ||
        !w.has(Figure::active_coils) || !w.has(Figure::spring_index)) {
        s.status = YieldStatus::cannot_compute;
        return s;
    }
    s.wire_dia = d.wire_dia;
    s.outside_dia = d.outside_dia;
    s.mean_dia = w.mean_dia;
    s.type = d.spring_type;
    s.active_coils = d.active_coils;
    s.free_length = d.free_length_calc;
    s.height_1 = d.height_1;
    s.height_2 = d.height_2;
    switch (d.spring_type) {
        case SpringType::extension:
            // Stretched from the free length; the initial tension is held.
            s.preload = d.initial_tension;
            s.deflection_1 = (d.load_1 - d.initial_tension) / d.rate;
            s.deflection_2 = (d.load_2 - d.initial_tension) / d.rate;
            break;
        case SpringType::torsion:
            // Turned from the angle where the torque is nil (the free
            // angle the loads need), degrees; the arms bend like a third of
            // their length in coils.
            s.deflection_1 = d.load_1 / d.rate;
            s.deflection_2 = d.load_2 / d.rate;
            s.active_coils += (d.arm_1_length + d.arm_2_length) / (3 * w.pi * w.mean_dia);
            break;
        default:
            s.deflection_1 = s.free_length - s.height_1;
            s.deflection_2 = s.free_length - s.height_2;
            break;
    }

    // A sample is a Design Options solve for the rate from its wire, coil
    // diameter and active coils, on the nominal design's kept values.
    ExploreBase solve{nominal_request, nominal.kept};
    core::Design& sd = solve.kept.design;
    sd.find_mode = true;
    sd.from_rate = false;
    sd.spring_type = SpringType::design_options_pass;
    sd.find_type = d.spring_type == SpringType::torsion     ? core::DesignOptionsType::torsion
                   : d.spring_type == SpringType::extension ? core::DesignOptionsType::extension
                                                            : core::DesignOptionsType::compression;
    sd.find_what = core::SoughtValue::rate;
    sd.inside_chosen = false;
    solve.request.inside_dia_given = false;
    solve.request.fields.coils = s.active_coils;
    solve.request.fields.sought_rate = 0;
    s.base = without_texts(solve);
    // The nominal spring as the maker would coil it: the same solve.
    FigureValues nominal_values{};
    WireRequest request = s.base.request;
    WireOutcome out;
    if (!measure(s, request, out, s.wire_dia, s.outside_dia, s.active_coils, 1, nominal_values)) {
        s.status = YieldStatus::cannot_compute;
        return s;
    }
    const auto nominal_of = [&](YieldFigure f) {
        return nominal_values[static_cast<std::size_t>(f)];
    };

    const std::optional<double> dev =
        coil_dia_deviation(d.spring_type, w.mean_dia, w.spring_index, grade);
    if (!dev) {
        s.status = YieldStatus::off_table;
        return s;
    }
    auto& coil = s.limits[static_cast<std::size_t>(YieldFigure::coil_dia)];
    coil = {true, nominal_of(YieldFigure::coil_dia), w.mean_dia - *dev, w.mean_dia + *dev};
    s.limits[static_cast<std::size_t>(YieldFigure::rate)] = {true, nominal_of(YieldFigure::rate),
                                                             std::nullopt, std::nullopt};
    // The load limits are the drawing's: the typed load and its tolerance.
    const auto load_limits = [&](YieldFigure f, double load, double tol) {
        FigureLimits l{true, nominal_of(f), std::nullopt, std::nullopt};
        if (tol > 0) {
            l.low = load - tol;
            l.high = load + tol;
        }
        return l;
    };
    s.limits[static_cast<std::size_t>(YieldFigure::load_1)] =
        load_limits(YieldFigure::load_1, d.load_1, d.load_1_tol);
    if (summary.request.input.two_loads && d.load_2 > 0)
        s.limits[static_cast<std::size_t>(YieldFigure::load_2)] =
            load_limits(YieldFigure::load_2, d.load_2, d.load_2_tol);

    s.scatter.wire_dia = default_wire_dia_tolerance * d.wire_dia / 3;
    s.scatter.mean_dia = *dev / 3;
    s.scatter.coils = default_coils_sd;
    s.scatter.modulus = default_modulus_sd;
    s.status = YieldStatus::ready;
    return s;
}

namespace {

// Mean and spread by Welford's update: steady for a million samples.
struct Running {
    std::size_t n = 0;
    double mean = 0, m2 = 0;
    void add(double x) {
        ++n;
        const double delta = x - mean;
        mean += delta / static_cast<double>(n);
        m2 += delta * (x - mean);
    }
    double sd() const { return n > 1 ? std::sqrt(m2 / static_cast<double>(n - 1)) : 0; }
};

// A histogram that holds its first values until it knows its range.
class Binning {
  public:
    Binning(std::size_t bins, const FigureLimits& limits) : bins_(bins), limits_(limits) {
        if (bins_ > 0) held_.reserve(histogram_warmup);
    }
    void add(double x) {
        if (bins_ == 0) return;
        if (h_.counts.empty()) {
            held_.push_back(x);
            if (held_.size() == histogram_warmup) settle();
            return;
        }
        put(x);
    }
    Histogram finish() {
        if (bins_ > 0 && h_.counts.empty()) settle();
        return h_;
    }

  private:
    void settle() {
        double low = limits_.nominal, high = limits_.nominal;
        for (const double x : held_) {
            low = std::min(low, x);
            high = std::max(high, x);
        }
        if (limits_.low) low = std::min(low, *limits_.low);
        if (limits_.high) high = std::max(high, *limits_.high);
        double margin = (high - low) / 4;
        if (!(margin > 0)) margin = std::max(std::fabs(limits_.nominal) * 1e-6, 1e-12);
        h_.from = low - margin;
        h_.to = high + margin;
        h_.counts.assign(bins_, 0);
        for (const double x : held_) put(x);
        held_.clear();
        held_.shrink_to_fit();
    }
    void put(double x) {
        if (x < h_.from) {
            ++h_.below;
        } else if (x >= h_.to) {
            ++h_.above;
        } else {
            auto bin = static_cast<std::size_t>((x - h_.from) / (h_.to - h_.from) *
                                                static_cast<double>(bins_));
            ++h_.counts[std::min(bin, bins_ - 1)];
        }
    }

    std::size_t bins_;
    FigureLimits limits_;
    std::vector<double> held_;
    Histogram h_;
};

}  // namespace

YieldResult simulate_yield(const YieldSetup& setup, const YieldScatter& scatter,
                           std::size_t samples, uint64_t seed, const YieldProgress& progress,
                           std::size_t histogram_bins) {
    YieldResult result;
    result.seed = seed;
    if (setup.status != YieldStatus::ready) return result;
    NormalDraws draws(seed);
    WireRequest request = setup.base.request;
    WireOutcome out;
    std::array<Running, yield_figure_count> stats;
    FigureValues value{};
    const auto& limits = setup.limits;
    std::vector<Binning> binning;
    for (std::size_t f = 0; f < yield_figure_count; ++f)
        binning.emplace_back(limits[f].used ? histogram_bins : 0, limits[f]);

    std::size_t done = 0;
    for (; done < samples; ++done) {
        if (progress && done % progress_step == 0 && done > 0 && !progress(done)) {
            result.cancelled = true;
            break;
        }
        // Four draws for every spring, used or not, so a figure's draws do
        // not shift when another's spread is set to zero. The outside
        // diameter moves with both diameters; with no scatter it is the
        // nominal one to the last digit.
        const double wire_dev = scatter.wire_dia * draws.next();
        const double mean_dev = scatter.mean_dia * draws.next();
        const double coils = setup.active_coils + scatter.coils * draws.next();
        const double modulus = 1 + scatter.modulus * draws.next();
        if (!measure(setup, request, out, setup.wire_dia + wire_dev,
                     setup.outside_dia + (mean_dev + wire_dev), coils, modulus, value)) {
            ++result.not_computed;
            continue;
        }
        bool inside = true;
        for (std::size_t f = 0; f < yield_figure_count; ++f) {
            if (!limits[f].used) continue;
            const double v = value[f];
            stats[f].add(v);
            if (histogram_bins > 0) binning[f].add(v);
            if ((limits[f].low && v < *limits[f].low) || (limits[f].high && v > *limits[f].high))
                inside = false;
        }
        if (inside) ++result.inside;
    }
    if (progress && !result.cancelled) progress(done);
    result.samples = done;
    result.yield = done > 0 ? static_cast<double>(result.inside) / static_cast<double>(done) : 0;
    std::tie(result.ci_low, result.ci_high) = wilson_interval(result.inside, done);
    for (std::size_t f = 0; f < yield_figure_count; ++f) {
        if (!limits[f].used) continue;
        FigureStats fs;
        fs.figure = static_cast<YieldFigure>(f);
        fs.nominal = limits[f].nominal;
        fs.mean = stats[f].mean;
        fs.sd = stats[f].sd();
        fs.low = limits[f].low;
        fs.high = limits[f].high;
        if (fs.low && fs.high && fs.sd > 0) {
            fs.cp = (*fs.high - *fs.low) / (6 * fs.sd);
            fs.cpk = std::min(*fs.high - fs.mean, fs.mean - *fs.low) / (3 * fs.sd);
        }
        result.figures.push_back(fs);
        if (histogram_bins > 0) result.histograms.push_back(binning[f].finish());
    }
    return result;
}

}  // namespace hx::engine
