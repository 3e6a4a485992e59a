#include "engine/grade_limit.h"

#include <array>

#include "core/number_format.h"

namespace hx::engine {

namespace {

// EN 13906-3 permits a static bending stress of 0.7 Rm in a torsion spring.
constexpr double torsion_bending_share = 0.7;

constexpr double cold_drawn_share = 0.45;
constexpr double tempered_share = 0.50;
constexpr double stainless_nonferrous_share = 0.35;

struct KindRow {
    std::string_view key_prefix;  // the grade's key begins with it
    double share;
};
// EN 10270-1 patented cold-drawn, EN 10270-2 oil-hardened and tempered,
// EN 10270-3 austenitic stainless; ASTM A227/A228 cold-drawn, A229 to A232
// and A401 oil-tempered carbon and low-alloy steel, A313 stainless, B159
// phosphor bronze and B197 beryllium copper nonferrous.
constexpr std::array<KindRow, 13> kinds = {{
    {"EN 10270-1 ", cold_drawn_share},
    {"EN 10270-2 ", tempered_share},
    {"EN 10270-3 ", stainless_nonferrous_share},
    {"ASTM A227", cold_drawn_share},
    {"ASTM A228", cold_drawn_share},
    {"ASTM A229", tempered_share},
    {"ASTM A230", tempered_share},
    {"ASTM A231", tempered_share},
    {"ASTM A232", tempered_share},
    {"ASTM A401", tempered_share},
    {"ASTM A313", stainless_nonferrous_share},
    {"ASTM B159", stainless_nonferrous_share},
    {"ASTM B197", stainless_nonferrous_share},
}};

}  // namespace

std::optional<GradeStrength> grade_strength_at(const core::WireGrade& g, double wire_dia) {
    const std::optional<core::StrengthAt> at =
        core::strength_at(g, wire_dia, core::DiameterUnit::inch);
    if (!at) return std::nullopt;
    return GradeStrength{at->rm_min_psi,
                         core::strength_note(g, *at),
                         g.shear_modulus_psi,
                         g.density_kg_per_dm3,
                         g.key(),
                         g.strength_unit == core::StrengthUnit::n_per_mm2};
}

double static_shear_share(std::string_view grade_key) {
    for (const KindRow& k : kinds)
        if (grade_key.starts_with(k.key_prefix)) return k.share;
    return stainless_nonferrous_share;
}

namespace {

double limit_share(core::SpringType type, const GradeStrength& g) {
    return type == core::SpringType::torsion ? torsion_bending_share : static_shear_share(g.key);
}

}  // namespace

GradeLimit grade_limit(core::SpringType type, const GradeStrength& g) {
    const double share = limit_share(type, g);
    return {share * g.rm_min_psi, core::format_pattern(share, "0.0#") + " Rm"};
}

double grade_limit_psi(core::SpringType type, const GradeStrength& g) {
    return limit_share(type, g) * g.rm_min_psi;
}

}  // namespace hx::engine
