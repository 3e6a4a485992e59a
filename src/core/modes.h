#pragma once
// The modes of a design, by name. The numbers are the design's own: the part
// record stores them, and only its codec turns them into stored integers and
// back. A record may hold any number; an unnamed one is kept as it was read.

#include <cstdint>
#include <type_traits>

namespace hx::core {

enum class SpringType : int16_t {
    compression = 1,  // conical springs too
    extension = 2,
    torsion = 3,
    design_options_pass = 4,  // while a Design Options summary is written
    beam = 6,                 // flat springs, after their calculation
    cantilever = 7,
    conversion_tool = 9,
};

enum class EndType : int16_t {
    plain_open = 1,
    closed_squared = 2,
    closed_ground = 3,
    special = 4,  // a typed number of closed end coils
};

// The spring type a Design Options request solves.
enum class DesignOptionsType : int16_t { none = 0, compression = 1, torsion = 2, extension = 3 };

// The value a Design Options request solves for.
enum class SoughtValue : int16_t {
    none = 0,
    wire_dia = 1,
    mean_dia = 2,
    active_coils = 3,
    rate = 4,
    solid_height_or_max_load = 5,
};

// The screen a part was last used on.
enum class ScreenCode : int16_t {
    none = 0,  // after Clear
    conical = 80,
    compression = 81,
    extension = 82,
    torsion = 83,
    cantilever = 85,
    beam = 86,
};

template <typename E>
constexpr auto to_underlying(E e) {
    return static_cast<std::underlying_type_t<E>>(e);
}

}  // namespace hx::core
