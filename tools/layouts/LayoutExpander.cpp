/*
 * Expands a layout source line by line, dropping the lines that directives switch off and
 * replacing "${...}" on the others. LoadValues must fill the value map first. Expand then tracks
 * open blocks on a stack and passes kept lines to ExpandLine and on to Substitute, which falls
 * back to Evaluate and its parser for anything but a plain name. Names read on the way collect in
 * a set that lasts across Expand calls, and UnusedValues compares the map with it. Expression
 * errors travel up as plain text, and Expand puts the line number in front.
 */
#include "tools/layouts/LayoutExpander.h"

#include <cctype>
#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

std::string Trim(const std::string& text) {
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

bool IsName(const std::string& text) {
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) return false;
    for (char c : text)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '_')) return false;
    return true;
}

// strtol stops at the first character it cannot use, so "12" passes with end on the terminator,
// while "12px" leaves end on 'p' and fails. A leading minus is accepted, so a value may be
// negative.
bool ParseWhole(const std::string& text, long& value) {
    if (text.empty()) return false;
    char* end = nullptr;
    value = std::strtol(text.c_str(), &end, 10);
    return *end == '\0';
}

// Recursive descent over one expression; names are looked up through the expander's callback.
class CExpressionParser {
public:
    using Lookup = bool (*)(void* context, const std::string& name, long& value, std::string& error);

    CExpressionParser(const std::string& source, Lookup find, void* owner)
        : text(source), lookup(find), context(owner) {}

    bool Parse(long& value, std::string& error) {
        if (!Sum(value, error)) return false;
        SkipSpaces();
        // Sum stops at the first character that cannot continue the expression, so leftover text
        // is refused here: "2 3" reads 2, then fails on "3".
        if (at < text.size()) return Fail("unexpected \"" + text.substr(at) + "\"", error);
        return true;
    }

private:
    bool Fail(const std::string& what, std::string& error) {
        error = what + " in \"" + text + "\"";
        return false;
    }
    void SkipSpaces() {
        while (at < text.size() && text[at] == ' ')
            ++at;
    }
    // Operands of + and - are whole products, so "2 + 3 * 4" gives 14. The loop folds from the
    // left: "10 - 4 - 3" goes 10, 6, 3.
    bool Sum(long& value, std::string& error) {
        if (!Product(value, error)) return false;
        for (SkipSpaces(); at < text.size() && (text[at] == '+' || text[at] == '-'); SkipSpaces()) {
            const char op = text[at++];
            long right = 0;
            if (!Product(right, error)) return false;
            value = op == '+' ? value + right : value - right;
        }
        return true;
    }
    bool Product(long& value, std::string& error) {
        if (!Factor(value, error)) return false;
        for (SkipSpaces(); at < text.size() && (text[at] == '*' || text[at] == '/'); SkipSpaces()) {
            const char op = text[at++];
            long right = 0;
            if (!Factor(right, error)) return false;
            // Checked before dividing, since integer division by 0 is undefined. Otherwise
            // division truncates toward 0: "7 / 2 * 2" goes 7, 3, 6.
            if (op == '/' && right == 0) return Fail("division by 0", error);
            value = op == '*' ? value * right : value / right;
        }
        return true;
    }
    bool Factor(long& value, std::string& error) {
        SkipSpaces();
        if (at >= text.size()) return Fail("missing operand", error);
        // Recursing into Factor binds the minus tighter than the binary operators and allows "2 *
        // -3" and "-(a + b)".
        if (text[at] == '-') {
            ++at;
            if (!Factor(value, error)) return false;
            value = -value;
            return true;
        }
        if (text[at] == '(') {
            ++at;
            if (!Sum(value, error)) return false;
            SkipSpaces();
            if (at >= text.size() || text[at] != ')') return Fail("missing ')'", error);
            ++at;
            return true;
        }
        const size_t start = at;
        while (at < text.size() && (std::isalnum(static_cast<unsigned char>(text[at])) || text[at] == '_'))
            ++at;
        const std::string word = text.substr(start, at - start);
        if (word.empty()) return Fail("unexpected \"" + text.substr(start) + "\"", error);
        if (ParseWhole(word, value)) return true;
        if (!IsName(word)) return Fail("bad operand \"" + word + "\"", error);
        return lookup(context, word, value, error);
    }

    // A reference, not a copy: the source string must outlive the parser.
    const std::string& text;
    Lookup lookup;
    void* context;
    size_t at = 0;
};

// One open @if. Its current lines are kept when parentKeeps holds and condition differs from
// inElse, so @else flips the choice without evaluating again.
struct Block {
    bool parentKeeps;
    bool condition;
    bool inElse;
};

}  // namespace

bool CLayoutExpander::LoadValues(const std::string& text, std::string& error) {
    std::istringstream in(text);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed.rfind("//", 0) == 0) continue;
        // Splits at the first '=', so a value may itself contain '='. Without one the name is
        // empty and IsName refuses the line.
        const size_t equals = trimmed.find('=');
        const std::string name = equals == std::string::npos ? "" : Trim(trimmed.substr(0, equals));
        if (!IsName(name)) {
            error = "line " + std::to_string(number) + ": expected \"name = value\"";
            return false;
        }
        if (!values.emplace(name, Trim(trimmed.substr(equals + 1))).second) {
            error = "line " + std::to_string(number) + ": " + name + " given twice";
            return false;
        }
    }
    return true;
}

bool CLayoutExpander::Evaluate(const std::string& expression, long& value, std::string& error) {
    // The lambda captures nothing, so that it converts to the parser's plain function pointer; the
    // expander arrives through context instead.
    auto lookup = [](void* context, const std::string& name, long& out, std::string& why) {
        auto* self = static_cast<CLayoutExpander*>(context);
        const auto found = self->values.find(name);
        if (found == self->values.end()) {
            why = "no value " + name;
            return false;
        }
        self->used.insert(name);
        if (ParseWhole(found->second, out)) return true;
        why = name + " = " + found->second + " is not a whole number";
        return false;
    };
    return CExpressionParser(expression, lookup, this).Parse(value, error);
}

bool CLayoutExpander::Substitute(const std::string& inside, std::string& out, std::string& error) {
    const std::string expression = Trim(inside);
    // A plain name is tried first so that its text goes out unchanged and need not be a number.
    // With "w = 010", "${w}" writes 010, but "${w + 0}" is evaluated and writes 10.
    const auto found = values.find(expression);
    if (found != values.end()) {
        used.insert(expression);
        out += found->second;
        return true;
    }
    long value = 0;
    if (!Evaluate(expression, value, error)) return false;
    out += std::to_string(value);
    return true;
}

bool CLayoutExpander::ExpandLine(const std::string& line, std::string& out, std::string& error) {
    size_t at = 0;
    // at is the first character not yet copied. In "w=${w}px", open is 2 and close is 5, so "w="
    // is copied, the value follows and at becomes 6. The search runs over the source line, so a
    // "${" inside a value is not expanded again.
    for (size_t open = line.find("${"); open != std::string::npos; open = line.find("${", at)) {
        const size_t close = line.find('}', open);
        if (close == std::string::npos) {
            error = "unclosed \"${\"";
            return false;
        }
        out.append(line, at, open - at);
        if (!Substitute(line.substr(open + 2, close - open - 2), out, error)) return false;
        at = close + 1;
    }
    out.append(line, at, std::string::npos);
    return true;
}

bool CLayoutExpander::Expand(const std::string& source, std::string& out, std::string& error) {
    std::vector<Block> blocks;
    size_t start = 0;
    for (int number = 1; start < source.size(); ++number) {
        size_t end = source.find('\n', start);
        const bool lastLine = end == std::string::npos;
        if (lastLine) end = source.size();
        const std::string line = source.substr(start, end - start);
        start = end + 1;
        // Worked out before the directive is handled, so a new @if stores the state of the lines
        // around it as its parentKeeps.
        const bool keeping =
            blocks.empty() || (blocks.back().parentKeeps && blocks.back().condition != blocks.back().inElse);
        const std::string directive = Trim(line);
        std::string why;
        if (directive.rfind("@if ", 0) == 0) {
            long value = 0;
            // Inside a dropped block the expression is not evaluated, so names there need no value
            // and do not count as used. value stays 0, but parentKeeps is false and drops both
            // branches anyway.
            if (keeping && !Evaluate(directive.substr(4), value, why)) {
                error = "line " + std::to_string(number) + ": " + why;
                return false;
            }
            blocks.push_back({keeping, value != 0, false});
        } else if (directive == "@else" || directive == "@endif") {
            if (blocks.empty() || (directive == "@else" && blocks.back().inElse)) {
                error = "line " + std::to_string(number) + ": " + directive + " without its @if";
                return false;
            }
            if (directive == "@else")
                blocks.back().inElse = true;
            else
                blocks.pop_back();
        } else if (directive.rfind('@', 0) == 0) {
            error = "line " + std::to_string(number) + ": unknown directive " + directive;
            return false;
        } else if (keeping) {
            if (!ExpandLine(line, out, why)) {
                error = "line " + std::to_string(number) + ": " + why;
                return false;
            }
            // The newline is written back just where the source had one, so the output ends with
            // or without it as the source does.
            if (!lastLine) out += '\n';
        }
    }
    if (!blocks.empty()) {
        error = "@if without its @endif";
        return false;
    }
    return true;
}

std::set<std::string> CLayoutExpander::UnusedValues() const {
    std::set<std::string> unused;
    for (const auto& [name, value] : values)
        if (used.count(name) == 0) unused.insert(name);
    return unused;
}
