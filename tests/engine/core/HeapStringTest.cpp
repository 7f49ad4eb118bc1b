/*
 * Checks which buffer CHeapString and CInlineString hold after construction, assignment,
 * formatting and joining. Many tests compare the buffer's address as well as the text, since the
 * address shows whether a string was copied, kept or taken over. Empty text is the special case
 * throughout: it usually has a null pointer, but some operations leave a real buffer of length
 * zero. The inline string adds a second boundary, at N characters, where the text moves from the
 * object to the heap.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/HeapString.h"
#include "engine/core/InlineString.h"

namespace {

TEST(HeapString, EmptyStringHasNoBufferAndEqualsNothing) {
    CHeapString empty;
    EXPECT_EQ(empty.CStr(), nullptr);
    EXPECT_EQ(empty.Length(), 0);
    // Equals is stricter than the operator: a string without a buffer does not equal even "",
    // while == treats a null pointer and empty text as the same.
    EXPECT_FALSE(empty.Equals(""));
    EXPECT_TRUE(empty == "");
    EXPECT_TRUE(empty == nullptr);
    EXPECT_TRUE(empty == CHeapString(""));
    EXPECT_EQ(CHeapString("").CStr(), nullptr);
    EXPECT_EQ(CHeapString(static_cast<const char*>(nullptr)).CStr(), nullptr);
}

TEST(HeapString, EmptyFormatLeavesAZeroLengthBufferThatEqualsEmptyText) {
    CHeapString s;
    // Unlike construction from "", Format leaves a real buffer holding just the terminator. That
    // is why Equals succeeds here, and why callers cannot take a non-null pointer to mean that
    // there is text.
    s.Format("%s", "");
    ASSERT_NE(s.CStr(), nullptr);
    EXPECT_EQ(s.Length(), 0);
    EXPECT_TRUE(s.Equals(""));
    EXPECT_TRUE(s == CHeapString());
}

TEST(HeapString, NulCharacterKeepsATwoByteBuffer) {
    // The character constructor makes a buffer even for NUL, so the pointer is not null although
    // the length is 0.
    CHeapString nul('\0');
    ASSERT_NE(nul.CStr(), nullptr);
    EXPECT_EQ(nul.Length(), 0);
    CHeapString x('x');
    EXPECT_TRUE(x.Equals("x"));
}

TEST(HeapString, SelfAssignmentKeepsTheSameBuffer) {
    CHeapString s("frontier");
    const char* before = s.CStr();
    CHeapString& alias = s;
    s = alias;
    EXPECT_EQ(s.CStr(), before);
    // The source here is the string's own buffer. Releasing it before copying would read freed
    // memory, so the assignment has to notice this and keep the buffer.
    s = s.CStr();
    EXPECT_EQ(s.CStr(), before);
    EXPECT_TRUE(s.Equals("frontier"));
}

TEST(HeapString, CopiesAndAssignmentsOwnTheirOwnBuffers) {
    CHeapString a("gold");
    CHeapString b(a);
    EXPECT_NE(a.CStr(), b.CStr());
    EXPECT_TRUE(b == a);
    b = "wood";
    EXPECT_TRUE(a.Equals("gold"));
    // Assigning an empty string drops the old buffer, whether the source is an object or a
    // literal.
    b = CHeapString();
    EXPECT_EQ(b.CStr(), nullptr);
    b = "";
    EXPECT_EQ(b.CStr(), nullptr);
}

TEST(HeapString, EqualityComparesLengthAndBytes) {
    EXPECT_TRUE(CHeapString("abc") == CHeapString("abc"));
    EXPECT_FALSE(CHeapString("abc") == CHeapString("abd"));
    EXPECT_FALSE(CHeapString("abc") == CHeapString("ab"));
    EXPECT_FALSE(CHeapString("Abc").Equals("abc"));
    EXPECT_FALSE(CHeapString("abc").Equals(nullptr));
}

TEST(HeapString, FormatOfLongTextIsNeverCut) {
    // The handheld formatted into a fixed 2000-byte temporary; here a long result is kept whole.
    const std::string longText(5000, 'q');
    CHeapString s;
    s.Format("<%s>%d", longText.c_str(), 7);
    // One bracket, 5000 letters, the other bracket and one digit make 5003.
    EXPECT_EQ(s.Length(), 5003);
    EXPECT_EQ(std::string(s.CStr()), "<" + longText + ">7");
}

TEST(HeapString, ConcatWithAnEmptySideCopiesTheOther) {
    struct Case {
        const char* a;
        const char* b;
        const char* joined;
    };
    const Case cases[] = {
        {"", "", nullptr}, {"camp", "", "camp"}, {"", "fire", "fire"}, {"camp", "fire", "campfire"}};
    for (const Case& c : cases) {
        // The old text must go in every case. With both sides empty the result ends with a null
        // pointer, not a zero-length buffer.
        CHeapString result("old");
        CHeapString::Concat(result, CHeapString(c.a), CHeapString(c.b));
        if (c.joined == nullptr) {
            EXPECT_EQ(result.CStr(), nullptr);
        } else {
            EXPECT_TRUE(result.Equals(c.joined)) << c.a << "+" << c.b;
        }
    }
}

TEST(HeapString, ContainsText) {
    struct Case {
        const char* needle;
        const char* haystack;
        bool found;
    };
    // An empty needle is found nowhere, not even in an empty haystack, which differs from strstr.
    // Case counts, so "Go" is not in "gold".
    const Case cases[] = {
        {"ol", "gold", true}, {"gold", "gold", true}, {"", "gold", false}, {"golden", "gold", false},
        {"ld", "gold", true}, {"Go", "gold", false},  {"", "", false},     {"x", "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ContainsText(CHeapString(c.needle), CHeapString(c.haystack)), c.found)
            << c.needle << " in " << c.haystack;
    }
}

TEST(HeapString, ContainsTextHandlesNeedlesLongerThanTheOldWindow) {
    const std::string needle(300, 'n');
    const std::string haystack = "x" + needle + "y";
    EXPECT_TRUE(ContainsText(CHeapString(needle.c_str()), CHeapString(haystack.c_str())));
    std::string other = haystack;
    // The haystack starts with an x, so its 300 letters n stand at 1 to 300. Changing index 200
    // leaves runs of 199 and 100, both too short for the needle.
    other[200] = 'm';
    EXPECT_FALSE(ContainsText(CHeapString(needle.c_str()), CHeapString(other.c_str())));
}

// N - 1 characters and their terminator need N bytes and stay in the object; one more character
// moves the text to the heap. For N = 12 that means 11 inline and 12 on the heap. The copy of a
// heap text must get a block of its own.
template <int N>
void ExpectInlineBoundary() {
    const std::string fits(N - 1, 'a');
    const std::string spills(N, 'b');
    CInlineString<N> small(fits.c_str());
    CInlineString<N> large(spills.c_str());
    EXPECT_TRUE(small.IsInline()) << N;
    EXPECT_EQ(small.CStr(), small.buffer);
    EXPECT_FALSE(large.IsInline()) << N;
    EXPECT_EQ(large.CStr(), large.heap);
    EXPECT_EQ(std::string(large.CStr()), spills);

    CInlineString<N> copy(large);
    EXPECT_NE(copy.CStr(), large.CStr());
    EXPECT_EQ(std::string(copy.CStr()), spills);
}

TEST(InlineString, SwitchesToTheHeapAtNCharacters) {
    ExpectInlineBoundary<12>();
    ExpectInlineBoundary<25>();
    ExpectInlineBoundary<51>();
}

TEST(InlineString, EmptyTextsHaveANullPointer) {
    CInlineString<12> empty("");
    EXPECT_EQ(empty.CStr(), nullptr);
    CInlineString<12> s("abc");
    s.Assign(nullptr);
    EXPECT_EQ(s.CStr(), nullptr);
    EXPECT_EQ(s.Length(), 0);
}

TEST(InlineString, SelfAssignmentAndOwnPointerChangeNothing) {
    // At 23 characters the text is past the limit of 12, so a needless reallocation could show as
    // a changed address.
    CInlineString<12> s("a long text on the heap");
    const char* before = s.CStr();
    s.Assign(s.CStr());
    CInlineString<12>& alias = s;
    s = alias;
    EXPECT_EQ(s.CStr(), before);
}

TEST(InlineString, FormatAndConcatChooseInlineOrHeapByLength) {
    CInlineString<12> s;
    s.Format("%d-%d", 12, 34);
    EXPECT_TRUE(s.IsInline());
    EXPECT_STREQ(s.CStr(), "12-34");
    // The text has exactly 12 characters, the first length that no longer fits.
    s.Format("%s", "twelve chars");
    EXPECT_FALSE(s.IsInline());

    CInlineString<12> joined;
    // 5 + 6 = 11 characters still fit inline; the 6 + 6 = 12 below do not, and the same target has
    // to switch to the heap.
    CInlineString<12>::Concat(joined, CInlineString<12>("abcde"), CInlineString<12>("fghijk"));
    EXPECT_TRUE(joined.IsInline());
    EXPECT_STREQ(joined.CStr(), "abcdefghijk");
    CInlineString<12>::Concat(joined, CInlineString<12>("abcdef"), CInlineString<12>("ghijkl"));
    EXPECT_FALSE(joined.IsInline());
    EXPECT_STREQ(joined.CStr(), "abcdefghijkl");
}

// Attach takes over the given block instead of copying it, so the test does not free it. IsInline
// therefore tells where the text lies, not how long it is: three characters would fit in the
// object.
TEST(InlineString, AttachKeepsAShortTextOnTheHeap) {
    auto* block = static_cast<char*>(MemAlloc(4));
    std::memcpy(block, "abc", 4);
    CInlineString<12> s;
    s.Attach(block);
    EXPECT_EQ(s.CStr(), block);
    EXPECT_EQ(s.Length(), 3);
    EXPECT_FALSE(s.IsInline());
}

}  // namespace
