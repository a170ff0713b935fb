#pragma once

#include <nlohmann/json.hpp>

#include <string>

namespace hop {

/// nlohmann's parse error without its "[json.exception.parse_error.101] " prefix, so the
/// message a map or prefab author reads starts with where the text went wrong.
std::string parseErrorText(const nlohmann::json::parse_error& error);

}  // namespace hop
