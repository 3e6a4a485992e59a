#pragma once
// The engineering checks beside the wire summary: the controller keeps the
// figures of the last summary (`DesignDocument::checks_input`), the checks pane and
// the command-line tool read the checks from them. Nothing here changes the
// summary, its texts or the part record.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/session.h"
#include "engine/checks.h"
#include "report/diagram.h"
#include "storage/atomic_file.h"

namespace hx::control {

// The checks read the document (the last summary's figures, its units and
// grade), the material library (the grade's strength), the entry screen (the
// material chosen) and the pane (what is typed there); they write only the
// pane.

// "Checks": asks for the summary as "Calc Summary" does (through the
// controller, so it takes the session) and, unless the request is refused,
// opens the pane beside it.
void open_checks(Session& s);
void close_checks(model::ChecksPane& pane);

// The operating frequency typed into the pane (Hz); the lines follow it.
void type_operating_frequency(const DesignDocument& doc, const storage::MaterialLibrary& library,
                              const model::WireScreen& e, model::ChecksPane& pane,
                              std::string_view text);
// The impact speed typed into the pane, in in/s (English) or m/s (Metric).
void type_impact_speed(const DesignDocument& doc, const storage::MaterialLibrary& library,
                       const model::WireScreen& e, model::ChecksPane& pane, std::string_view text);

// Whether the wire is shot-peened; the fatigue check and its diagram follow.
void set_shot_peened(const DesignDocument& doc, const storage::MaterialLibrary& library,
                     const model::WireScreen& e, model::ChecksPane& pane, bool shot_peened);

// The figures of the last summary with what the pane adds (the typed
// frequency and speed, the standard grade, shot-peening); none without a
// summary.
std::optional<engine::ChecksInput> current_checks_input(const DesignDocument& doc,
                                                        const storage::MaterialLibrary& library,
                                                        const model::WireScreen& e,
                                                        const model::ChecksPane& pane);

// A picture of the last summary in the screen's units; none when there is
// no summary or the picture does not apply to the spring (a torque-angle
// line for a compression spring, a fatigue diagram with one load).
// The force diagram's tolerance band is `band`'s grade (grade 2, free length
// held, unless the caller has chosen one).
std::optional<report::Diagram> current_diagram(const DesignDocument& doc,
                                               const storage::MaterialLibrary& library,
                                               const model::WireScreen& e,
                                               const model::ChecksPane& pane,
                                               report::DiagramKind kind,
                                               const report::ToleranceBandChoice& band = {});

// "force-deflection.svg", "fatigue.svg", "torque-angle.svg": the name a
// save dialog offers.
std::string diagram_file_stem(report::DiagramKind kind);

// Writes bytes through the atomic writer.
[[nodiscard]] storage::WriteResult write_picture(const std::filesystem::path& target,
                                                 std::string_view bytes);

// The checks of the last summary with the typed operating frequency and
// impact speed; empty
// when there was no summary of a compression, conical or extension spring.
std::vector<engine::Check> current_checks(const DesignDocument& doc,
                                          const storage::MaterialLibrary& library,
                                          const model::WireScreen& e,
                                          const model::ChecksPane& pane);

// The pane's lines and note from the last summary; the controller calls it
// after every summary.
void refresh_checks(const DesignDocument& doc, const storage::MaterialLibrary& library,
                    const model::WireScreen& e, model::ChecksPane& pane);

// A check's figures in the screen's units: the value, the limit and the
// unit label ("psi" or "MPa", "in" or "mm", "Hz", "" for a factor), as
// numbers and as the pane writes them ("none" for no limit), the hint with
// both figures: "Sets at solid (179883 psi, limit 138360 psi): thicker wire,
// ...", and what is compared: "critical deflection 1.230 in, working
// deflection 0.580 in".
struct ShownCheck {
    double value = 0;
    std::optional<double> limit;
    std::string unit;
    std::string value_text, limit_text;
    std::string hint;
    std::string compares;
};
ShownCheck shown_check(const engine::Check& c, const core::Units& u, bool metric);

}  // namespace hx::control
