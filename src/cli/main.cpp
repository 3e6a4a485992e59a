// helivex-cli: the Helivex engine without a window.
//
//   helivex-cli part dump FILE.hvx         every stored field of a part file, as JSON
//   helivex-cli part new FILE.hvx          write the default part
//   helivex-cli part list DIR [--caller wire|flat] [--format text|json]
//                                          the part files of a folder as the browser lists them
//   helivex-cli part preview FILE.hvx [--caller wire|flat] [--format text|json]
//                                          a part file as the browser previews it
//   helivex-cli browser SCRIPT.json --workdir DIR [--part FILE.hvx]
//                                          the part file browser played from a script
//   helivex-cli summary [CASE.json] [--part FILE.hvx] [--format text|json]
//                                          the summary of a design typed as on the screen

#include <CLI/CLI.hpp>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "cli/browser_script.h"
#include "cli/part_dump.h"
#include "cli/summary_case.h"
#include "control/last_part.h"
#include "core/design.h"
#include "storage/atomic_file.h"
#include "storage/part_file.h"
#include "storage/part_folder.h"
#include "storage/part_record.h"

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
    const std::optional<std::string> text = read_case_file(file, error);
    if (!text) {
        std::cerr << "helivex-cli: " << file << ": " << error << '\n';
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(*text);
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "helivex-cli: " << file << ": not JSON: " << e.what() << '\n';
        return std::nullopt;
    }
}

int written(std::string_view what) {
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "helivex-cli: the " << what << " cannot be written to standard output\n";
        return 2;
    }
    return 0;
}

int summary(const std::string& case_file, const std::string& part_file, const std::string& format) {
    hx::core::Design design;
    hx::storage::Settings settings;
    if (!start_design(part_file, design, settings)) return 2;
    const std::optional<nlohmann::json> case_json = read_json_file(case_file);
    if (!case_json) return 2;
    hx::cli::SummaryResult result;
    try {
        result = hx::cli::run_summary_case(*case_json, design, settings);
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

hx::model::BrowserCaller caller_of(const std::string& caller) {
    return caller == "flat" ? hx::model::BrowserCaller::flat : hx::model::BrowserCaller::wire;
}

std::string json_text(const nlohmann::ordered_json& value) {
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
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

int browser(const std::string& script_file, const std::string& workdir,
            const std::string& part_file) {
    hx::core::Design design;
    hx::storage::Settings settings;
    if (!start_design(part_file, design, settings)) return 2;
    const std::optional<nlohmann::json> script = read_json_file(script_file);
    if (!script) return 2;
    std::error_code error;
    std::filesystem::create_directories(workdir, error);
    if (error) {
        std::cerr << "helivex-cli: " << workdir << ": " << error.message() << '\n';
        return 2;
    }
    try {
        std::cout << hx::cli::run_browser_script(*script, workdir, design, settings);
    } catch (const hx::cli::CaseError& e) {
        std::cerr << "helivex-cli: " << script_file << ": " << e.what() << '\n';
        return 2;
    }
    return written("browser steps");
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

    std::string script_file, workdir, browser_part;
    auto* browse = app.add_subcommand("browser", "The part file browser played from a script");
    browse->add_option("SCRIPT", script_file, "The script as JSON")->required();
    browse->add_option("--workdir", workdir, "Working directory of the last-part file")->required();
    browse->add_option("--part", browser_part,
                       "Start from this part file instead of the default part");

    CLI11_PARSE(app, argc, argv);
    // Every failure the commands foresee has its own message; anything else
    // still ends with one line and the exit code of a bad request.
    try {
        if (dump->parsed()) return dump_part(dump_file);
        if (create->parsed()) return new_part(new_file);
        if (sum->parsed()) return summary(case_file, start_part, format);
        if (list->parsed()) return list_parts(list_dir, caller, part_format);
        if (preview->parsed()) return preview_part(preview_file, caller, part_format);
        if (browse->parsed()) return browser(script_file, workdir, browser_part);
    } catch (const std::exception& e) {
        std::cerr << "helivex-cli: " << e.what() << '\n';
        return 2;
    }
    return 0;
}
