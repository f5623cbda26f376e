#pragma once
// Values written in scripts: operation arguments, field values, comparisons.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "qa/script/script.h"

namespace app::script {

constexpr double kNumberTolerance = 0.0001;

// The argument a token gives an operation, or nullopt when it does not fit.
std::optional<sb::OpArgument> argumentFor(const sb::OperationInfo& op, const Token* token);
// A token as a scene-file value: numbers, true/false, texts; "@selector" names an object.
nlohmann::json toJson(const Token& token);
// Whether a field's text matches a token: numbers (and lists of them) within the tolerance.
bool sameValue(const std::string& actual, const Token& expected);

// Each returns an error message, or empty when done.
std::string setStatic(sb::World& world, const std::string& typeDotField, const Token& value);
std::string setField(sb::World& world, const std::string& selectorDotField, const Token& value);

// The text of a static field (the world's game keeps it) or a behaviour's field; nullopt with a message when missing.
std::optional<std::string> staticText(sb::World& world, const std::string& typeDotField, std::string& error);
std::optional<std::string> fieldText(sb::World& world, const std::string& selectorDotField, std::string& error);

}  // namespace app::script
