#pragma once
// What is wrong with a scene file, said so that its author finds the spot: the file, the
// object's id, the field, and what was expected.

#include <stdexcept>
#include <string>
#include <vector>

namespace sb {

struct SceneProblem {
    std::string file;
    std::string object;    // the object's id
    int objectIndex = -1;  // its place in "objects", to name an object that has no id
    std::string field;     // "Probe.partner", "parent", "components[1].type"; empty for the whole file
    std::string message;
    int line = 0;  // only for JSON syntax errors
    int column = 0;

    // file: object "cam", field "Probe.partner": unresolved reference @rig
    std::string text() const;
};

// A scene refused whole. what() is the first problem's text; every problem is kept.
class SceneFileError : public std::runtime_error {
public:
    explicit SceneFileError(std::vector<SceneProblem> problems);
    const std::vector<SceneProblem>& problems() const { return problems_; }

private:
    std::vector<SceneProblem> problems_;
};

}  // namespace sb
