// Generated designs of every wire type, through the control layer as a user
// makes the request (type, options, material, fields, "Calc Summary"): every
// number the summary panes print must be an engine result in the screen's
// unit, formatted as the report formats values. So the report cannot compute
// or convert a figure of its own without this test failing.
//
// The engine results come from the engine called directly on a copy of the
// session taken just before the request, in the steps the controller takes;
// the design record and working values that run leaves must equal the ones
// the request left, so the panes were written from exactly these results.
//
// HELIVEX_PROPERTY_DESIGNS sets the count of designs of each kind.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "control/controller.h"
#include "control/entryw.h"
#include "control/input_check.h"
#include "control/session.h"
#include "core/finite.h"
#include "core/materials.h"
#include "core/number_format.h"
#include "core/text.h"
#include "core/units.h"
#include "engine/compression.h"
#include "engine/extension.h"
#include "engine/summary.h"
#include "model/platform.h"
#include "model/entryw.h"
#include "storage/part_file.h"
#include "storage/settings.h"

#if defined(__SANITIZE_ADDRESS__)
// The flag is set by the GCC macro or by the Clang feature test for AddressSanitizer, and its only
// use here is to lower the default count of designs in sanitized builds.
#define HELIVEX_TEST_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define HELIVEX_TEST_SANITIZED 1
#endif
#endif

namespace hx::test {
namespace {

using nlohmann::json;

// The environment text goes through atoi and is raised to at least one, so "0", a negative count
// or text that is not a number (atoi gives 0) still runs one design of each kind; without the
// variable the count is 150 under AddressSanitizer and 800 otherwise.
int designs_per_kind() {
    if (const char* text = std::getenv("HELIVEX_PROPERTY_DESIGNS"))
        return std::max(1, std::atoi(text));
#ifdef HELIVEX_TEST_SANITIZED
    return 150;
#else
    return 800;
#endif
}

// ---------------------------------------------------------------------------
// The generator: realistic designs from a consistent set of coils, rate and
// lengths, and now and then an edge value typed into a field.

class Generator {
  public:
    // Every draw advances the one mt19937_64, so a seed fixes the whole run of designs, and
    // changing the order or number of draws in the request builders changes every design after the
    // change.
    explicit Generator(uint64_t seed) : rng_(seed) {}

    double uniform(double low, double high) {
        return std::uniform_real_distribution<double>(low, high)(rng_);
    }
    // Drawing uniformly in the logarithm gives each factor of the range equal weight: between
    // 0.008 and 0.5, wires near 0.01 come up about as often as wires near 0.1.
    double log_uniform(double low, double high) {
        return std::exp(uniform(std::log(low), std::log(high)));
    }
    // Because uniform draws from [0, 1), a p of 0 is never true and a p of 1 is always true.
    bool chance(double p) { return uniform(0, 1) < p; }
    // The result runs from 0 to count - 1 inclusive; count must be at least one for the
    // distribution's bounds to be in order.
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(rng_); }

  private:
    std::mt19937_64 rng_;
};

// A number as a user types it: up to five significant digits.
std::string typed(double value) {
    // field_text pads the text to a width, and the leading blanks are cut so the field holds the
    // number as typed; an all-blank text gives npos, and erase(0, npos) leaves it empty.
    std::string text = core::field_text(value, 5);
    return text.erase(0, text.find_first_not_of(' '));
}

// The enum's order is load-bearing: kind_name indexes its table by the enum value, and the first
// test adds the enum value to its seed.
enum class Kind { compression, conical, extension, torsion, design_options };
constexpr Kind kinds[] = {Kind::compression, Kind::conical, Kind::extension, Kind::torsion,
                          Kind::design_options};
const char* kind_name(Kind kind) {
    constexpr const char* names[] = {"compression", "conical", "extension", "torsion",
                                     "design options"};
    // The names must stay in the same order as Kind, because the cast value is used directly as
    // the index.
    return names[static_cast<int>(kind)];
}

// One generated design: the request is the JSON that make_request and click_options read, and the
// flag tells check_design whether the realistic-design expectations apply.
struct Generated {
    json request;       // as a summary case of the command-line tool
    bool edge = false;  // an edge value was typed
};

// The screen's factors for what is generated in inch and pound.
struct Typing {
    // The request builders work in inch and pound and multiply by these factors as they type a
    // field; with metric off every factor is 1, and the rate uses the reciprocal of
    // n_per_mm_to_lb_per_in because that constant converts the other way.
    bool metric;
    double length() const { return metric ? core::mm_per_inch : 1; }
    double load() const { return metric ? core::newton_per_pound : 1; }
    double torque() const { return metric ? core::newton_mm_per_pound_inch : 1; }
    double rate() const { return metric ? 1 / core::n_per_mm_to_lb_per_in : 1; }
};

// A wire and its mean diameter; the index mostly within 4..16.
void coil(Generator& g, double& wire, double& mean, double low_index, double high_index) {
    // Nine times in ten the mean diameter is the wire times an index in the given range; otherwise
    // it is 1.5 to 30, so odd indices still turn up. For example, a wire of 0.05 with an index of
    // 8 gives a mean of 0.4.
    wire = g.log_uniform(0.008, 0.5);
    mean = wire * (g.chance(0.1) ? g.uniform(1.5, 30) : g.uniform(low_index, high_index));
}

// The design is built to be consistent, then typed. The solid height is (coils + 2) wires, and the
// free length is 1.2 to 4 times solid. Height 1 falls between solid and free length, and height 2
// between solid and height 1. Each load is the rate times the deflection from free length, so load
// 2 exceeds load 1. Example: 10 coils of 0.05 wire give a solid height of 0.6.
void compression_request(Generator& g, json& r, const Typing& t, bool conical) {
    json& f = r["fields"];
    json& o = r["options"];
    double wire, mean;
    coil(g, wire, mean, 3.5, 18);
    const double coils = g.uniform(1.5, 30);
    // The rate grows as the wire diameter to the fourth power and falls with the cube of the mean
    // diameter and with the coil count.
    const double rate = 11500000 * std::pow(wire, 4) / (8 * std::pow(mean, 3) * coils);
    const double solid = (coils + 2) * wire;
    const double free_length = solid * g.uniform(1.2, 4);
    // Height 1 lies 30 to 95 percent of the way from solid to free length, and height 2 lies 10 to
    // 90 percent of the way from solid to height 1, so solid < height_2 < height_1 < free length
    // always holds before any edge value is typed.
    const double height_1 = solid + (free_length - solid) * g.uniform(0.3, 0.95);
    const double height_2 = solid + (height_1 - solid) * g.uniform(0.1, 0.9);
    const double load_1 = rate * (free_length - height_1), load_2 = rate * (free_length - height_2);
    f["d_"] = typed(wire * t.length());
    if (conical) {
        // The small outside diameter is 40 to 90 percent of the average, and the large one is 2 ×
        // average − small, so their mean is the average again, which run_engine writes back into
        // od_. Example: an average of 0.5 and a small diameter of 0.3 give a large diameter of
        // 0.7.
        const double average = mean + wire, small = average * g.uniform(0.4, 0.9);
        f["od_s"] = typed(small * t.length());
        f["od_l"] = typed((2 * average - small) * t.length());
    } else if (g.chance(0.15)) {
        o["Op_id"] = true;
        f["od_"] = typed((mean - wire) * t.length());
    } else {
        f["od_"] = typed((mean + wire) * t.length());
    }
    f["fl_"] = typed(free_length * t.length());
    f["f1_"] = typed(load_1 * t.load());
    f["lh1_"] = typed(height_1 * t.length());
    // Each load tolerance is 2 to 15 percent of its load.
    f["lt1_"] = typed(load_1 * g.uniform(0.02, 0.15) * t.load());
    // A value of 1 makes run_engine take the second load and height for the stress, as long as
    // load 2 is positive.
    o["loads"] = g.chance(0.7) ? 1 : 0;
    f["f2_"] = typed(load_2 * t.load());
    f["lh2_"] = typed(height_2 * t.length());
    f["lt2_"] = typed(load_2 * g.uniform(0.02, 0.15) * t.load());
    // An end type of 3 gets a typed count of non-active coils: pick(6) gives 0 to 5, so the count
    // runs 0.5, 1.0, up to 3.0.
    o["eo"] = g.pick(4);
    if (o["eo"] == 3) f["non_act"] = typed(0.5 * (1 + g.pick(6)));  // at least one half
    // The pounds-and-ounces display is requested only on inch screens.
    if (!t.metric && g.chance(0.15)) o["lbs_ozs"] = 1;
    // Conical designs get neither a typed rate nor a maximum solid height.
    if (conical) return;
    // A typed rate (L_R) and a maximum solid height (ac_sh) are never both chosen. The maximum
    // solid may fall below the design's solid height, in which case the search in run_engine can
    // fail and the request stops before a summary.
    if (g.chance(0.1)) {
        o["L_R"] = 1;
        f["rate_"] = typed(rate * t.rate());
    } else if (g.chance(0.1)) {
        o["ac_sh"] = 1;
        f["maxsolid"] = typed(solid * g.uniform(0.6, 3) * t.length());
    }
}

// The extension design is consistent too. The initial tension estimate falls exponentially with
// the index. Hook allowances depend on the loop type. The free length is (coils + 1) wires plus
// the hooks. Both lengths lie beyond the free length, and each load is the tension plus the rate
// times the extension.
void extension_request(Generator& g, json& r, const Typing& t) {
    json& f = r["fields"];
    json& o = r["options"];
    double wire, mean;
    coil(g, wire, mean, 4, 16);
    const double coils = g.uniform(3, 40);
    const double rate = 11500000 * std::pow(wire, 4) / (8 * std::pow(mean, 3) * coils);
    const double index = mean / wire;
    const double tension = 13194 * std::exp(-0.1 * index) * std::pow(wire, 3) / mean;
    const int loops = g.pick(3);
    // Loop type 0 allows one mean − wire for the hooks and type 1 allows two. Type 2 types both
    // hook lengths at 0.3 to 1.5 means each and uses their sum.
    double hooks = loops == 0 ? mean - wire : 2 * (mean - wire);
    if (loops == 2) {
        const double hook_1 = mean * g.uniform(0.3, 1.5), hook_2 = mean * g.uniform(0.3, 1.5);
        f["hook1"] = typed(hook_1 * t.length());
        f["hook2"] = typed(hook_2 * t.length());
        hooks = hook_1 + hook_2;
    }
    const double free_length = (coils + 1) * wire + hooks;
    const double length_1 = free_length + mean * g.uniform(0.1, 3);
    const double length_2 = length_1 + mean * g.uniform(0.1, 3);
    const double load_1 = tension + rate * (length_1 - free_length);
    const double load_2 = tension + rate * (length_2 - free_length);
    // click_options sends this through click_looptyp only on an extension screen outside find
    // mode; otherwise it only sets the selection.
    o["looptyp"] = loops;
    // A d_c of 1 makes run_engine call extension_wire_search in place of set_loop_lengths.
    o["d_c"] = g.chance(0.2) ? 1 : 0;
    o["loads"] = g.chance(0.7) ? 1 : 0;
    // An init_o of 0 means the tension is typed (wire_input reads selection 0 as typed), here at
    // 50 to 150 percent of the estimate; 1 leaves the tension to the calculation.
    if (g.chance(0.3)) {
        o["init_o"] = 0;
        f["init_"] = typed(tension * g.uniform(0.5, 1.5) * t.load());
    } else {
        o["init_o"] = 1;
    }
    f["d_"] = typed(wire * t.length());
    f["od_"] = typed((mean + wire) * t.length());
    f["fl_"] = typed(free_length * t.length());
    f["f1_"] = typed(load_1 * t.load());
    f["lh1_"] = typed(length_1 * t.length());
    f["lt1_"] = typed(load_1 * g.uniform(0.02, 0.15) * t.load());
    f["f2_"] = typed(load_2 * t.load());
    f["lh2_"] = typed(length_2 * t.length());
    f["lt2_"] = typed(load_2 * g.uniform(0.02, 0.15) * t.load());
}

// The rate is per degree. The free angle is 0 to 180, angle 1 is 10 to 270 degrees past it, and
// angle 2 is 10 to 180 past angle 1. Each torque is the rate times the angle past free. Angles are
// typed without a unit factor because both screens show degrees.
void torsion_request(Generator& g, json& r, const Typing& t) {
    json& f = r["fields"];
    double wire, mean;
    coil(g, wire, mean, 4, 16);
    const double coils = g.uniform(2, 25);
    const double rate = 7936 * std::pow(wire, 4) / (mean * coils);  // lb-in per degree
    const double free_angle = g.uniform(0, 180);
    const double angle_1 = free_angle + g.uniform(10, 270);
    const double angle_2 = angle_1 + g.uniform(10, 180);
    const double torque_1 = rate * (angle_1 - free_angle), torque_2 = rate * (angle_2 - free_angle);
    r["options"]["loads"] = g.chance(0.5) ? 1 : 0;
    f["d_"] = typed(wire * t.length());
    f["od_"] = typed((mean + wire) * t.length());
    f["fl_"] = typed(free_angle);
    f["f1_"] = typed(torque_1 * t.torque());
    f["lh1_"] = typed(angle_1);
    f["lt1_"] = typed(torque_1 * g.uniform(0.02, 0.15) * t.torque());
    f["f2_"] = typed(torque_2 * t.torque());
    f["lh2_"] = typed(angle_2);
    f["lt2_"] = typed(torque_2 * g.uniform(0.02, 0.15) * t.torque());
    // Each arm and the shaft are left empty half the time. The shaft is 30 to 105 percent of the
    // inside diameter (mean − wire), so it can be larger than the coil's inside.
    f["LL1_"] = g.chance(0.5) ? "" : typed(mean * g.uniform(0, 3) * t.length());
    f["LL2_"] = g.chance(0.5) ? "" : typed(mean * g.uniform(0, 3) * t.length());
    f["shaft"] = g.chance(0.5) ? "" : typed((mean - wire) * g.uniform(0.3, 1.05) * t.length());
}

void design_options_request(Generator& g, json& r, const Typing& t) {
    constexpr const char* types[] = {"compression", "torsion", "extension"};  // by `Find_t`
    // The screen type and the solved type agree three times in four. The indices follow the types
    // table, which make_request maps back to click_Find_t as compression 0, torsion 1 and
    // extension 2.
    const int screen = g.pick(3);
    const int solved = g.chance(0.75) ? screen : g.pick(3);
    r["type"] = types[screen];
    // The sought value is one of six choices. Fields are typed in its place: fl_ holds the coil
    // count and f1_ the rate, or the torque rate when torsion is solved, which run_engine reads
    // back with the matching unit factor.
    const int sought = g.pick(6);
    r["design_options"] = {{"type", types[solved]}, {"find_o", sought}};
    json& f = r["fields"];
    double wire, mean;
    coil(g, wire, mean, 4, 16);
    const double coils = g.uniform(2, 30);
    const bool torsion = solved == 1;
    const double rate = torsion ? 7936 * std::pow(wire, 4) / (mean * coils)
                                : 11500000 * std::pow(wire, 4) / (8 * std::pow(mean, 3) * coils);
    // The sought value's field shows "????" and is mostly left so.
    const bool type_all = g.chance(0.2);
    // A field is typed unless it is the sought one, and one time in five all are typed anyway.
    // Example: a sought value of 1 leaves od_ empty; any sought value from 3 to 5 leaves f1_
    // empty.
    if (sought != 0 || type_all) f["d_"] = typed(wire * t.length());
    if (sought != 1 || type_all) f["od_"] = typed((mean + wire) * t.length());
    if (sought != 2 || type_all) f["fl_"] = typed(coils);
    if (sought < 3 || type_all) f["f1_"] = typed(rate * (torsion ? t.torque() : t.rate()));
}

// Fields an edge value may go into, and the values.
void add_edge_values(Generator& g, json& r) {
    // The edge texts are zero, empty, negative, very small, very large, non-numeric, overflowing,
    // a short fraction and a plain integer; they go into fields that already have a text.
    constexpr const char* values[] = {"0", "", "-1", "1e-9", "1e9", "x", "1e999", ".0001", "250"};
    json& f = r["fields"];
    std::vector<std::string> names;
    // The field names are copied first, so the picks index a fixed list while the fields are
    // rewritten.
    for (const auto& [name, value] : f.items()) names.push_back(name);
    // pick needs a count of at least one, so a request without fields gets no edge values.
    if (names.empty()) return;
    // From one to three fields are replaced; the same field may be drawn twice, and the later text
    // wins.
    const int count = 1 + g.pick(3);
    for (int i = 0; i < count; ++i) {
        const std::string& name =
            names[static_cast<std::size_t>(g.pick(static_cast<int>(names.size())))];
        // When lh2_ is drawn, one time in five it takes lh1_'s text, so both loads sit at one
        // height and the design has no rate.
        if (g.chance(0.2) && f.contains("lh1_") && name == "lh2_") {
            f[name] = f["lh1_"];  // two loads at one height: no rate
        } else {
            f[name] = values[g.pick(static_cast<int>(std::size(values)))];
        }
    }
}

// The draws come in a fixed order: metric (one in four), material 1 to 15, decimal places, the
// type-specific fields and options, and then the edge values (about 15 percent of requests).
Generated generate(Generator& g, Kind kind) {
    Generated out;
    json& r = out.request;
    r = {{"fields", json::object()}, {"options", json::object()}};
    const Typing t{g.chance(0.25)};
    // make_request only checks that the "units" key is present, not its value.
    if (t.metric) r["units"] = "metric";
    r["material"] = 1 + g.pick(15);
    // "3" appears three times among eight entries, so three places are drawn three times in eight.
    constexpr const char* places[] = {"3", "3", "3", "0", "1", "2", "4", "5"};
    r["decimal_places"] = places[g.pick(static_cast<int>(std::size(places)))];
    switch (kind) {
        case Kind::compression:
        case Kind::conical:
            r["type"] = kind == Kind::conical ? "conical" : "compression";
            compression_request(g, r, t, kind == Kind::conical);
            break;
        case Kind::extension:
            r["type"] = "extension";
            extension_request(g, r, t);
            break;
        case Kind::torsion:
            r["type"] = "torsion";
            torsion_request(g, r, t);
            break;
        case Kind::design_options:
            design_options_request(g, r, t);
            break;
    }
    // The edge flag is set for every request sent here, even when the replacements leave a
    // realistic value.
    if (g.chance(0.15)) {
        out.edge = true;
        add_edge_values(g, r);
    }
    return out;
}

// ---------------------------------------------------------------------------
// The request, made ready as a user makes it (and in the order the
// command-line tool applies a summary case, so a failing case can be run
// there too); "Calc Summary" follows.

void click_options(control::Session& s, const json& o) {
    // Options are applied in a fixed order, and only those present in the request; absent keys
    // leave the screen's selections as they were, which matters when a session carries on from an
    // earlier request.
    const auto has = [&](const char* key) { return o.contains(key); };
    if (has("eo")) control::click_eo(s.entryw, o["eo"].get<int>());
    if (has("loads")) control::click_loads(s.entryw, o["loads"].get<int>());
    if (has("L_R")) control::click_L_R(s.entryw, o["L_R"].get<int>());
    if (has("ac_sh")) control::click_ac_sh(s.entryw, o["ac_sh"].get<int>());
    if (has("init_o")) control::click_init_o(s.entryw, o["init_o"].get<int>());
    if (has("looptyp")) {
        const int loops = o["looptyp"].get<int>();
        // Outside an extension screen, or in find mode, only the selection index is stored.
        if (s.design.spring_type == core::SpringType::extension && !s.design.find_mode) {
            control::click_looptyp(s, loops);
        } else {
            s.entryw.looptyp.selected = loops;
        }
    }
    if (has("d_c")) control::click_d_c(s.entryw, o["d_c"].get<int>());
    if (has("lbs_ozs")) control::click_lbs_ozs(s.design, s.entryw, o["lbs_ozs"].get<int>());
    // Op_id is a flag and is clicked only when it is true.
    if (has("Op_id") && o["Op_id"].get<bool>()) control::click_Op_id(s);
}

// With fresh_record false, the design record the previous request left is kept, as the second test
// needs. The steps run in a fixed order: units, wire type screen, design options, option clicks,
// material, field texts and decimal places.
void make_request(control::Session& s, const json& r, bool fresh_record = true) {
    if (fresh_record) storage::set_default_part(s.design, s.settings);
    // The units are set only to metric; without the key they stay as the record has them.
    if (r.contains("units")) s.design.units = core::units_metric;
    const std::string type = r["type"].get<std::string>();
    if (type == "extension") {
        control::choose_wire_type(s, control::ActionCode::extension_screen, false);
    } else if (type == "torsion") {
        control::choose_wire_type(s, control::ActionCode::torsion_screen, false);
    } else {
        // The conical flag is passed only with the compression screen.
        control::choose_wire_type(s, control::ActionCode::compression_screen, type == "conical");
    }
    if (r.contains("design_options")) {
        const json& o = r["design_options"];
        // Design options are opened with click_f_ before the solved type and the sought value are
        // chosen.
        control::click_f_(s);
        const std::string solved = o["type"].get<std::string>();
        control::click_Find_t(s, solved == "compression" ? 0 : solved == "torsion" ? 1 : 2);
        control::click_find_o(s.design, s.entryw, o["find_o"].get<int>());
    }
    click_options(s, r["options"]);
    const int material = r["material"].get<int>();
    // The material line whose item_data equals the number is selected. If none matches, the
    // selection stays as it was; if several match, the last one wins.
    const auto& lines = s.entryw.wiretype.lines;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].item_data == material) s.entryw.wiretype.selected = static_cast<int>(i);
    }
    for (const auto& [name, value] : r["fields"].items()) {
        // field_by_name's result is used without a check, so every generated field name must be a
        // field of the screen.
        model::field_by_name(s.entryw, name)->text = value.get<std::string>();
    }
    storage::answer_decimal_places(s.settings, r["decimal_places"].get<std::string>());
}

// What the calculation reads from the screen besides the record, as the
// controller reads it.
engine::WireInput wire_input(const control::Session& s) {
    // Each field text is read with val_of and multiplied by the screen's input factor, which turns
    // it into inch and pound. The end coil count is used unscaled. Selections become flags: init_o
    // 0 means typed tension, L_R 1 means from rate, and loads 1 means two loads. looptyp is cast
    // directly, so the screen's order must match LoopType.
    const model::WireScreen& e = s.entryw;
    const core::Units& u = s.units;
    engine::WireInput in;
    in.typed_coil_dia = core::val_of(e.od_.text) * u.len_in;
    in.end_type = control::end_type_at(e.eo.selected);
    in.typed_end_coils = core::val_of(e.non_act.text);
    in.initial_tension_typed = e.init_o.selected == 0;
    in.typed_initial_tension = core::val_of(e.init_.text) * u.load_in;
    in.from_rate = e.L_R.selected == 1;
    in.typed_rate = core::val_of(e.rate_.text) * u.rate_in;
    in.typed_free_length = core::val_of(e.fl_.text) * u.len_in;
    in.two_loads = e.loads.selected == 1;
    in.loops = static_cast<engine::LoopType>(e.looptyp.selected);
    in.shaft_dia = core::val_of(e.shaft.text) * u.len_in;
    in.arm_1_length = core::val_of(e.LL1_.text) * u.len_in;
    in.arm_2_length = core::val_of(e.LL2_.text) * u.len_in;
    in.small_outside_dia = core::val_of(e.od_s.text) * u.len_in;
    in.large_outside_dia = core::val_of(e.od_l.text) * u.len_in;
    in.max_solid = core::val_of(e.maxsolid.text) * u.len_in;
    return in;
}

// The engine called directly on a copy of the session taken before the
// request, in the controller's steps: the screen's units and the conical
// average, then per pass the input, the diameters, the end type, the
// material, the record from the fields, a search, and the summary's
// calculation. Empty when the request stops before a summary.
struct EngineRun {
    // The record, working values, input and summary of the pass that returned, copied at the point
    // where run_engine ends.
    core::Design d;
    engine::Work w;
    engine::WireInput in;
    engine::WireSummary v;
};

// The session is taken by value, so the caller's session is untouched and check_design can still
// send the same request through calc_summary. A second pass runs only when a rate was typed (L_R
// 1): the first pass's results are then turned into a design options pass that solves for active
// coils from that rate.
std::optional<EngineRun> run_engine(control::Session c) {
    using core::keep_finite;
    using core::val_of;
    core::Design& d = c.design;
    engine::Work& w = c.work;
    model::WireScreen& e = c.entryw;
    // The units go first, so that len_in, len_out and the other factors read below are the
    // screen's.
    core::apply_units(c.units, d.units, d.spring_type);
    if (d.conical) {
        // Both outside diameters are converted to inch, averaged and turned back into the screen's
        // unit: 0.3 and 0.7 give 0.5. od_ is written only when the average is finite; otherwise it
        // keeps its text.
        const double average =
            (val_of(e.od_s.text) * c.units.len_in + val_of(e.od_l.text) * c.units.len_in) / 2 *
            c.units.len_out;
        if (std::isfinite(average)) e.od_.text = core::field_text(average);
    }
    d.inside_chosen = e.Op_id;
    e.lbs_ozs.selected = d.show_ounces ? 1 : 0;
    w.stress_factor = 1;
    // Input the request refuses is not calculated.
    if (control::check_wire_input(c.design, c.entryw)) return std::nullopt;
    // The part number, revision and type caption are copied into the record just before each
    // summary call.
    const auto summary_texts = [&] {
        d.part_no_w = e.part_no.text;
        d.rev_w = e.rev2.text;
        d.flat_type_name = e.sprtyp.caption;
    };
    for (int pass = 0; pass < 2; ++pass) {
        EngineRun run;
        run.in = wire_input(c);
        const engine::WireInput& in = run.in;
        // The mean diameter is computed here and again after read_fields and the find values, so
        // the second result follows the record as the fields left it.
        engine::compute_mean_dia(in, d, w);
        engine::set_end_type(in, d, w);
        d.material_text = e.wiretype.selected_text();
        // The material number is set only when a line is selected, because selected is −1
        // otherwise.
        if (e.wiretype.selected >= 0) d.material_no = static_cast<int16_t>(e.wiretype.selected);
        engine::use_material(w, core::material_number_of_line(d.material_text));
        control::read_fields(c);
        if (d.find_mode) {
            // In find mode, fl_ carries the coil count; f1_ carries the sought rate, or the torque
            // rate when torsion is the find type, unless the pass comes from a typed rate.
            keep_finite(d.active_coils, val_of(e.fl_.text));
            if (!d.from_rate) {
                const double factor = d.find_type == core::DesignOptionsType::torsion
                                          ? c.units.torque_in
                                          : c.units.rate_in;
                keep_finite(w.find_value, val_of(e.f1_.text) * factor);
            }
        }
        engine::compute_mean_dia(in, d, w);
        // With the inside diameter chosen, the typed od_ is an inside diameter, so the outside
        // diameter is two wires plus that value in inch; id_text keeps the typed text, and "-1"
        // marks the case where no inside diameter was typed.
        if (e.Op_id) {
            d.id_text = e.od_.text;
            keep_finite(d.outside_dia, 2 * d.wire_dia + val_of(e.od_.text) * c.units.len_in);
        } else {
            d.id_text = "-1";
        }
        keep_finite(w.max_solid_entered, in.max_solid);
        if (d.spring_type == core::SpringType::compression && e.ac_sh.selected == 1) {
            // With ac_sh set on a compression spring, a missing or non-positive maximum solid
            // height (the negated comparison also catches NaN) or a search that finds no wire ends
            // the run with no summary.
            if (!(w.max_solid_entered > 0)) return std::nullopt;
            if (engine::max_solid_wire_search(in, d, w).status != engine::SearchStatus::found)
                return std::nullopt;
        }
        d.lbs_ozs = e.lbs_ozs.selected == 1;
        // The stress uses load 1 at height 1 unless two loads are selected and load 2 is positive.
        w.stress_load = d.load_1;
        w.stress_height = d.height_1;
        if (e.loads.selected == 1 && d.load_2 > 0) {
            w.stress_load = d.load_2;
            w.stress_height = d.height_2;
        }
        // A find mode pass ends with the design options summary. When that pass came from a typed
        // rate, the record goes back to a plain compression spring with the find state cleared
        // before it is copied, so that it matches the record the request leaves.
        if (d.find_mode) {
            summary_texts();
            run.v = engine::design_options_summary(in, d, w);
            if (d.from_rate) {
                d.find_mode = false;
                d.from_rate = false;
                d.spring_type = core::SpringType::compression;
                d.find_type = core::DesignOptionsType::none;
                d.find_what = core::SoughtValue::none;
            }
            run.d = d;
            run.w = w;
            return run;
        }
        if (d.spring_type == core::SpringType::extension) {
            if (e.d_c.selected == 1) {
                engine::extension_wire_search(in, d, w);
            } else {
                engine::set_loop_lengths(in, d, w);
            }
        }
        summary_texts();
        // Torsion springs get their own summary; compression, conical and extension springs all
        // use wire_summary.
        run.v = d.spring_type == core::SpringType::torsion ? engine::torsion_summary(in, d, w)
                                                           : engine::wire_summary(in, d, w);
        // The screen shows the wire as ".0###", and a second pass reads it so.
        e.d_.text = core::format_pattern(d.wire_dia * c.units.len_out, ".0###");
        // Without a typed rate the first pass is final. With one, the record becomes a design
        // options pass that solves compression active coils for the typed rate, and the loop
        // returns from the find branch on the second pass.
        d.from_rate = e.L_R.selected == 1;
        if (!d.from_rate) {
            run.d = d;
            run.w = w;
            return run;
        }
        d.spring_type = core::SpringType::design_options_pass;
        d.find_type = core::DesignOptionsType::compression;
        d.find_what = core::SoughtValue::active_coils;
        keep_finite(w.find_value, val_of(e.rate_.text) * c.units.rate_in);
        d.find_mode = true;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------
// The engine results, each with the unit it is shown in.

enum class Unit { plain, length, load, rate, torsion_rate, stress, force };

// The name labels failure messages, the value is in the engine's inch and pound units, and the
// unit chooses the factors that give the printed forms.
struct Value {
    const char* name;
    double value;
    Unit unit;
};

// check_design builds this list twice, once from the run and once from the request's session, with
// the same torsion flag, and compares the entries by index; the two lists therefore always line
// up, and an entry added here is compared as well as searched.
std::vector<Value> record_and_work_values(const core::Design& d, const engine::Work& w,
                                          bool torsion) {
    // A torsion spring's free position, load positions, tolerances and
    // deflections are angles; its rate is per degree.
    const Unit length_or_angle = torsion ? Unit::plain : Unit::length;
    const Unit rate = torsion ? Unit::torsion_rate : Unit::rate;
    return {
        {"wire_dia", d.wire_dia, Unit::length},
        {"outside_dia", d.outside_dia, Unit::length},
        {"inside_dia", d.inside_dia, Unit::length},
        {"free_length", d.free_length, length_or_angle},
        {"free_length_calc", d.free_length_calc, length_or_angle},
        {"active_coils", d.active_coils, Unit::plain},
        {"load_1", d.load_1, Unit::load},
        {"load_2", d.load_2, Unit::load},
        {"load_1_tol", d.load_1_tol, Unit::load},
        {"load_2_tol", d.load_2_tol, Unit::load},
        {"height_1", d.height_1, length_or_angle},
        {"height_2", d.height_2, length_or_angle},
        {"rate", d.rate, rate},
        {"user_initial_tension", d.user_initial_tension, Unit::load},
        {"initial_tension", d.initial_tension, Unit::load},
        {"solid_height", d.solid_height, Unit::length},
        {"load_line_height", d.load_line_height, length_or_angle},
        {"arm_1_length", d.arm_1_length, Unit::length},
        {"arm_2_length", d.arm_2_length, Unit::length},
        {"pi", w.pi, Unit::plain},
        {"mean_dia", w.mean_dia, Unit::length},
        {"spring_index", w.spring_index, Unit::plain},
        {"wahl_mult", w.wahl_mult, Unit::plain},
        {"wahl_factor", w.wahl_factor, Unit::plain},
        {"auto_initial_tension", w.auto_initial_tension, Unit::load},
        {"rate_per_coil", w.rate_per_coil, Unit::rate},
        {"inactive_coils", w.inactive_coils, Unit::plain},
        {"special_end_coils", w.special_end_coils, Unit::plain},
        {"solid_body", w.solid_body, Unit::length},
        {"total_coils", w.total_coils, Unit::plain},
        {"stress_load", w.stress_load, Unit::load},
        {"stress_height", w.stress_height, length_or_angle},
        {"lowest_load_height", w.lowest_load_height, Unit::length},
        {"ends_allowance", w.ends_allowance, Unit::length},
        {"load_at_solid_ground", w.load_at_solid_ground, Unit::load},
        {"load_at_solid_not_ground", w.load_at_solid_not_ground, Unit::load},
        {"working_stress", w.working_stress, Unit::stress},
        {"solid_stress", w.solid_stress, Unit::stress},
        {"slenderness", w.slenderness, Unit::plain},
        {"natural_frequency", w.natural_frequency, Unit::plain},
        {"wire_length", w.wire_length, Unit::length},
        {"weight_per_1000", w.weight_per_1000, Unit::force},
        {"arbor_factor", w.arbor_factor, Unit::plain},
        {"arbor_dia", w.arbor_dia, Unit::length},
        {"max_solid_entered", w.max_solid_entered, Unit::length},
        {"shear_modulus", w.material.shear_modulus, Unit::stress},
        {"youngs_modulus", w.material.youngs_modulus, Unit::stress},
        {"g_ratio", w.g_ratio, Unit::plain},
        {"e_ratio", w.e_ratio, Unit::plain},
        {"stress_factor", w.stress_factor, Unit::plain},
        {"allowable_stress", w.allowable_stress, Unit::stress},
        {"max_safe_load", w.max_safe_load, Unit::load},
        {"max_load_shown", w.max_load_shown, Unit::load},
        {"limit_stress", w.limit_stress, Unit::stress},
        {"max_load", w.max_load, Unit::load},
        {"max_safe_deflection", w.max_safe_deflection, length_or_angle},
        {"load_tol_used", w.load_tol_used, Unit::load},
        {"defl_tol", w.defl_tol, length_or_angle},
        {"fl_tol", w.fl_tol, length_or_angle},
        {"hook_len_1", w.hook_len_1, Unit::length},
        {"hook_len_2", w.hook_len_2, Unit::length},
        {"actual_free_length", w.actual_free_length, Unit::length},
        {"required_free_length", w.required_free_length, Unit::length},
        {"loop_stress", w.loop_stress, Unit::stress},
        {"loop_limit", w.loop_limit, Unit::stress},
        {"shaft_dia", w.shaft_dia, Unit::length},
        {"defl_angle_1", w.defl_angle_1, Unit::plain},
        {"defl_angle_2", w.defl_angle_2, Unit::plain},
        {"max_defl_angle", w.max_defl_angle, Unit::plain},
        {"id_under_load", w.id_under_load, Unit::length},
        {"bending_stress", w.bending_stress, Unit::stress},
        {"find_value", w.find_value, rate},
    };
}

// Optional summary figures are added only when present. Table loads and heights are added for each
// table, and some of the input is added because the report prints typed diameters and end coils
// too. These entries are searched but not compared between the two runs.
void add_summary_values(std::vector<Value>& out, const engine::WireSummary& v,
                        const engine::WireInput& in, const core::Design& d, bool torsion) {
    const auto add = [&](const char* name, const std::optional<double>& x, Unit unit) {
        if (x) out.push_back({name, *x, unit});
    };
    add("summary inside_dia", v.inside_dia, Unit::length);
    for (int i = 0; i < v.table_count; ++i) {
        const engine::LoadTable& table = v.tables[static_cast<std::size_t>(i)];
        for (const double load : {table.low, table.mean, table.high}) {
            out.push_back({"table load", load, Unit::load});
            if (d.lbs_ozs) {
                // Pounds and ounces: the whole pounds, then the ounces.
                out.push_back({"table pounds", std::floor(load), Unit::plain});
                // In pounds and ounces a load of 18.5 gives 18 pounds and 16 × 0.5 = 8 ounces.
                out.push_back({"table ounces", 16 * (load - std::floor(load)), Unit::plain});
            }
        }
        out.push_back(
            {"table height", table.height, d.lbs_ozs || torsion ? Unit::plain : Unit::length});
    }
    out.push_back({"closed_fl_tol", v.closed_fl_tol, Unit::length});
    out.push_back({"loop_stress_max", v.loop_stress_max, Unit::stress});
    add("body_stress", v.body_stress, Unit::stress);
    add("mean_dia_under_load", v.mean_dia_under_load, Unit::length);
    add("outside_dia_under_load", v.outside_dia_under_load, Unit::length);
    add("summary slenderness", v.slenderness, Unit::plain);
    add("body_length", v.body_length, Unit::length);
    out.push_back({"small_outside_dia", in.small_outside_dia, Unit::length});
    out.push_back({"large_outside_dia", in.large_outside_dia, Unit::length});
    out.push_back({"typed_end_coils", in.typed_end_coils, Unit::plain});
}

// Each unit gives one factor, except the torsion rate, which gives two, so a printed rate may
// match either of its two displays.
std::vector<double> factors(Unit unit, const core::Units& u, bool metric) {
    switch (unit) {
        case Unit::plain:
            return {1};
        case Unit::length:
            return {u.len_out};
        case Unit::load:
            return {u.load_out};
        case Unit::rate:
            return {u.rate_out};
        case Unit::stress:
            return {u.stress_out};
        case Unit::force:
            return {u.force_out};
        case Unit::torsion_rate:
            // Per degree in N-mm and N-m, or in inch-pounds and inch-ounces.
            return metric ? std::vector<double>{u.torque_factor, u.torque_factor / 1000}
                          : std::vector<double>{u.torque_out, 16};
    }
    // A unit without a case gives no factors, so its values never match a printed number.
    return {};
}

struct Shown {
    std::string name;
    double value;  // in the screen's unit
};

// Non-finite values are dropped, so a NaN or infinite result can never account for a printed
// number; every finite value gives one entry per factor of its unit.
std::vector<Shown> shown_values(const std::vector<Value>& values, const core::Units& u,
                                bool metric) {
    std::vector<Shown> out;
    for (const Value& v : values) {
        if (!std::isfinite(v.value)) continue;
        for (const double factor : factors(v.unit, u, metric))
            out.push_back({v.name, v.value * factor});
    }
    return out;
}

// Unlike ==, two NaNs count as the same here, so a value that both runs leave as NaN agrees; +0
// and −0 also agree.
bool same_number(double a, double b) {
    return (std::isnan(a) && std::isnan(b)) || a == b;
}

// ---------------------------------------------------------------------------
// The numbers of a pane: every run of digits with a decimal point, as the
// report writes values. Texts such as dates, material names and "1,000,000"
// hold no decimal point; an exponent form belongs to a field text.

struct Token {
    // A text such as ".5" is stored as "0.5", the form format_fixed writes, so the two can be
    // compared as strings.
    std::string text;  // with a leading zero, as a report value is written
    int decimals;
};

// The scan collects runs of digits, points and minus signs. A run is kept only when it has a point
// and a digit and is not joined to a letter on either side, so "1.5e3" and text inside words are
// skipped. "1,000,000" splits at the commas into runs with no point. "138360." is kept with zero
// decimals.
std::vector<Token> number_tokens(const std::string& line) {
    std::vector<Token> out;
    const auto in_number = [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-';
    };
    std::size_t i = 0;
    while (i < line.size()) {
        if (!in_number(line[i])) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < line.size() && in_number(line[end])) ++end;
        const bool after_letter = i > 0 && std::isalpha(static_cast<unsigned char>(line[i - 1]));
        const bool before_letter =
            end < line.size() && std::isalpha(static_cast<unsigned char>(line[end]));
        std::string run = line.substr(i, end - i);
        i = end;
        const auto point = run.find('.');
        const bool has_digit = std::any_of(run.begin(), run.end(), [](char c) {
            return std::isdigit(static_cast<unsigned char>(c));
        });
        if (point == std::string::npos || !has_digit || after_letter || before_letter) continue;
        // A leading point gets a zero, as does a point right after a minus: ".5" becomes "0.5" and
        // "-.5" becomes "-0.5".
        if (run.front() == '.') run.insert(0, "0");
        if (run.rfind("-.", 0) == 0) run.insert(1, "0");
        // The decimals are the characters after the first point: "18.500" has 3.
        out.push_back({run, static_cast<int>(run.size() - run.find('.') - 1)});
    }
    return out;
}

// A token is well formed when it has an optional minus, at least one digit, one point and then
// only digits. A glued run such as "1.5-2.0" or "1.2.3" fails, and the failure is reported as
// malformed.
bool well_formed(const std::string& token) {
    std::size_t i = token[0] == '-' ? 1 : 0;
    std::size_t digits = 0;
    while (i < token.size() && std::isdigit(static_cast<unsigned char>(token[i]))) ++i, ++digits;
    if (i == token.size() || token[i] != '.' || digits == 0) return false;
    for (++i; i < token.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(token[i]))) return false;
    }
    return true;
}

// The engine value a printed number is, if any.
const Shown* source_of(const Token& token, const std::vector<Shown>& shown) {
    // A printed number is matched to the first shown value within about six tenths of a unit in
    // its last decimal place, or within 1e-9 of its size for large numbers, whose fixed format at
    // the token's decimals gives exactly the printed text. Example: 0.072 printed with 3 decimals
    // has a reach of 0.0006, and 0.072 formats back to "0.072"; 0.073 is outside the reach.
    const double printed = std::strtod(token.text.c_str(), nullptr);
    const double reach = std::max(0.6 * std::pow(10.0, -token.decimals), 1e-9 * std::fabs(printed));
    for (const Shown& s : shown) {
        if (std::fabs(s.value - printed) <= reach &&
            core::format_fixed(s.value, token.decimals) == token.text)
            return &s;
    }
    return nullptr;
}

// Counts for one kind of design. fewest_numbers starts at 2^30, so the first realistic summary
// lowers it, and it stays there if a kind has none. failures counts designs that added at least
// one failed assertion.
struct Tally {
    int designs = 0, edge_designs = 0, empty_panes = 0, empty_realistic = 0, numbers = 0;
    int fewest_numbers = 1 << 30;  // in a summary of a realistic design
    int failures = 0;
};

// One generated design: the engine on a copy of the session, the request,
// and every printed number traced to an engine value.
void check_design(const Generated& generated, Kind kind, Tally& tally) {
    // The session's assertion count is recorded first, so any assertion this design adds can be
    // counted as one failing design. The engine runs on a copy before calc_summary, because
    // calc_summary changes the session.
    const json& r = generated.request;
    SCOPED_TRACE(std::string(kind_name(kind)) + " case " + r.dump());
    const ::testing::TestResult& result =
        *::testing::UnitTest::GetInstance()->current_test_info()->result();
    const int parts_before = result.total_part_count();
    model::QuietPlatform platform;
    control::Session s(platform);
    make_request(s, r);
    if (!generated.edge) {
        // A realistic design is never refused by the input check.
        const std::optional<control::InputProblem> problem =
            control::check_wire_input(s.design, s.entryw);
        // A realistic design is expected never to be refused by the input check.
        EXPECT_FALSE(problem.has_value()) << "refused: " << problem->message;
    }
    const std::optional<EngineRun> run = run_engine(s);
    control::calc_summary(s);
    ++tally.designs;
    if (generated.edge) ++tally.edge_designs;

    // An empty summary pane must come with a message and with an engine run that also stopped.
    std::vector<std::string> lines = s.entryw.P.doc.text_lines();
    if (lines.empty()) {
        // Only a request that stopped with a message leaves no summary.
        ++tally.empty_panes;
        if (!generated.edge) ++tally.empty_realistic;
        EXPECT_FALSE(platform.messages.empty());
        EXPECT_FALSE(run.has_value());
        return;
    }
    // On failure the ASSERT returns from check_design, since there are no engine values to trace.
    ASSERT_TRUE(run.has_value()) << "the engine run stopped where the request wrote a summary";
    // The notes pane is searched together with the summary pane, and pane_lines remembers where
    // the notes begin for the failure messages.
    const std::vector<std::string> notes = s.entryw.P2.doc.text_lines();
    const std::size_t pane_lines = lines.size();
    lines.insert(lines.end(), notes.begin(), notes.end());

    const core::Design& d = run->d;
    // The request's session says whether this was a design options summary, since run_engine
    // clears find mode on the rate path; the count of numbers expected depends on it.
    const bool design_options = s.design.find_mode || s.entryw.L_R.selected == 1;
    // A spring is treated as torsion either by its spring type or by solving torsion in find mode,
    // which makes its lengths angles and its rate a torque rate.
    const bool torsion = d.spring_type == core::SpringType::torsion ||
                         (d.find_mode && d.find_type == core::DesignOptionsType::torsion);
    std::vector<Value> values = record_and_work_values(d, run->w, torsion);
    const std::vector<Value> left = record_and_work_values(s.design, s.work, torsion);
    // Both the record and each working value must be equal, so the values traced below are the
    // ones the panes were written from.
    EXPECT_TRUE(d == s.design) << "the engine run leaves another design record than the request";
    for (std::size_t i = 0; i < values.size(); ++i) {
        EXPECT_TRUE(same_number(values[i].value, left[i].value))
            << values[i].name << " is " << left[i].value << " after the request, "
            << values[i].value << " after the engine run";
    }
    // The summary values are added only after the comparison, so left and values still line up by
    // index.
    add_summary_values(values, run->v, run->in, d, torsion);
    // Metric follows the run's record, and it chooses the torsion rate factors.
    const bool metric = d.units == core::units_metric;
    const std::vector<Shown> shown = shown_values(values, s.units, metric);

    // Decimals in use: the user's places (one more in the tolerance notes)
    // and the fixed ones of some lines. The modulus and the typed end coils
    // are written as field texts.
    const int places = static_cast<int>(s.settings.decimal_zeros.size());
    int numbers = 0;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        const std::string& line = lines[n];
        // These lines hold field texts, which may have any number of decimals.
        const bool field_texts = line.find(" G =") != std::string::npos ||
                                 line.find(" E =") != std::string::npos ||
                                 line.find(" Closed End Coils") != std::string::npos;
        for (const Token& token : number_tokens(line)) {
            ++numbers;
            const std::string where = (n < pane_lines ? "pane: \"" : "notes: \"") + line + "\"";
            if (!well_formed(token.text)) {
                ADD_FAILURE() << "not a number as the report writes one: " << token.text << " in "
                              << where;
                continue;
            }
            // Zero to two decimals are always allowed. More decimals must equal the places in use,
            // or one more for the tolerance notes. Example: with 3 places, 4 decimals pass and 5
            // fail.
            if (!field_texts && token.decimals > 2 && token.decimals != places &&
                token.decimals != places + 1) {
                ADD_FAILURE() << token.text << " has " << token.decimals << " decimals with "
                              << places << " places in use, in " << where;
            }
            if (!source_of(token, shown)) {
                ADD_FAILURE() << token.text << " is no engine result in the screen's unit, in "
                              << where;
            }
        }
    }
    tally.numbers += numbers;
    // Only realistic designs are held to the minimum count of numbers and feed fewest_numbers.
    if (!generated.edge) {
        // A full summary prints some thirty numbers, a Design Options summary
        // about fifteen; fewer means the numbers were not found.
        EXPECT_GE(numbers, design_options ? 12 : 25) << "numbers found in the summary";
        tally.fewest_numbers = std::min(tally.fewest_numbers, numbers);
    }
    // Any assertion added since the start of this design counts it as one failure.
    if (result.total_part_count() > parts_before) ++tally.failures;
}

// Each kind gets its own seed, offset by the enum value, so kinds do not share draws. A kind stops
// after five failing designs, and the total check then fails, because the designs run fall short
// of count × 5.
TEST(SummaryProperty, EveryPrintedNumberIsAnEngineResult) {
    const int count = designs_per_kind();
    Tally total;
    for (const Kind kind : kinds) {
        Generator generator(20261216 + static_cast<uint64_t>(kind));
        Tally tally;
        for (int i = 0; i < count && tally.failures < 5; ++i) {
            check_design(generate(generator, kind), kind, tally);
        }
        std::printf(
            "%-15s %5d designs (%d with edge values, %d stopped before a summary), %6d numbers, "
            "fewest in a realistic summary %d\n",
            kind_name(kind), tally.designs, tally.edge_designs, tally.empty_panes, tally.numbers,
            tally.fewest_numbers);
        EXPECT_EQ(tally.failures, 0) << kind_name(kind);
        // Almost every realistic request writes a summary; edge values are
        // mostly refused before the calculation.
        EXPECT_LT(tally.empty_realistic, tally.designs / 10 + 1) << kind_name(kind);
        total.designs += tally.designs;
        total.numbers += tally.numbers;
    }
    EXPECT_EQ(total.designs, count * static_cast<int>(std::size(kinds)));
}

// Requests in a row on one session, of mixed types, now and then on the
// record the previous request left: each finds the design record and the
// working values the one before kept (a statement that faults keeps them),
// and the step-by-step path above and the one call the controller makes must
// leave the same ones, request after request.
TEST(SummaryProperty, RequestsInARowKeepTheSameValues) {
    // There is one sequence for every eight designs a kind would run, and at least one. Each
    // sequence sends twelve requests to one session: the first request always starts from a fresh
    // record, and each later one does half the time.
    const int sequences = std::max(1, designs_per_kind() / 8);
    constexpr int requests = 12;
    Generator g(20261217);
    int compared = 0, refused = 0;
    for (int n = 0; n < sequences; ++n) {
        model::QuietPlatform platform;
        control::Session s(platform);
        for (int i = 0; i < requests; ++i) {
            const Kind kind = kinds[g.pick(static_cast<int>(std::size(kinds)))];
            const Generated generated = generate(g, kind);
            SCOPED_TRACE("sequence " + std::to_string(n) + " request " + std::to_string(i) + " " +
                         generated.request.dump());
            make_request(s, generated.request, i == 0 || g.chance(0.5));
            const std::optional<EngineRun> run = run_engine(s);
            // The engine copy is taken before calc_summary, as in check_design, so both start from
            // the session the previous request left.
            control::calc_summary(s);
            // A request that stopped is not compared, but its effects stay in the session for the
            // next request.
            if (!run) {
                ++refused;
                continue;
            }
            ++compared;
            ASSERT_TRUE(run->d == s.design) << "the design records differ";
            // The texts of the drawing sheets and the figures computed are
            // the one call's own bookkeeping.
            engine::Work expected = run->w;
            engine::Work left = s.work;
            expected.dwg_material_text = left.dwg_material_text;
            expected.computed = left.computed;
            ASSERT_TRUE(expected == left) << "the working values differ";
        }
    }
    std::printf("%d requests compared, %d stopped before a summary\n", compared, refused);
    // More than half of all requests must reach a summary for the comparisons to count.
    EXPECT_GT(compared, sequences * requests / 2);
}

// The check itself: a number the report computed or converted on its own is
// caught, one the engine gave is not.
TEST(SummaryProperty, TheCheckCatchesANumberOfTheReportsOwn) {
    // A default Units is used as the inch screen; the shown values are 0.072 as a length and 18.5
    // as a load, each with one factor.
    const core::Units english;
    const std::vector<Shown> shown = shown_values(
        {{"wire_dia", 0.072, Unit::length}, {"load", 18.5, Unit::load}}, english, false);
    // A line counts as found only when it has exactly one number and that number traces to a shown
    // value.
    const auto found = [&](const std::string& line) {
        const std::vector<Token> tokens = number_tokens(line);
        return tokens.size() == 1 && source_of(tokens[0], shown) != nullptr;
    };
    EXPECT_TRUE(found("   Wire Diameter 0.072 "));
    // 18.5 formats to "18.500" at 3 decimals, so a load printed with extra zeros is still found.
    EXPECT_TRUE(found("   Load2 (Mean)      18.500 Lbs  at "));
    EXPECT_FALSE(found("   Wire Diameter 0.073 "));
    // 1.829 is the wire in millimetres, which is not among the inch values.
    EXPECT_FALSE(found("   Wire Diameter 1.829 "));  // a conversion the engine did not give
    EXPECT_TRUE(
        number_tokens("   Revision:    12-16-2026  Hard Drawn MB A227  1,000,000 (Ref) Lbs/1000")
            .empty());
    // The four tokens are 1.5, 0.5, -0.000 and 138360.; the "x" is not joined to any of them, so
    // none is dropped.
    EXPECT_EQ(number_tokens(" 1.5 Closed End Coils  .5 x -0.000 138360. ").size(), 4u);

    core::Units metric;
    // The metric factors are applied as run_engine applies them for a compression screen.
    core::apply_units(metric, core::units_metric, core::SpringType::compression);
    const std::vector<Shown> in_mm =
        shown_values({{"wire_dia", 0.072, Unit::length}}, metric, true);
    const std::vector<Token> tokens = number_tokens(" 1.829 0.072 0.320 ");
    ASSERT_EQ(tokens.size(), 3u);
    // 0.072 inch times len_out formats to "1.829", so the converted wire is found.
    EXPECT_NE(source_of(tokens[0], in_mm), nullptr);
    EXPECT_EQ(source_of(tokens[1], in_mm), nullptr);  // not converted
    EXPECT_EQ(source_of(tokens[2], in_mm), nullptr);  // a length in newtons
}

}  // namespace
}  // namespace hx::test
