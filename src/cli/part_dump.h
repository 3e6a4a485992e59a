#pragma once

#include <nlohmann/json.hpp>

#include "storage/part_record.h"

namespace hx::cli {

// Every stored field of a record under its design-record name, in record
// order: numbers as stored (reals at single precision), texts without their
// right-hand padding, reserved bytes as hex. Unused areas are left out.
nlohmann::ordered_json dump_part_record(const storage::PartRecord& record);

}  // namespace hx::cli
