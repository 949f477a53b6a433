#pragma once
// JSON text parsed into a value of its own, for a reader that keeps the parse and reads it again
// (the resources keep the parses of the content files they read). A syntax error is one problem
// in problems, with its byte offset, and the answer is then null.

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class JsonProblems;

std::shared_ptr<const nlohmann::json> ParseJsonValue(std::string_view text, const std::string& file,
                                                     JsonProblems& problems);

}  // namespace engine
