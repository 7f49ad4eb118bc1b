/*
 * Runs the layout expander over small sources and values files and compares the resulting text or
 * error message exactly. LoadValues has to succeed before Expand is tried. Each case gets a new
 * expander, because the values and the record of which were read stay in it from call to call.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tools/layouts/LayoutExpander.h"

namespace {

// The escape makes menuBg hold a single backslash. A value added here must also join the set the
// last test expects, unless that test reads it.
const char* const kValues =
    "// a folder's values\n"
    "screenW = 240\n"
    "rowTop = 8\n"
    "rowStep = 26\n"
    "menuBg = ui\\bg_menu_p\n"
    "fixedSize = 1\n"
    "wide = 0\n";

struct Expansion {
    const char* source;
    const char* expected;
};

TEST(LayoutExpander, WritesTextValuesSumsAndKeptBlocks) {
    // The sums are 8 + 2 * 26 = 60 and -(240 - 16) / 2 = -112. Directive lines leave no line
    // behind, and a condition of 0 drops its block, as screenW - 240 does. The @if on the unknown
    // name raises no error because it stands inside a dropped block.
    const Expansion cases[] = {
        {"no values here\n", "no values here\n"},
        {"    file = ${menuBg}\n", "    file = ui\\bg_menu_p\n"},
        {"position = centered, ${rowTop + 2 * rowStep}\n", "position = centered, 60\n"},
        {"position = ${-(screenW - 16) / 2}, ${ rowTop }", "position = -112, 8"},
        {"a\n@if fixedSize\n    size = ${screenW}, 320\n@endif\nb\n", "a\n    size = 240, 320\nb\n"},
        {"@if wide\nwide\n@else\nnarrow\n@endif\n", "narrow\n"},
        {"@if wide\n  @if nothing\n  x = ${nothing}\n  @endif\n@else\n  @if fixedSize\n  y\n  "
         "@endif\n@endif\n",
         "  y\n"},
        {"@if screenW - 240\nno\n@endif\n", ""},
    };
    for (const Expansion& expansion : cases) {
        CLayoutExpander expander;
        std::string error;
        ASSERT_TRUE(expander.LoadValues(kValues, error)) << error;
        std::string out;
        EXPECT_TRUE(expander.Expand(expansion.source, out, error)) << expansion.source << ": " << error;
        EXPECT_EQ(out, expansion.expected) << expansion.source;
    }
}

TEST(LayoutExpander, RefusesFaultySourcesWithTheirLine) {
    // menuBg is text, fit to be written out alone but not to be added to. rowStep - 26 is 0, hence
    // the division error. A missing @endif is the one message here without a line number, since it
    // shows only once the source has ended.
    const Expansion cases[] = {
        {"ok\nsize = ${screenH}\n", "line 2: no value screenH"},
        {"x = ${menuBg + 1}\n", "line 1: menuBg = ui\\bg_menu_p is not a whole number"},
        {"x = ${rowTop / (rowStep - 26)}\n", "line 1: division by 0 in \"rowTop / (rowStep - 26)\""},
        {"x = ${rowTop +}\n", "line 1: missing operand in \"rowTop +\""},
        {"x = ${(rowTop\n", "line 1: unclosed \"${\""},
        {"x = ${(rowTop}\n", "line 1: missing ')' in \"(rowTop\""},
        {"x = ${rowTop 2}\n", "line 1: unexpected \"2\" in \"rowTop 2\""},
        {"@if fixedSize\nx\n", "@if without its @endif"},
        {"x\n@endif\n", "line 2: @endif without its @if"},
        {"@if wide\n@else\n@else\n@endif\n", "line 3: @else without its @if"},
        {"@ifwide\n", "line 1: unknown directive @ifwide"},
        {"@if unknown\n@endif\n", "line 1: no value unknown"},
    };
    for (const Expansion& expansion : cases) {
        CLayoutExpander expander;
        std::string error;
        ASSERT_TRUE(expander.LoadValues(kValues, error)) << error;
        std::string out;
        EXPECT_FALSE(expander.Expand(expansion.source, out, error)) << expansion.source;
        EXPECT_EQ(error, expansion.expected) << expansion.source;
    }
}

TEST(LayoutExpander, RefusesFaultyValuesFiles) {
    // A name that starts with a digit gets the same message as a line without its equals sign.
    const Expansion cases[] = {
        {"a = 1\na = 2\n", "line 2: a given twice"},
        {"a 1\n", "line 1: expected \"name = value\""},
        {"2a = 1\n", "line 1: expected \"name = value\""},
    };
    for (const Expansion& expansion : cases) {
        CLayoutExpander expander;
        std::string error;
        EXPECT_FALSE(expander.LoadValues(expansion.source, error)) << expansion.source;
        EXPECT_EQ(error, expansion.expected) << expansion.source;
    }
}

// A value the kept lines never read is reported, also one read only inside a dropped block.
TEST(LayoutExpander, ReportsValuesNoKeptLineUses) {
    CLayoutExpander expander;
    std::string error;
    ASSERT_TRUE(expander.LoadValues(kValues, error)) << error;
    std::string out;
    // wide counts as read through its @if although the block is dropped. The reads of both Expand
    // calls add up, which leaves fixedSize and rowStep.
    ASSERT_TRUE(expander.Expand("${screenW}\n@if wide\n${rowStep}\n@endif\n", out, error)) << error;
    ASSERT_TRUE(expander.Expand("${menuBg} ${rowTop}\n", out, error)) << error;
    EXPECT_EQ(expander.UnusedValues(), (std::set<std::string>{"fixedSize", "rowStep"}));
}

}  // namespace
