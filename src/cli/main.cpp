// helivex-cli: the Helivex engine without a window.
//
//   helivex-cli part dump FILE.hvx   every stored field of a part file, as JSON
//   helivex-cli part new FILE.hvx    write the default part

#include <CLI/CLI.hpp>
#include <iostream>

#include "cli/part_dump.h"
#include "core/design.h"
#include "storage/atomic_file.h"
#include "storage/part_file.h"
#include "storage/part_record.h"

namespace {

int dump_part(const std::string& file) {
    const auto bytes = hx::storage::read_file_start(file, hx::storage::part_record_size);
    if (!bytes) {
        std::cerr << "helivex-cli: " << file
                  << ": not a part file (missing, unreadable or shorter than "
                  << hx::storage::part_record_size << " bytes)\n";
        return 1;
    }
    hx::storage::PartRecord record;
    std::copy(bytes->begin(), bytes->end(), record.bytes.begin());
    std::cout << hx::cli::dump_part_record(record).dump(2) << '\n';
    return 0;
}

int new_part(const std::string& file) {
    hx::core::Design design;
    hx::storage::Settings settings;
    hx::storage::set_default_part(design, settings);
    if (!hx::storage::write_file_atomically(file,
                                            hx::storage::encode_part(design, settings).bytes)) {
        std::cerr << "helivex-cli: " << file << ": cannot be written\n";
        return 1;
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

    CLI11_PARSE(app, argc, argv);
    if (dump->parsed()) return dump_part(dump_file);
    if (create->parsed()) return new_part(new_file);
    return 0;
}
