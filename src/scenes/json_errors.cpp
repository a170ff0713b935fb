/*
 * Cuts an exception's text through the first "] ", or returns it whole without one.
 */
#include "scenes/json_errors.h"

namespace hop {

std::string parseErrorText(const nlohmann::json::parse_error& error) {
    std::string what = error.what();
    auto cut = what.find("] ");
    if (cut != std::string::npos) what.erase(0, cut + 2);
    return what;
}

}  // namespace hop
