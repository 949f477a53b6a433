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

// The parse of a JSON content file named with its extension (found as Resources::FileOnDisk finds
// it), kept for the process the way the resources keep a data asset's, so the engine's readers
// of their own JSON files (the audio banks) do not parse them again for every application. Null
// when the file is not there or cannot be read (reason, when given, says why) or is not JSON (the
// syntax error is in problems, under the name shown).
std::shared_ptr<const nlohmann::json> LoadContentJson(std::string_view pathWithExtension, const std::string& shown,
                                                      JsonProblems& problems, std::string* reason = nullptr);

}  // namespace engine
