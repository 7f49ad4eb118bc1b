#pragma once

#include <map>
#include <set>
#include <string>

// Writes one UI folder's layout file from the shared source and that folder's values.
//
// A values file holds "name = value" lines ("//" starts a comment line). In a source, "${name}" stands for
// the value as written, and "${expression}" for the integer that an expression of values and whole numbers
// with + - * / and parentheses gives. A line "@if expression" keeps the lines up to its "@else" or "@endif"
// when the expression is not 0, "@else" the other lines; blocks nest. Every fault is an error with its line,
// so a typo or a value a folder lacks stops the build instead of shipping a broken layout.
class CLayoutExpander {
public:
    bool LoadValues(const std::string& text, std::string& error);
    bool Expand(const std::string& source, std::string& out, std::string& error);
    // Values that no expanded line used: left over from an edit, or misspelt.
    std::set<std::string> UnusedValues() const;

private:
    bool ExpandLine(const std::string& line, std::string& out, std::string& error);
    bool Substitute(const std::string& inside, std::string& out, std::string& error);
    bool Evaluate(const std::string& expression, long& value, std::string& error);

    std::map<std::string, std::string> values;
    std::set<std::string> used;
};
