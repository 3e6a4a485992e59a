#pragma once
// The material library the program ships, read once for all the tests of a
// binary.

#include <optional>

#include "storage/material_library.h"

namespace hx::test {

inline const storage::MaterialLibrary& shipped_library() {
    static const storage::MaterialLibrary lib =
        storage::load_material_library(HELIVEX_MATERIALS_DIR, std::nullopt);
    return lib;
}

}  // namespace hx::test
