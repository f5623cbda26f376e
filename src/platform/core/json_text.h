#pragma once
// Reading JSON that comes from outside the program (scene files, settings, remote documents,
// kept state, values typed into scripts). Every way such text can fail (bad syntax, a number
// beyond a double's range, nesting deeper than the limit) comes back as a refusal with the
// byte where reading stopped; nothing throws. The limit keeps everything that walks a value
// afterwards (printing it in a message, copying, comparing) far from the stack's end.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sb {

// Deeper than any file the game writes or reads needs (scene files nest about six levels).
inline constexpr std::size_t kJsonNestingLimit = 128;

struct JsonRefusal {
    std::string message;   // "syntax error while parsing value - ...", "number overflow parsing '1e400'", ...
    std::size_t byte = 0;  // bytes read when reading stopped
};

namespace detail {

std::string nestingMessage(std::size_t limit);

// The library's document builder, with a count of open objects and lists that refuses to go
// past the limit, and the first failure kept instead of thrown.
class LimitedJsonBuilder {
public:
    using json = nlohmann::json;
    LimitedJsonBuilder(json& root, std::size_t limit) : dom_(root, false), limit_(limit) {}

    bool null() { return dom_.null(); }
    bool boolean(bool v) { return dom_.boolean(v); }
    bool number_integer(json::number_integer_t v) { return dom_.number_integer(v); }
    bool number_unsigned(json::number_unsigned_t v) { return dom_.number_unsigned(v); }
    bool number_float(json::number_float_t v, const json::string_t& s) { return dom_.number_float(v, s); }
    bool string(json::string_t& v) { return dom_.string(v); }
    bool binary(json::binary_t& v) { return dom_.binary(v); }
    bool start_object(std::size_t n) { return enter() && dom_.start_object(n); }
    bool key(json::string_t& k) { return dom_.key(k); }
    bool end_object() {
        --depth_;
        return dom_.end_object();
    }
    bool start_array(std::size_t n) { return enter() && dom_.start_array(n); }
    bool end_array() {
        --depth_;
        return dom_.end_array();
    }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& ex) {
        refuse(ex.what(), position);
        return false;
    }

    bool refused() const { return refused_; }
    const JsonRefusal& refusal() const { return refusal_; }

private:
    bool enter() {
        if (++depth_ <= limit_) return true;
        refuse(nestingMessage(limit_), 0);  // the library gives no position here; tooDeepAt() does
        return false;
    }
    void refuse(std::string what, std::size_t byte) {
        if (refused_) return;
        refused_ = true;
        refusal_ = {std::move(what), byte};
    }

    nlohmann::detail::json_sax_dom_parser<json> dom_;
    std::size_t limit_;
    std::size_t depth_ = 0;
    bool refused_ = false;
    JsonRefusal refusal_;
};

// "[json.exception.parse_error.101] parse error at line 2, column 5: syntax error ..." ->
// "syntax error ...", "[json.exception.out_of_range.406] number overflow ..." -> "number overflow ...":
// the position is given separately.
std::string jsonMessageText(const std::string& what);

}  // namespace detail

// Where the first object or list deeper than the limit opens (the byte after its bracket), if
// any: a linear scan that minds strings, for a refusal that can say where.
std::optional<std::size_t> tooDeepAt(std::string_view text, std::size_t nestingLimit = kJsonNestingLimit);

// Parses [first, last) into `out`. On failure `out` is left null and `why` says what and where
// (a text that nests too deep is refused with byte 0: check tooDeepAt() first to say where).
template <class Iterator>
bool parseJson(Iterator first, Iterator last, nlohmann::json& out, JsonRefusal& why, std::size_t nestingLimit = kJsonNestingLimit) {
    nlohmann::json root;
    detail::LimitedJsonBuilder builder(root, nestingLimit);
    bool ok = false;
    try {
        ok = nlohmann::json::sax_parse(first, last, &builder) && !builder.refused();
    } catch (const nlohmann::json::exception& e) {
        // The library reports through the builder; this is for anything it throws besides.
        if (!builder.refused()) builder.parse_error(0, {}, e);
    }
    if (!ok) {
        out = nullptr;
        why = builder.refused() ? builder.refusal() : JsonRefusal{"not readable", 0};
        why.message = detail::jsonMessageText(why.message);
        return false;
    }
    out = std::move(root);
    return true;
}

// The same for a whole text; a refusal at the nesting limit points at the bracket that goes
// too deep.
bool parseJson(std::string_view text, nlohmann::json& out, JsonRefusal& why, std::size_t nestingLimit = kJsonNestingLimit);

// Line and column (from 1) of the byte before `byte`, the last one read.
std::pair<int, int> lineAndColumn(std::string_view text, std::size_t byte);

// "line 3, column 7: syntax error ..." for messages that have the text at hand.
std::string refusalText(std::string_view text, const JsonRefusal& why);

}  // namespace sb
