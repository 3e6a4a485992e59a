#include "engine/flat.h"

#include <cmath>

#include "core/finite.h"
#include "core/flat_materials.h"
#include "core/single_precision.h"

namespace hx::engine {

namespace {

void keep_single(float& target, double value) {
    if (const std::optional<float> single = core::single_or_fault(value)) target = *single;
}

}  // namespace

FlatResult calculate_flat(const FlatInput& in, const FlatKept& kept) {
    using core::keep_finite;
    FlatResult r;
    const bool beam = in.type == FlatType::beam;
    r.spring_type = beam ? core::SpringType::beam : core::SpringType::cantilever;
    r.thickness = kept.thickness;
    r.width = kept.width;
    r.active_length = kept.active_length;
    r.rate = kept.rate;
    keep_finite(r.thickness, in.thickness);
    keep_finite(r.width, in.width);
    keep_finite(r.active_length, in.active_length);
    keep_single(r.deflection, in.deflection);
    r.modulus = in.modulus;

    const double E = in.modulus, b = r.width, L = r.active_length;
    const double f = static_cast<double>(r.deflection);
    const double L3 = L * L * L;
    if (in.compute == FlatCompute::load) {
        const double t3 = r.thickness * r.thickness * r.thickness;
        keep_single(r.load, beam ? 4 * E * b * t3 * f / L3 : E * b * t3 * f / (4 * L3));
    } else {
        keep_single(r.load, in.load);
        const double P = static_cast<double>(r.load);
        const double cube = beam ? P * L3 / (4 * E * b * f) : 4 * P * L3 / (E * b * f);
        const double t = std::pow(cube, flat_thickness_exponent);
        r.thickness_computed = std::isfinite(t);
        keep_finite(r.thickness, t);
    }

    const double P = static_cast<double>(r.load);
    if (const std::optional<float> rate = core::single_or_fault(P / f))
        r.rate = static_cast<double>(*rate);

    const double t = r.thickness;
    const double stress = beam ? 6 * E * t * f / (L * L) : 6 * P * L / (b * t * t);
    if (core::single_or_fault(stress)) r.stress = std::trunc(stress);

    if (in.strength_ksi) {
        r.permissible_stress = core::flat_permissible_stress(*in.strength_ksi);
        r.high_stress = *r.permissible_stress < r.stress;
        if (r.high_stress) r.warnings.push_back(high_stress_warning);
    }
    return r;
}

}  // namespace hx::engine
