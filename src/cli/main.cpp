// helivex-cli: the Helivex engine without a window.
//
//   helivex-cli part dump FILE.hvx         every stored field of a part file, as JSON
//   helivex-cli part new FILE.hvx          write the default part
//   helivex-cli part list DIR [--caller wire|flat] [--format text|json]
//                                          the part files of a folder as the browser lists them
//   helivex-cli part preview FILE.hvx [--caller wire|flat] [--format text|json]
//                                          a part file as the browser previews it
//   helivex-cli browser SCRIPT.json --workdir DIR [--part FILE.hvx] [--replace-last-part]
//                       [--format text|json]
//                                          the part file browser played from a script; a
//                                          lastpart.hvx already in DIR is replaced only with
//                                          --part or --replace-last-part
//   helivex-cli summary [CASE.json|-] [--part FILE.hvx] [--format text|json]
//                                          the summary of a design typed as on the screen
//   helivex-cli explore CASE.json [--d-range A:B[:STEPS]|--stock] [--od-range A:B:STEPS]
//                       [--part FILE.hvx] [--format csv|json] [--library DIR]
//                                          the design explorer's grid, one row per point
//   helivex-cli tolerances CASE.json [--grade 1|2|3] [--hold length|load] [--part FILE.hvx]
//                          [--format text|json]
//                                          the manufacturing deviations in a quality grade
//   helivex-cli yield CASE.json [--grade 1|2|3] [--samples N] [--seed S] [--part FILE.hvx]
//                       [--format text|json]
//                                          the share of a lot inside the drawing's limits
//   helivex-cli sheet CASE.json [--part FILE.hvx] [--format text|json]
//                                          its drawing sheet, as View Drawing opens it
//   helivex-cli report CASE.json OUT.pdf [--paper a4|letter] [--grade 1|2|3] [--part FILE.hvx]
//                       [--yield-samples N] [--format text|json]
//                                          the calculation report of a design as a PDF file
//   helivex-cli dxf CASE.json [--part FILE.hvx] [--workdir DIR] [--template FILE --out FILE]
//                                          the sheet exported to DXF
//   helivex-cli materials list [--standard S] [--format text|json] [--library DIR]
//                                          the wire grades of the material library
//   helivex-cli materials show GRADE [--d SIZE --units metric|english] [--format text|json]
//                                          one grade, and its strength at a wire diameter
//   helivex-cli model CASE.json OUT.step|OUT.stl [--part FILE.hvx] [--format text|json]
//                                          the calculated design's 3D model, in millimetres
//   helivex-cli plot CASE.json force|fatigue|torque OUT.svg|OUT.png [--grade 1|2|3]
//                       [--part FILE.hvx] [--format text|json]
//                                          a picture of the design's checks, SVG or PNG
//   helivex-cli optimise PROBLEM.json [--format text|json]
//                                          the best designs of an optimiser problem
//   helivex-cli catalogue search CATALOGUE.csv PROBLEM.json [--format text|json]
//                                          a stock catalogue's springs ranked against a problem
//   helivex-cli template check FILE --type compression|conical|extension|torsion
//                                          the rules of a DXF template, one line per breach

#include <CLI/CLI.hpp>
#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <tuple>

#include "cli/browser_script.h"
#include "cli/explore_case.h"
#include "cli/json_file.h"
#include "cli/materials_cmd.h"
#include "cli/optimise_cmd.h"
#include "cli/output.h"
#include "cli/part_dump.h"
#include "cli/report_case.h"
#ifdef HELIVEX_HAS_MODEL3D
#include "cli/model_case.h"
#endif
#include "cli/sheet_case.h"
#include "cli/summary_case.h"
#ifdef HELIVEX_HAS_PNG
#include "cli/plot_png.h"
#endif
#include "cli/tolerance_case.h"
#include "control/checks.h"
#include "control/last_part.h"
#include "control/sheets.h"
#include "core/design.h"
#include "export/dxf_template.h"
#include "export/report_pdf.h"
#include "report/diagram_svg.h"
#include "storage/atomic_file.h"
#include "storage/part_file.h"
#include "storage/part_folder.h"
#include "storage/part_record.h"
#include "storage/workdir.h"

namespace {

using hx::cli::json_text;
using hx::cli::library_for_case;
using hx::cli::report_library_problems;
using hx::cli::written;

using hx::storage::PartRecord;

std::optional<PartRecord> read_record(const std::string& file) {
    const auto bytes = hx::storage::read_file_start(file, hx::storage::part_record_size);
    if (!bytes) {
        std::cerr << "helivex-cli: " << file
                  << ": not a part file (missing, unreadable or shorter than "
                  << hx::storage::part_record_size << " bytes)\n";
        return std::nullopt;
    }
    PartRecord record;
    std::copy(bytes->begin(), bytes->end(), record.bytes.begin());
    return record;
}

// The temporary files that killed writes left in a folder the tool is about
// to write in, as the program's start-up removes those of its working
// directory.
void remove_abandoned_writes(const std::filesystem::path& folder) {
    static_cast<void>(hx::storage::remove_abandoned_temporaries(folder.empty() ? "." : folder));
}

int dump_part(const std::string& file) {
    const auto record = read_record(file);
    if (!record) return 1;
    std::cout << hx::cli::dump_part_record(*record).dump(2) << '\n';
    return 0;
}

int new_part(const std::string& file) {
    hx::core::Design design;
    hx::storage::Settings settings;
    hx::storage::set_default_part(design, settings);
    remove_abandoned_writes(std::filesystem::path(file).parent_path());
    const hx::storage::WriteResult written = hx::storage::write_part_record(design, settings, file);
    if (!written.ok()) {
        std::cerr << "helivex-cli: " << std::filesystem::path(file).filename().string() << ": "
                  << hx::control::save_failure_message(written) << '\n';
        return 1;
    }
    return 0;
}

// The design a command starts from: the default part, or a part file.
bool start_design(const std::string& part_file, hx::core::Design& design,
                  hx::storage::Settings& settings) {
    hx::storage::set_default_part(design, settings);
    if (part_file.empty()) return true;
    const auto record = read_record(part_file);
    if (!record) return false;
    if (!hx::storage::decode_part(*record, design, settings)) {
        std::cerr << "helivex-cli: " << part_file << ": damaged part file\n";
        return false;
    }
    return true;
}

// A JSON file, or an empty object without one.
std::optional<nlohmann::json> read_json_file(const std::string& file) {
    if (file.empty()) return nlohmann::json::object();
    std::string error;
    std::optional<nlohmann::json> value = hx::cli::read_json_file(file, error);
    if (!value) std::cerr << "helivex-cli: " << file << ": " << error << '\n';
    return value;
}

// The start of a case: the default part or a part file, and the case JSON.
struct CaseStart {
    hx::core::Design design;
    hx::storage::Settings settings;
    nlohmann::json case_json = nlohmann::json::object();
};

std::optional<CaseStart> read_case_start(const std::string& case_file,
                                         const std::string& part_file) {
    CaseStart start;
    if (!start_design(part_file, start.design, start.settings)) return std::nullopt;
    std::optional<nlohmann::json> case_json = read_json_file(case_file);
    if (!case_json) return std::nullopt;
    start.case_json = std::move(*case_json);
    return start;
}

// The sheet of a case; nothing (after its message) when the case cannot run.
std::unique_ptr<hx::cli::SheetRun> sheet_of_case(const std::string& case_file,
                                                 const std::string& part_file) {
    std::optional<CaseStart> start = read_case_start(case_file, part_file);
    if (!start) return nullptr;
    try {
        return hx::cli::run_sheet_case(start->case_json, start->design, start->settings);
    } catch (const hx::cli::CaseError& e) {
        std::cerr << "helivex-cli: " << case_file << ": " << e.what() << '\n';
        return nullptr;
    }
}

int sheet(const std::string& case_file, const std::string& part_file, const std::string& format) {
    const auto run = sheet_of_case(case_file, part_file);
    if (!run) return 2;
    if (format == "json") {
        std::cout << json_text(hx::cli::sheet_json(*run));
    } else {
        for (const std::string& message : run->platform->messages) std::cerr << message << '\n';
        std::cout << hx::cli::sheet_text(*run);
    }
    return written("sheet");
}

int write_report(const std::string& case_file, const std::string& out_file,
                 const std::string& part_file, const std::string& paper_name, int grade,
                 const std::optional<std::string>& library_dir, std::size_t yield_samples,
                 const std::string& format) {
    if (std::filesystem::path(out_file).filename().empty()) {
        std::cerr << "helivex-cli: \"" << out_file << "\" names no file\n";
        return 2;
    }
    std::optional<CaseStart> start = read_case_start(case_file, part_file);
    if (!start) return 2;
    std::optional<hx::storage::MaterialLibrary> library;
    if (start->case_json.is_object() && start->case_json.contains("grade"))
        library = hx::cli::cli_material_library(library_dir);
    hx::report::CalcReport report;
    try {
        report = hx::cli::run_report_case(start->case_json, start->design, start->settings,
                                          *hx::engine::tolerance_grade(grade),
                                          library ? &*library : nullptr);
        // The yield, when asked for: the lines "helivex-cli yield" prints.
        if (yield_samples > 0) {
            const std::string lines = hx::cli::yield_text(
                hx::cli::run_yield_case(start->case_json, start->design, start->settings,
                                        *hx::engine::tolerance_grade(grade), yield_samples, 1));
            for (std::size_t at = 0, end; at < lines.size(); at = end + 1) {
                end = lines.find('\n', at);
                if (end == std::string::npos) end = lines.size();
                report.yield.push_back(lines.substr(at, end - at));
            }
        }
    } catch (const hx::cli::CaseError& e) {
        std::cerr << "helivex-cli: " << case_file << ": " << e.what() << '\n';
        return 2;
    }
    const hx::report::Paper paper = paper_name.empty()       ? hx::cli::paper_from_environment()
                                    : paper_name == "letter" ? hx::report::Paper::letter
                                                             : hx::report::Paper::a4;
    const hx::report::PagedReport pages = hx::report::lay_out_report(report, paper);
    remove_abandoned_writes(std::filesystem::path(out_file).parent_path());
    const hx::storage::WriteResult result = hx::pdf::write_report_pdf(
        out_file, pages, std::string(hx::report::report_heading) + " " + report.title.part_no);
    if (!result.ok()) {
        std::cerr << "helivex-cli: " << std::filesystem::path(out_file).filename().string() << ": "
                  << hx::control::save_failure_message(result) << '\n';
        return 1;
    }
    if (format == "json") {
        std::cout << json_text(hx::cli::report_json(report, pages, paper, out_file));
    } else {
        std::cout << out_file << ": " << pages.pages.size() << " pages, "
                  << hx::report::paper_name(paper) << '\n';
    }
    return written("report");
}

int export_dxf(const std::string& case_file, const std::string& part_file,
               const std::optional<std::string>& workdir, const std::string& template_file,
               const std::string& out_file) {
    if (!template_file.empty() && std::filesystem::path(out_file).filename().empty()) {
        std::cerr << "helivex-cli: --out \"" << out_file << "\" names no file\n";
        return 2;
    }
    const auto run = sheet_of_case(case_file, part_file);
    if (!run) return 2;
    hx::control::Session& s = *run->session;
    if (!hx::model::is_wire_sheet(s.sheet->kind)) {
        std::cerr << "helivex-cli: " << case_file << ": the flat sheets have no DXF export\n";
        return 2;
    }
    const std::vector<hx::dxf::TagValue> values = hx::control::dxf_values(s);
    const std::optional<hx::dxf::CoilShape> coil =
        hx::control::dxf_coil(s, s, s.drawing_without_loads);
    hx::dxf::ExportResult result;
    if (!template_file.empty()) {
        remove_abandoned_writes(std::filesystem::path(out_file).parent_path());
        result = hx::dxf::export_file(template_file, out_file, values, coil ? &*coil : nullptr);
    } else {
        const char* environment = std::getenv("HELIVEX_WORKDIR");
        const char* home = std::getenv("HOME");
        const std::filesystem::path dir = hx::storage::resolve_workdir(
            workdir, environment ? std::optional<std::string>(environment) : std::nullopt,
            home ? home : ".");
        remove_abandoned_writes(dir);
        result = hx::dxf::export_in_folder(dir, hx::control::dxf_type(s.sheet->kind),
                                           s.design.units == hx::core::units_metric, values,
                                           coil ? &*coil : nullptr);
    }
    if (!result.ok()) {
        std::cerr << result.message << '\n';
        return 1;
    }
    nlohmann::ordered_json out;
    out["template"] = result.template_file.string();
    out["output"] = result.output_file.string();
    out["message"] = result.message;
    out["values"] = nlohmann::ordered_json::object();
    for (const hx::dxf::TagValue& v : values) out["values"][v.tag] = v.value;
    out["fields"] = result.filled.fields;
    out["replaced"] = result.filled.replaced;
    std::cout << json_text(out);
    return written("export");
}

#ifdef HELIVEX_HAS_MODEL3D
int export_model(const std::string& case_file, const std::string& out_file,
                 const std::string& part_file, const std::string& format) {
    std::optional<CaseStart> start = read_case_start(case_file, part_file);
    if (!start) return 2;
    hx::cli::ModelRun run;
    try {
        remove_abandoned_writes(std::filesystem::path(out_file).parent_path());
        run = hx::cli::run_model_case(start->case_json, start->design, start->settings, out_file);
    } catch (const hx::cli::CaseError& e) {
        std::cerr << "helivex-cli: " << case_file << ": " << e.what() << '\n';
        return 2;
    }
    for (const std::string& message : run.messages) std::cerr << message << '\n';
    if (format == "json") {
        std::cout << json_text(hx::cli::model_json(run));
    } else if (run.result.ok) {
        std::cout << run.result.message << '\n';
    }
    if (!run.result.ok) std::cerr << "helivex-cli: " << run.result.message << '\n';
    const int shown = written("model");
    return run.result.ok ? shown : 1;
}
#endif

int check_template(const std::string& file, const std::string& type) {
    const hx::storage::FileRead read =
        hx::storage::read_whole_file(file, hx::storage::template_file_limit);
    if (!read.ok()) {
        std::cerr << "helivex-cli: " << file << ": "
                  << hx::storage::read_failure_reason(read, hx::storage::template_file_limit)
                  << '\n';
        return 2;
    }
    const hx::dxf::DxfType t = type == "conical"     ? hx::dxf::DxfType::conical
                               : type == "extension" ? hx::dxf::DxfType::extension
                               : type == "torsion"   ? hx::dxf::DxfType::torsion
                                                     : hx::dxf::DxfType::compression;
    const std::vector<std::string> breaches = hx::dxf::check_template(read.bytes, t);
    for (const std::string& b : breaches) std::cout << file << ": " << b << '\n';
    return breaches.empty() ? 0 : 1;
}

int summary(const std::string& case_file, const std::string& part_file, const std::string& format,
            const std::optional<std::string>& library_dir) {
    std::optional<CaseStart> start = read_case_start(case_file, part_file);
    if (!start) return 2;
    hx::core::Design& design = start->design;
    hx::storage::Settings& settings = start->settings;
    nlohmann::json& case_json = start->case_json;
    const std::optional<hx::storage::MaterialLibrary> library =
        library_for_case(case_json, library_dir);
    hx::cli::SummaryResult result;
    try {
        result =
            hx::cli::run_summary_case(case_json, design, settings, library ? &*library : nullptr);
    } catch (const hx::cli::CaseError& e) {
        std::cerr << "helivex-cli: " << (case_file.empty() ? "case" : case_file) << ": " << e.what()
                  << '\n';
        return 2;
    }
    for (const std::string& message : result.messages) std::cerr << message << '\n';
    if (format == "json") {
        std::cout << hx::cli::summary_json(result).dump(2, ' ', false,
                                                        nlohmann::json::error_handler_t::replace)
                  << '\n';
    } else {
        std::cout << hx::cli::summary_text(result);
    }
    return written("summary");
}

// A picture of a case, written through the atomic writer as SVG or PNG by
// the file's extension.
int plot(const std::string& case_file, const std::string& kind_name, const std::string& out,
         const std::string& part_file, const std::string& format, int grade,
         const std::optional<std::string>& library_dir) {
    const std::optional<hx::report::DiagramKind> kind = hx::report::diagram_kind_named(kind_name);
    std::string extension = std::filesystem::path(out).extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (!kind || (extension != ".svg" && extension != ".png")) {
        std::cerr << "helivex-cli: plot takes force, fatigue or torque and an .svg or .png file\n";
        return 2;
    }
    std::optional<CaseStart> start = read_case_start(case_file, part_file);
    if (!start) return 2;
    const std::optional<hx::storage::MaterialLibrary> library =
        library_for_case(start->case_json, library_dir);
    std::optional<hx::report::Diagram> diagram;
    try {
        diagram = hx::cli::run_plot_case(start->case_json, start->design, start->settings,
                                         library ? &*library : nullptr, *kind,
                                         {static_cast<hx::engine::ToleranceGrade>(grade)});
    } catch (const hx::cli::CaseError& e) {
        std::cerr << "helivex-cli: " << case_file << ": " << e.what() << '\n';
        return 2;
    }
    if (!diagram) {
        std::cerr << "helivex-cli: " << case_file << ": no " << kind_name
                  << " picture for this design\n";
        return 2;
    }
    std::string bytes;
    if (extension == ".svg") {
        bytes = hx::report::diagram_svg(*diagram);
    } else {
#ifdef HELIVEX_HAS_PNG
        std::optional<std::string> png = hx::cli::diagram_png_bytes(*diagram);
        if (!png) {
            std::cerr << "helivex-cli: the PNG could not be drawn\n";
            return 2;
        }
        bytes = std::move(*png);
#else
        std::cerr << "helivex-cli: this build has no Qt; write an .svg instead\n";
        return 2;
#endif
    }
    const hx::storage::WriteResult result = hx::control::write_picture(out, bytes);
    if (!result.ok()) {
        std::cerr << "helivex-cli: " << out << " cannot be written: " << result.error.message()
                  << '\n';
        return 2;
    }
    if (format == "json") {
        nlohmann::ordered_json j;
        j["picture"] = kind_name;
        j["file"] = out;
        j["format"] = extension.substr(1);
        j["title"] = diagram->title;
        j["notes"] = diagram->notes;
        nlohmann::ordered_json points = nlohmann::ordered_json::array();
        for (const hx::report::Marker& m : diagram->markers)
            points.push_back({{"label", m.label}, {"x", m.at.x}, {"y", m.at.y}});
        j["points"] = points;
        std::cout << json_text(j);
    } else {
        std::cout << out << '\n';
    }
    return written("plot");
}

int explore(const std::string& case_file, const std::string& part_file,
            const hx::cli::ExploreRequest& request, const std::string& format,
            const std::optional<std::string>& library_dir) {
    std::optional<CaseStart> start = read_case_start(case_file, part_file);
    if (!start) return 2;
    const std::optional<hx::storage::MaterialLibrary> library =
        library_for_case(start->case_json, library_dir);
    hx::cli::ExploreTable table;
    try {
        table = hx::cli::run_explore_case(start->case_json, start->design, start->settings, request,
                                          library ? &*library : nullptr);
    } catch (const hx::cli::CaseError& e) {
        std::cerr << "helivex-cli: " << case_file << ": " << e.what() << '\n';
        return 2;
    }
    if (format == "json") {
        std::cout << json_text(hx::cli::explore_json(table));
    } else {
        std::cout << hx::cli::explore_csv(table);
    }
    return written("explore");
}

int tolerances(const std::string& case_file, const std::string& part_file, int grade,
               const std::string& hold, const std::string& format) {
    std::optional<CaseStart> start = read_case_start(case_file, part_file);
    if (!start) return 2;
    hx::cli::ToleranceTable table;
    try {
        table = hx::cli::run_tolerances_case(
            start->case_json, start->design, start->settings, *hx::engine::tolerance_grade(grade),
            hold == "load" ? hx::engine::HeldFigure::load : hx::engine::HeldFigure::free_length);
    } catch (const hx::cli::CaseError& e) {
        std::cerr << "helivex-cli: " << case_file << ": " << e.what() << '\n';
        return 2;
    }
    std::cout << (format == "json" ? json_text(hx::cli::tolerances_json(table))
                                   : hx::cli::tolerances_text(table));
    return written("tolerances");
}

int yield(const std::string& case_file, const std::string& part_file, int grade,
          std::size_t samples, uint64_t seed, const std::string& format) {
    std::optional<CaseStart> start = read_case_start(case_file, part_file);
    if (!start) return 2;
    hx::cli::YieldReport report;
    try {
        report = hx::cli::run_yield_case(start->case_json, start->design, start->settings,
                                         *hx::engine::tolerance_grade(grade), samples, seed);
    } catch (const hx::cli::CaseError& e) {
        std::cerr << "helivex-cli: " << case_file << ": " << e.what() << '\n';
        return 2;
    }
    std::cout << (format == "json" ? json_text(hx::cli::yield_json(report))
                                   : hx::cli::yield_text(report));
    return written("yield");
}

hx::model::BrowserCaller caller_of(const std::string& caller) {
    return caller == "flat" ? hx::model::BrowserCaller::flat : hx::model::BrowserCaller::wire;
}

int list_parts(const std::string& folder, const std::string& caller, const std::string& format) {
    const hx::storage::FolderListing listing = hx::storage::list_part_files(folder);
    if (!listing.ok()) {
        std::cerr << "helivex-cli: " << folder
                  << ": the folder cannot be read: " << listing.error.message() << '\n';
        return 1;
    }
    const nlohmann::ordered_json list = hx::cli::part_list_json(folder, listing, caller_of(caller));
    std::cout << (format == "json" ? json_text(list) : hx::cli::part_list_text(list));
    return written("list");
}

int preview_part(const std::string& file, const std::string& caller, const std::string& format) {
    const hx::control::FilePreview preview =
        hx::control::preview_part_file(file, caller_of(caller));
    if (preview.read.status == hx::storage::PartReadStatus::missing) {
        std::cerr << "helivex-cli: " << file << ": no such file\n";
        return 1;
    }
    std::cout << (format == "json" ? json_text(hx::cli::part_preview_json(file, preview))
                                   : hx::cli::part_preview_text(preview));
    return written("preview");
}

// The script writes the design on its screen as the last-part file of
// `workdir`; one that is there already, which may be the user's own design,
// is replaced only when that is asked for.
int browser(const std::string& script_file, const std::string& workdir,
            const std::string& part_file, bool replace_last_part, const std::string& format) {
    hx::core::Design design;
    hx::storage::Settings settings;
    if (!start_design(part_file, design, settings)) return 2;
    const std::optional<nlohmann::json> script = read_json_file(script_file);
    if (!script) return 2;
    std::error_code error;
    const std::filesystem::path last_part = hx::storage::last_part_path(workdir);
    const bool taken = std::filesystem::symlink_status(last_part, error).type() !=
                       std::filesystem::file_type::not_found;
    if (taken && !replace_last_part && part_file.empty()) {
        std::cerr << "helivex-cli: " << last_part.string()
                  << ": already there; the script would replace it (give --replace-last-part "
                     "or --part FILE to let it, or another --workdir)\n";
        return 2;
    }
    error.clear();
    std::filesystem::create_directories(workdir, error);
    if (error) {
        std::cerr << "helivex-cli: " << workdir << ": " << error.message() << '\n';
        return 2;
    }
    remove_abandoned_writes(workdir);
    try {
        const hx::cli::BrowserRun run =
            hx::cli::run_browser_script(*script, workdir, design, settings);
        std::cout << (format == "json" ? json_text(hx::cli::browser_script_json(run))
                                       : hx::cli::browser_script_text(run));
    } catch (const hx::cli::CaseError& e) {
        std::cerr << "helivex-cli: " << script_file << ": " << e.what() << '\n';
        return 2;
    }
    return written("browser steps");
}

int materials_list(const std::optional<std::string>& library_dir, const std::string& standard,
                   const std::string& format) {
    const hx::storage::MaterialLibrary library = hx::cli::cli_material_library(library_dir);
    report_library_problems(library);
    if (format == "json")
        std::cout << json_text(hx::cli::materials_list_json(library, standard));
    else
        std::cout << hx::cli::materials_list_text(library, standard);
    return written("material list");
}

int materials_show(const std::optional<std::string>& library_dir,
                   const hx::cli::ShowRequest& request, const std::string& format) {
    const hx::storage::MaterialLibrary library = hx::cli::cli_material_library(library_dir);
    report_library_problems(library);
    try {
        if (format == "json")
            std::cout << json_text(hx::cli::material_show_json(library, request));
        else
            std::cout << hx::cli::material_show_text(library, request);
    } catch (const std::runtime_error& e) {
        std::cerr << "helivex-cli: " << e.what() << '\n';
        return 2;
    }
    return written("material");
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Helivex spring design, without a window"};
    app.require_subcommand(1);

    auto* part = app.add_subcommand("part", "Part files (*.hvx)");
    part->require_subcommand(1);
    std::string dump_file, new_file;
    auto* dump = part->add_subcommand("dump", "Print every stored field of a part file as JSON");
    dump->add_option("FILE", dump_file, "Part file")->required();
    auto* create = part->add_subcommand("new", "Write the default part");
    create->add_option("FILE", new_file, "Part file to write")->required();
    std::string list_dir, preview_file, caller = "wire", part_format = "text";
    auto* list =
        part->add_subcommand("list", "The part files of a folder, as the browser lists them");
    list->add_option("DIR", list_dir, "Folder")->required();
    auto* preview = part->add_subcommand("preview", "A part file as the browser previews it");
    preview->add_option("FILE", preview_file, "Part file")->required();
    for (CLI::App* command : {list, preview}) {
        command->add_option("--caller", caller, "The calling screen: wire or flat")
            ->check(CLI::IsMember({"wire", "flat"}));
        command->add_option("--format", part_format, "text or json")
            ->check(CLI::IsMember({"text", "json"}));
    }

    std::string case_file, start_part, format = "text";
    auto* sum =
        app.add_subcommand("summary", "The summary of a design, as the Copy request makes it");
    sum->add_option("CASE", case_file, "The design as JSON");
    sum->add_option("--part", start_part, "Start from this part file instead of the default part");
    sum->add_option("--format", format, "text or json")->check(CLI::IsMember({"text", "json"}));
    std::optional<std::string> library_dir;
    sum->add_option("--library", library_dir,
                    "The shipped material library folder (default: share/helivex/materials beside "
                    "the program)");

    auto* materials = app.add_subcommand("materials", "The wire grades of the material library");
    materials->require_subcommand(1);
    materials->add_option("--library", library_dir,
                          "The shipped material library folder (default: "
                          "share/helivex/materials beside the program)");
    std::string materials_standard, materials_format = "text", show_units;
    hx::cli::ShowRequest show_request;
    auto* materials_list_cmd = materials->add_subcommand("list", "The grades, by standard");
    materials_list_cmd->add_option("--standard", materials_standard,
                                   "Only the grades of this standard (\"EN 10270-1\", \"ASTM\")");
    auto* materials_show_cmd = materials->add_subcommand("show", "One grade");
    materials_show_cmd->add_option("GRADE", show_request.grade, "\"EN 10270-1 SM\", or a name")
        ->required();
    materials_show_cmd->add_option("--d", show_request.d, "A wire diameter: the strength there");
    materials_show_cmd->add_option("--units", show_units, "metric (mm, N/mm2) or english (in, psi)")
        ->check(CLI::IsMember({"metric", "english"}));
    for (CLI::App* command : {materials_list_cmd, materials_show_cmd})
        command->add_option("--format", materials_format, "text or json")
            ->check(CLI::IsMember({"text", "json"}));

    std::string explore_case, explore_part, explore_format = "csv";
    hx::cli::ExploreRequest explore_request;
    auto* explore_cmd = app.add_subcommand(
        "explore", "The design explorer's grid of wire and outside diameters, one row per point");
    explore_cmd->add_option("CASE", explore_case, "The design as JSON")->required();
    auto* d_range = explore_cmd->add_option(
        "--d-range", explore_request.wire_range,
        "Wire diameters A:B (the stock sizes between) or A:B:STEPS, in the case's length unit");
    bool explore_stock = false;
    explore_cmd
        ->add_flag("--stock", explore_stock,
                   "The stock sizes of the material's series from half to twice the wire (the "
                   "default)")
        ->excludes(d_range);
    explore_cmd->add_option("--od-range", explore_request.od_range,
                            "Outside diameters A:B:STEPS, in the case's length unit");
    explore_cmd->add_option("--part", explore_part,
                            "Start from this part file instead of the default part");
    explore_cmd->add_option("--format", explore_format, "csv or json")
        ->check(CLI::IsMember({"csv", "json"}));
    explore_cmd->add_option("--library", library_dir,
                            "The shipped material library folder, for a case that names a grade "
                            "(default: share/helivex/materials beside the program)");

    std::string tol_case, tol_part, tol_format = "text", tol_hold = "length";
    int tol_grade = 2;
    auto* tol_cmd = app.add_subcommand(
        "tolerances", "The manufacturing deviations of a design in a quality grade");
    std::string yield_case, yield_part, yield_format = "text";
    int yield_grade = 2;
    std::size_t yield_samples = 10000;
    uint64_t yield_seed = 1;
    auto* yield_cmd = app.add_subcommand(
        "yield", "The share of a production lot inside the drawing's limits, by simulation");
    for (auto [command, case_name, part_name, grade, format_name] :
         {std::tuple{tol_cmd, &tol_case, &tol_part, &tol_grade, &tol_format},
          std::tuple{yield_cmd, &yield_case, &yield_part, &yield_grade, &yield_format}}) {
        command->add_option("CASE", *case_name, "The design as JSON")->required();
        command->add_option("--grade", *grade, "1 fine, 2 medium (the default), 3 coarse")
            ->check(CLI::Range(1, 3));
        command->add_option("--part", *part_name,
                            "Start from this part file instead of the default part");
        command->add_option("--format", *format_name, "text or json")
            ->check(CLI::IsMember({"text", "json"}));
    }
    tol_cmd
        ->add_option("--hold", tol_hold,
                     "What the maker holds: the free length (the default) or the load at its "
                     "length")
        ->check(CLI::IsMember({"length", "load"}));
    yield_cmd->add_option("--samples", yield_samples, "Springs drawn (default 10000)")
        ->check(CLI::Range(std::size_t{1}, std::size_t{100000000}));
    yield_cmd->add_option("--seed", yield_seed, "Seed of the draws (default 1)");

    std::string report_case, report_out, report_part, report_paper, report_format = "text";
    int report_grade = 2;
    std::size_t report_yield_samples = 0;
    auto* report_cmd =
        app.add_subcommand("report", "The calculation report of a design as a PDF file");
    report_cmd->add_option("CASE", report_case, "The design as JSON")->required();
    report_cmd->add_option("OUT", report_out, "The PDF file to write")->required();
    report_cmd->add_option("--paper", report_paper, "a4 or letter (default: from the locale)")
        ->check(CLI::IsMember({"a4", "letter"}));
    report_cmd->add_option("--grade", report_grade, "Tolerance grade: 1 fine, 2 medium, 3 coarse")
        ->check(CLI::Range(1, 3));
    report_cmd->add_option("--part", report_part,
                           "Start from this part file instead of the default part");
    report_cmd
        ->add_option("--yield-samples", report_yield_samples,
                     "Add the yield of a lot of N springs (seed 1), as the yield command gives it")
        ->check(CLI::Range(std::size_t{1}, std::size_t{100000000}));
    report_cmd->add_option("--format", report_format, "text or json")
        ->check(CLI::IsMember({"text", "json"}));

    std::string script_file, workdir, browser_part, browser_format = "text";
    auto* browse = app.add_subcommand("browser", "The part file browser played from a script");
    browse->add_option("SCRIPT", script_file, "The script as JSON")->required();
    browse->add_option("--format", browser_format, "text or json")
        ->check(CLI::IsMember({"text", "json"}));
    browse->add_option("--workdir", workdir, "Working directory of the last-part file")->required();
    browse->add_option("--part", browser_part,
                       "Start from this part file instead of the default part (the script may "
                       "then replace the folder's last-part file)");
    bool replace_last_part = false;
    browse->add_flag("--replace-last-part", replace_last_part,
                     "Let the script replace a last-part file the folder holds already");

    std::string sheet_case, sheet_part, sheet_format = "text";
    auto* sheet_cmd = app.add_subcommand(
        "sheet", "The drawing sheet of a design: Calc Summary, then View Drawing");
    sheet_cmd->add_option("CASE", sheet_case, "The design as JSON, with an optional \"sheet\" key")
        ->required();
    sheet_cmd->add_option("--part", sheet_part,
                          "Start from this part file instead of the default part");
    sheet_cmd->add_option("--format", sheet_format, "text or json")
        ->check(CLI::IsMember({"text", "json"}));

    std::string dxf_case, dxf_part, dxf_template, dxf_out;
    std::optional<std::string> dxf_workdir;
    auto* dxf_cmd = app.add_subcommand(
        "dxf", "The drawing sheet exported by its DXF template, as \"Export to DXF file\"");
    dxf_cmd->add_option("CASE", dxf_case, "The design as JSON")->required();
    dxf_cmd->add_option("--part", dxf_part,
                        "Start from this part file instead of the default part");
    dxf_cmd->add_option("--workdir", dxf_workdir,
                        "Working directory of the template and the output (else HELIVEX_WORKDIR, "
                        "else ~/.local/share/helivex)");
    auto* template_option =
        dxf_cmd->add_option("--template", dxf_template, "Fill this template instead");
    auto* out_option = dxf_cmd->add_option("--out", dxf_out, "Write the output here");
    template_option->needs(out_option);
    out_option->needs(template_option);
    template_option->excludes("--workdir");

#ifdef HELIVEX_HAS_MODEL3D
    std::string model_case, model_out, model_part, model_format = "text";
    auto* model_cmd = app.add_subcommand(
        "model", "The calculated design's 3D model as STEP or STL (by the extension), in mm");
    model_cmd->add_option("CASE", model_case, "The design as JSON")->required();
    model_cmd->add_option("OUT", model_out, "The file to write: .step, .stp or .stl")->required();
    model_cmd->add_option("--part", model_part,
                          "Start from this part file instead of the default part");
    model_cmd->add_option("--format", model_format, "text or json")
        ->check(CLI::IsMember({"text", "json"}));
#endif

    std::string plot_case, plot_kind, plot_out, plot_part, plot_format = "text";
    int plot_grade = 2;
    auto* plot_cmd = app.add_subcommand("plot", "A picture of the design's checks as SVG or PNG");
    plot_cmd->add_option("CASE", plot_case, "The design as JSON")->required();
    plot_cmd->add_option("PICTURE", plot_kind, "force, fatigue or torque")
        ->required()
        ->check(CLI::IsMember({"force", "fatigue", "torque"}));
    plot_cmd->add_option("OUT", plot_out, "The file to write: .svg or .png")->required();
    plot_cmd->add_option("--part", plot_part,
                         "Start from this part file instead of the default part");
    plot_cmd
        ->add_option("--grade", plot_grade,
                     "Tolerance grade of the force diagram's band: 1 fine, 2 medium (the "
                     "default), 3 coarse")
        ->check(CLI::Range(1, 3));
    plot_cmd->add_option("--format", plot_format, "text or json")
        ->check(CLI::IsMember({"text", "json"}));

    auto* templ = app.add_subcommand("template", "DXF templates");
    templ->require_subcommand(1);
    std::string check_file, check_type;
    auto* check = templ->add_subcommand(
        "check", "The rules a DXF template keeps: one line per breach, exit 1 when there is one");
    check->add_option("FILE", check_file, "Template")->required();
    check->add_option("--type", check_type, "compression, conical, extension or torsion")
        ->required()
        ->check(CLI::IsMember({"compression", "conical", "extension", "torsion"}));

    hx::cli::OptimiseCommands optimise_commands;
    hx::cli::add_optimise_commands(app, optimise_commands);

    CLI11_PARSE(app, argc, argv);
    // Every failure the commands foresee has its own message; anything else
    // still ends with one line and the exit code of a bad request.
    try {
        if (dump->parsed()) return dump_part(dump_file);
        if (create->parsed()) return new_part(new_file);
        if (sum->parsed()) return summary(case_file, start_part, format, library_dir);
        if (materials_list_cmd->parsed())
            return materials_list(library_dir, materials_standard, materials_format);
        if (materials_show_cmd->parsed()) {
            if (!show_units.empty()) show_request.metric = show_units == "metric";
            return materials_show(library_dir, show_request, materials_format);
        }
        if (list->parsed()) return list_parts(list_dir, caller, part_format);
        if (preview->parsed()) return preview_part(preview_file, caller, part_format);
        if (browse->parsed())
            return browser(script_file, workdir, browser_part, replace_last_part, browser_format);

        if (explore_cmd->parsed())
            return explore(explore_case, explore_part, explore_request, explore_format,
                           library_dir);
        if (tol_cmd->parsed())
            return tolerances(tol_case, tol_part, tol_grade, tol_hold, tol_format);
        if (yield_cmd->parsed())
            return yield(yield_case, yield_part, yield_grade, yield_samples, yield_seed,
                         yield_format);
        if (report_cmd->parsed())
            return write_report(report_case, report_out, report_part, report_paper, report_grade,
                                library_dir, report_yield_samples, report_format);
        if (sheet_cmd->parsed()) return sheet(sheet_case, sheet_part, sheet_format);
        if (dxf_cmd->parsed())
            return export_dxf(dxf_case, dxf_part, dxf_workdir, dxf_template, dxf_out);
        if (check->parsed()) return check_template(check_file, check_type);
        if (plot_cmd->parsed())
            return plot(plot_case, plot_kind, plot_out, plot_part, plot_format, plot_grade,
                        library_dir);
        if (const std::optional<int> code = hx::cli::run_optimise_commands(optimise_commands))
            return *code;
#ifdef HELIVEX_HAS_MODEL3D
        if (model_cmd->parsed())
            return export_model(model_case, model_out, model_part, model_format);
#endif
    } catch (const std::exception& e) {
        std::cerr << "helivex-cli: " << e.what() << '\n';
        return 2;
    }
    return 0;
}
