#pragma once

#include <cstdint>

namespace engine::version {

// The engine release the layer stands in for; extensions check it before they load.
constexpr uint32_t MAJOR = 4;
constexpr uint32_t MINOR = 2;
constexpr uint32_t PATCH = 1;
constexpr const char *STATUS = "stable";
constexpr const char *BUILD = "official";
constexpr const char *STRING = "4.2.1.stable";
constexpr uint32_t HEX = (MAJOR << 16) | (MINOR << 8) | PATCH;

} // namespace engine::version
