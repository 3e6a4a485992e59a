#include "cli/output.h"

#include <iostream>

namespace hx::cli {

std::string json_text(const nlohmann::ordered_json& value) {
    return value.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + '\n';
}

int written(std::string_view what) {
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "helivex-cli: the " << what << " cannot be written to standard output\n";
        return 2;
    }
    return 0;
}

}  // namespace hx::cli
