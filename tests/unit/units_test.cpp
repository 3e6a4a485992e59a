#include "core/units.h"

#include <gtest/gtest.h>

namespace hx::core {
namespace {

constexpr SpringType compression = SpringType::compression, torsion = SpringType::torsion;

TEST(ApplyUnits, EnglishFactorsAreOne) {
    Units u;
    apply_units(u, units_metric, compression);
    apply_units(u, units_english, compression);
    for (const double f : {u.len_in, u.len_out, u.rate_in, u.rate_out, u.load_in, u.load_out,
                           u.torque_in, u.torque_out, u.stress_in, u.stress_out}) {
        EXPECT_EQ(f, 1);
    }
    EXPECT_EQ(u.torque_factor, 112.98);  // English leaves it as it was
    EXPECT_EQ(u.rate_label, "Rate/Inch-Lbs");
    EXPECT_EQ(u.stress_label, "PSI");
    EXPECT_EQ(u.load_label, "Lbs");
    EXPECT_EQ(u.load_per_1000_label, "Lbs/1000");
    EXPECT_EQ(u.load_at_label, "Lbs  at ");
    EXPECT_EQ(u.torque_label, "Inch-Lbs");
    EXPECT_EQ(u.dims_note, "Unless otherwise specified all dimensions are in inches and pounds");
    EXPECT_EQ(u.torsion_note, "Loads are assumed as Torque_Inch-Lbs.");
}

TEST(ApplyUnits, MetricFactorsAreComputedReciprocals) {
    Units u;
    apply_units(u, units_metric, compression);
    EXPECT_EQ(u.len_in, 1 / 25.4);
    EXPECT_EQ(u.len_out, 25.4);
    EXPECT_EQ(u.rate_in, 5.714285714);  // 1/0.175, not 25.4/4.44822
    EXPECT_EQ(u.rate_out, 1 / 5.714285714);
    EXPECT_EQ(u.load_in, 1 / 4.44822);
    EXPECT_EQ(u.load_out, 4.44822);
    EXPECT_EQ(u.torque_in, 1 / 112.98);
    EXPECT_EQ(u.torque_out, 112.98);
    EXPECT_EQ(u.stress_in, 1 / 0.006894757);
    EXPECT_EQ(u.stress_out, 0.006894757);
    EXPECT_DOUBLE_EQ(4.44822 * u.load_in, 1);      // 4.44822 N is 1 lb
    EXPECT_DOUBLE_EQ(1 * u.rate_in, 5.714285714);  // 1 N/mm
    EXPECT_DOUBLE_EQ(5.714285714 * u.rate_out, 1);
    EXPECT_EQ(u.rate_label, "Rate N-mm");
    EXPECT_EQ(u.stress_label, "MPa");
    EXPECT_EQ(u.load_label, " N");
    EXPECT_EQ(u.load_per_1000_label, " N/1000");
    EXPECT_EQ(u.load_at_label, "N  at ");
    EXPECT_EQ(u.torque_label, "N-mm");
    EXPECT_EQ(u.dims_note,
              "Unless otherwise specified all dimensions are in millimeters and Newtons");
    EXPECT_EQ(u.torsion_note, "Loads are assumed as Torque_N-mm.");
}

TEST(ApplyUnits, TorsionLoadIsATorque) {
    Units u;
    apply_units(u, units_metric, torsion);
    EXPECT_EQ(u.load_in, 1 / 112.98);
    EXPECT_EQ(u.load_out, 112.98);
    EXPECT_DOUBLE_EQ(112.98 * u.load_in, 1);  // 112.98 N-mm is 1 lb-in
    // Back to compression: the next application restores the force factors.
    apply_units(u, units_metric, compression);
    EXPECT_EQ(u.load_out, 4.44822);
    EXPECT_EQ(u.load_in, 1 / 4.44822);
    // English torsion: no torque conversion.
    apply_units(u, units_english, torsion);
    EXPECT_EQ(u.load_out, 1);
}

TEST(ApplyUnits, UnknownUnitSystemChangesNothing) {
    Units u;
    apply_units(u, units_metric, compression);
    apply_units(u, 2, compression);
    EXPECT_EQ(u.len_out, 25.4);
    EXPECT_EQ(u.load_label, " N");
}

}  // namespace
}  // namespace hx::core
