// helivex-cli: the Helivex engine without a window.
//
//   helivex-cli part dump FILE.hvx         every stored field of a part file, as JSON
//   helivex-cli part new FILE.hvx          write the default part
//   helivex-cli summary [CASE.json] [--part FILE.hvx] [--format text|json]
//                                          the summary of a design typed as on the screen
//   helivex-cli sheet CASE.json [--part FILE.hvx] [--format text|json]
//                                          its drawing sheet, as View Drawing opens it
//   helivex-cli dxf CASE.json [--part FILE.hvx] [--workdir DIR] [--template FILE --out FILE]
//                                          the sheet exported to DXF
//   helivex-cli template check FILE --type compression|conical|extension|torsion
//                                          the rules of a DXF template, one line per breach

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <system_error>

#include "cli/part_dump.h"
#include "cli/sheet_case.h"
#include "cli/summary_case.h"
#include "control/last_part.h"
#include "control/sheets.h"
#include "core/design.h"
#include "export/dxf_template.h"
#include "storage/atomic_file.h"
#include "storage/part_file.h"
#include "storage/part_record.h"
#include "storage/workdir.h"

namespace {

using hx::storage::PartRecord;

std::string reason_of(int error_number) {
    return error_number == 0 ? std::string("read error")
                             : std::generic_category().message(error_number);
}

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

// The whole case file; nothing, with the reason in `error`, when it is a
// folder or cannot be read. Pipes and other special files are read as text.
std::optional<std::string> read_case_file(const std::string& file, std::string& error) {
    std::error_code status_error;
    if (std::filesystem::is_directory(file, status_error)) {
        error = "is a folder, not a case file";
        return std::nullopt;
    }
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be read: " + reason_of(errno);
        return std::nullopt;
    }
    // A read error inside the stream buffer is thrown past the stream.
    std::string text;
    try {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
        error = "cannot be read: " + reason_of(errno);
        return std::nullopt;
    }
    if (in.bad()) {
        error = "cannot be read: " + reason_of(errno);
        return std::nullopt;
    }
    return text;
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
    const hx::storage::WriteResult written = hx::storage::write_part_record(design, settings, file);
    if (!written.ok()) {
        std::cerr << "helivex-cli: " << hx::control::save_failure_message(written) << '\n';
        return 1;
    }
    return 0;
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
    hx::storage::set_default_part(start.design, start.settings);
    if (!part_file.empty()) {
        const auto record = read_record(part_file);
        if (!record) return std::nullopt;
        if (!hx::storage::decode_part(*record, start.design, start.settings)) {
            std::cerr << "helivex-cli: " << part_file << ": damaged part file\n";
            return std::nullopt;
        }
    }
    if (!case_file.empty()) {
        std::string error;
        const std::optional<std::string> text = read_case_file(case_file, error);
        if (!text) {
            std::cerr << "helivex-cli: " << case_file << ": " << error << '\n';
            return std::nullopt;
        }
        try {
            start.case_json = nlohmann::json::parse(*text);
        } catch (const nlohmann::json::exception& e) {
            std::cerr << "helivex-cli: " << case_file << ": not JSON: " << e.what() << '\n';
            return std::nullopt;
        }
    }
    return start;
}

int finish_output(const char* what) {
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "helivex-cli: the " << what << " cannot be written to standard output\n";
        return 2;
    }
    return 0;
}

std::string dumped(const nlohmann::ordered_json& j) {
    return j.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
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
        std::cout << dumped(hx::cli::sheet_json(*run)) << '\n';
    } else {
        for (const std::string& message : run->platform->messages) std::cerr << message << '\n';
        std::cout << hx::cli::sheet_text(*run);
    }
    return finish_output("sheet");
}

int export_dxf(const std::string& case_file, const std::string& part_file,
               const std::optional<std::string>& workdir, const std::string& template_file,
               const std::string& out_file) {
    const auto run = sheet_of_case(case_file, part_file);
    if (!run) return 2;
    hx::control::Session& s = *run->session;
    if (!hx::model::is_wire_sheet(s.sheet->kind)) {
        std::cerr << "helivex-cli: " << case_file << ": the flat sheets have no DXF export\n";
        return 2;
    }
    const std::vector<hx::dxf::TagValue> values = hx::control::dxf_values(s);
    hx::dxf::ExportResult result;
    if (!template_file.empty()) {
        result = hx::dxf::export_file(template_file, out_file, values);
    } else {
        const char* environment = std::getenv("HELIVEX_WORKDIR");
        const char* home = std::getenv("HOME");
        const std::filesystem::path dir = hx::storage::resolve_workdir(
            workdir, environment ? std::optional<std::string>(environment) : std::nullopt,
            home ? home : ".");
        result = hx::dxf::export_in_folder(dir, hx::control::dxf_type(s.sheet->kind),
                                           s.design.units == hx::core::units_metric, values);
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
    std::cout << dumped(out) << '\n';
    return finish_output("export");
}

int check_template(const std::string& file, const std::string& type) {
    const hx::storage::FileRead read = hx::storage::read_whole_file(file);
    if (!read.ok()) {
        std::cerr << "helivex-cli: " << file << ": cannot be read\n";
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

int summary(const std::string& case_file, const std::string& part_file, const std::string& format) {
    std::optional<CaseStart> start = read_case_start(case_file, part_file);
    if (!start) return 2;
    hx::core::Design& design = start->design;
    hx::storage::Settings& settings = start->settings;
    nlohmann::json& case_json = start->case_json;
    hx::cli::SummaryResult result;
    try {
        result = hx::cli::run_summary_case(case_json, design, settings);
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
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "helivex-cli: the summary cannot be written to standard output\n";
        return 2;
    }
    return 0;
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

    std::string case_file, start_part, format = "text";
    auto* sum =
        app.add_subcommand("summary", "The summary of a design, as the Copy request makes it");
    sum->add_option("CASE", case_file, "The design as JSON");
    sum->add_option("--part", start_part, "Start from this part file instead of the default part");
    sum->add_option("--format", format, "text or json")->check(CLI::IsMember({"text", "json"}));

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

    auto* templ = app.add_subcommand("template", "DXF templates");
    templ->require_subcommand(1);
    std::string check_file, check_type;
    auto* check = templ->add_subcommand(
        "check", "The rules a DXF template keeps: one line per breach, exit 1 when there is one");
    check->add_option("FILE", check_file, "Template")->required();
    check->add_option("--type", check_type, "compression, conical, extension or torsion")
        ->required()
        ->check(CLI::IsMember({"compression", "conical", "extension", "torsion"}));

    CLI11_PARSE(app, argc, argv);
    // Every failure the commands foresee has its own message; anything else
    // still ends with one line and the exit code of a bad request.
    try {
        if (dump->parsed()) return dump_part(dump_file);
        if (create->parsed()) return new_part(new_file);
        if (sum->parsed()) return summary(case_file, start_part, format);
        if (sheet_cmd->parsed()) return sheet(sheet_case, sheet_part, sheet_format);
        if (dxf_cmd->parsed())
            return export_dxf(dxf_case, dxf_part, dxf_workdir, dxf_template, dxf_out);
        if (check->parsed()) return check_template(check_file, check_type);
    } catch (const std::exception& e) {
        std::cerr << "helivex-cli: " << e.what() << '\n';
        return 2;
    }
    return 0;
}
