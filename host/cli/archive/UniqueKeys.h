// The check, while a document is parsed, that no object of it names one key
// twice: JSON leaves a repeated key to the reader, and taking the last value
// would silently drop the first.
#pragma once

#include <nlohmann/json.hpp>

namespace archive {

// A parser callback that throws FormatError at the JSON pointer of the
// first key an object repeats.
nlohmann::json::parser_callback_t RefuseRepeatedKeys();

}  // namespace archive
