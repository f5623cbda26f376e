/*
 * Joins whichever parts of a problem are set into one line, which the exception reuses as its
 * message.
 */
#include "platform/core/scene_problem.h"

#include <fmt/format.h>

namespace sb {

std::string SceneProblem::text() const {
    std::string out = file;
    if (line > 0) out += fmt::format(":{}:{}", line, column);
    out += ": ";
    std::string where;
    // The id wins over the index; 0 is a real place, so only a negative index is left out.
    if (!object.empty())
        where = "object \"" + object + "\"";
    else if (objectIndex >= 0)
        where = fmt::format("objects[{}]", objectIndex);
    if (!field.empty()) where += (where.empty() ? "" : ", ") + std::string("field \"") + field + "\"";
    if (!where.empty()) out += where + ": ";
    return out + message;
}

namespace {
std::string firstText(const std::vector<SceneProblem>& problems) {
    return problems.empty() ? std::string("scene file refused") : problems.front().text();
}
}  // namespace

// The base is initialised before problems_, so firstText reads the list before it is moved from.
SceneFileError::SceneFileError(std::vector<SceneProblem> problems)
    : std::runtime_error(firstText(problems)), problems_(std::move(problems)) {}

}  // namespace sb
