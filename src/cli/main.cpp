// helivex-cli: the Helivex engine without a window.
//
//   helivex-cli part dump FILE.hvx         every stored field of a part file, as JSON
//   helivex-cli part new FILE.hvx          write the default part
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

#include "cli/part_dump.h"
#include "cli/summary_case.h"
#include "control/last_part.h"
#include "core/design.h"
#include "storage/atomic_file.h"
#include "storage/part_file.h"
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

int summary(const std::string& case_file, const std::string& part_file, const std::string& format) {
    hx::core::Design design;
    hx::storage::Settings settings;
    hx::storage::set_default_part(design, settings);
    if (!part_file.empty()) {
        const auto record = read_record(part_file);
        if (!record) return 2;
        if (!hx::storage::decode_part(*record, design, settings)) {
            std::cerr << "helivex-cli: " << part_file << ": damaged part file\n";
            return 2;
        }
    }
    nlohmann::json case_json = nlohmann::json::object();
    if (!case_file.empty()) {
        std::string error;
        const std::optional<std::string> text = read_case_file(case_file, error);
        if (!text) {
            std::cerr << "helivex-cli: " << case_file << ": " << error << '\n';
            return 2;
        }
        try {
            case_json = nlohmann::json::parse(*text);
        } catch (const nlohmann::json::exception& e) {
            std::cerr << "helivex-cli: " << case_file << ": not JSON: " << e.what() << '\n';
            return 2;
        }
    }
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

    CLI11_PARSE(app, argc, argv);
    // Every failure the commands foresee has its own message; anything else
    // still ends with one line and the exit code of a bad request.
    try {
        if (dump->parsed()) return dump_part(dump_file);
        if (create->parsed()) return new_part(new_file);
        if (sum->parsed()) return summary(case_file, start_part, format);
    } catch (const std::exception& e) {
        std::cerr << "helivex-cli: " << e.what() << '\n';
        return 2;
    }
    return 0;
}
