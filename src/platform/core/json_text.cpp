/*
 * Turns untrusted JSON text into a value or a refusal that can be shown with a line and column.
 * The whole-text parse scans bracket depth first, then hands the text to the iterator template,
 * which cleans library messages through jsonMessageText. Byte positions count from 1, with 0 for
 * unknown, and refusalText needs the same text that was parsed.
 */
#include "platform/core/json_text.h"

#include <fmt/format.h>

namespace sb {

namespace detail {

std::string nestingMessage(std::size_t limit) { return fmt::format("nested deeper than {} levels", limit); }

std::string jsonMessageText(const std::string& what) {
    // Only a colon after the column ends the position; without one, the cut falls after the
    // bracketed exception id.
    std::size_t column = what.find("column ");
    std::size_t colon = column == std::string::npos ? std::string::npos : what.find(": ", column);
    if (colon != std::string::npos) return what.substr(colon + 2);
    std::size_t bracket = what.find("] ");
    return bracket == std::string::npos ? what : what.substr(bracket + 2);
}

}  // namespace detail

std::optional<std::size_t> tooDeepAt(std::string_view text, std::size_t nestingLimit) {
    std::size_t depth = 0;
    bool inString = false, escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        // Brackets inside strings do not count, and an escaped quote does not close one.
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"')
            inString = true;
        else if (c == '[' || c == '{') {
            // With limit 2, "[[[" returns 3, which lineAndColumn turns into column 3.
            if (++depth > nestingLimit) return i + 1;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer at depth 0 is skipped, since the unsigned count would wrap.
            --depth;
        }
    }
    return std::nullopt;
}

bool parseJson(std::string_view text, nlohmann::json& out, JsonRefusal& why, std::size_t nestingLimit) {
    if (auto at = tooDeepAt(text, nestingLimit)) {
        out = nullptr;
        why = {detail::nestingMessage(nestingLimit), *at};
        return false;
    }
    return parseJson(text.begin(), text.end(), out, why, nestingLimit);
}

std::pair<int, int> lineAndColumn(std::string_view text, std::size_t byte) {
    std::size_t stop = std::min<std::size_t>(byte == 0 ? 0 : byte - 1, text.size());
    int line = 1, column = 1;
    for (std::size_t i = 0; i < stop; ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return {line, column};
}

std::string refusalText(std::string_view text, const JsonRefusal& why) {
    auto [line, column] = lineAndColumn(text, why.byte);
    return fmt::format("line {}, column {}: {}", line, column, why.message);
}

}  // namespace sb
