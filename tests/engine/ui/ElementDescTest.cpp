/*
 * Checks how UI element descriptions are created from a type number and filled from lines of "key
 * = value" text. Make takes an object from the factory and casts it to the class a test expects;
 * Parsed adds the text step, so a test goes from a string to finished fields in one call. The
 * first two tests cover the factory and its name lookups, the later ones the keys of particular
 * classes. Much of what they pin down is edge behaviour: which fields keep a default, which an
 * unknown word resets, and how numbers wrap in narrow fields. Parsed starts from a fresh
 * description, so results do not carry over between calls.
 */
#include <gtest/gtest.h>

#include <memory>

#include "TextFixture.h"
#include "engine/ui/ButtonDesc.h"
#include "engine/ui/CheckBoxDesc.h"
#include "engine/ui/DialogDesc.h"
#include "engine/ui/ElementDescFactory.h"
#include "engine/ui/ImageDesc.h"
#include "engine/ui/ProgressBarDesc.h"
#include "engine/ui/RootDesc.h"
#include "engine/ui/TextDesc.h"
#include "engine/ui/TextInfoDesc.h"
#include "engine/ui/TextMultiDesc.h"
#include "engine/ui/TiledBGDesc.h"
#include "engine/ui/TunerDesc.h"

namespace {

// Takes ownership of the raw pointer the factory returns. A wrong class is recorded as a failure
// but does not end the test, and the caller then receives an empty pointer.
template <typename T>
std::unique_ptr<T> Make(int32_t type) {
    CElementDesc* description = CreateElementDesc(type);
    auto* typed = dynamic_cast<T*>(description);
    EXPECT_NE(typed, nullptr) << "type " << type;
    // The cast gives null both for a wrong class and for a null from the factory. The first case
    // must be freed here because nothing else owns the object; in the second the delete does
    // nothing.
    if (typed == nullptr) delete description;
    return std::unique_ptr<T>(typed);
}

// Runs Make and then applies the text, skipping both steps after a failed cast so that a null
// description is not dereferenced here.
template <typename T>
std::unique_ptr<T> Parsed(int32_t type, const std::string& lines) {
    auto description = Make<T>(type);
    if (description != nullptr) {
        // The factory leaves type at 0 whatever number it was given, so it is filled in by hand
        // before the lines are applied.
        description->type = static_cast<int8_t>(type);
        ApplyLines(*description, lines);
    }
    return description;
}

// Describes a picture that no line has touched. A frameCount of 0 differs from a parsed single
// frame, since "file = a.png" alone gives 1.
void ExpectEmptyPicture(const PictureDesc& picture) {
    EXPECT_FALSE(picture.usesSet);
    EXPECT_TRUE(picture.file.IsEmpty());
    EXPECT_TRUE(picture.afile.IsEmpty());
    EXPECT_TRUE(picture.set.IsEmpty());
    EXPECT_EQ(picture.frameCount, 0);
    EXPECT_EQ(picture.framesPerRow, 0);
    EXPECT_EQ(picture.frame, 0);
}

TEST(ElementDesc, FactoryMakesEachTypeWithItsDefaults) {
    for (int32_t type = 0; type < kElementTypeCount; ++type) {
        std::unique_ptr<CElementDesc> description(CreateElementDesc(type));
        ASSERT_NE(description, nullptr);
        // The object does not record the number it was made from; setting type is left to the
        // caller.
        EXPECT_EQ(description->type, 0);
        EXPECT_TRUE(description->name.IsEmpty());
        EXPECT_EQ(description->width, 0);
        EXPECT_EQ(description->height, 0);
    }
    // Valid numbers run from 0 to 10, and both neighbours of that range must give null.
    EXPECT_EQ(CreateElementDesc(-1), nullptr);
    EXPECT_EQ(CreateElementDesc(11), nullptr);

    auto root = Make<CRootDesc>(kElementRoot);
    EXPECT_EQ(root->size_method, 0);
    EXPECT_EQ(root->alignBg, 0);
    EXPECT_EQ(root->alignBgV, 0);
    auto dialog = Make<CDialogDesc>(kElementDialog);
    // The cast in Make also accepts subclasses of the requested class, so this separately rules
    // out getting a CRootDesc for the dialog number.
    EXPECT_EQ(dynamic_cast<CRootDesc*>(dialog.get()), nullptr);
    EXPECT_EQ(dialog->size_method, 1);
    EXPECT_EQ(dialog->bgCenterTilesX, 1);
    EXPECT_EQ(dialog->bgCenterTilesY, 1);
    EXPECT_EQ(dialog->modal, 0);
    EXPECT_FALSE(dialog->hasColor);
    EXPECT_EQ(dialog->childPlacements.count, 0);
    EXPECT_EQ(dialog->childPlacements.growBy, 1);
    EXPECT_EQ(dialog->commands.growBy, 1);
    // The temporary pointer lives until the end of the full expression, so the reference to its
    // picture stays valid during the call.
    ExpectEmptyPicture(Make<CImageDesc>(kElementImage)->picture);
    EXPECT_EQ(Make<CTextDesc>(kElementText)->text.flags, 0);
    auto button = Make<CButtonDesc>(kElementButton);
    EXPECT_EQ(button->shoulder, 0);
    ExpectEmptyPicture(button->picture);
    auto progress = Make<CProgressBarDesc>(kElementProgressBar);
    ExpectEmptyPicture(progress->emptyPicture);
    ExpectEmptyPicture(progress->fullPicture);
    EXPECT_EQ(progress->fullOffsetX, 0);
    EXPECT_EQ(progress->fullOffsetFlag, 0);
    EXPECT_FALSE(Make<CTiledBGDesc>(kElementTiledBG)->hasSides);
    auto tuner = Make<CTunerDesc>(kElementTuner);
    EXPECT_EQ(tuner->step, 5);
    EXPECT_EQ(tuner->max, 100);
    EXPECT_FALSE(tuner->vertical);
    auto multi = Make<CTextMultiDesc>(kElementTextMulti);
    EXPECT_EQ(multi->mt_align, 1);
    EXPECT_EQ(multi->row_add_dy, 0);
    auto check = Make<CCheckBoxDesc>(kElementCheckBox);
    EXPECT_EQ(check->textAlign, 1);
    // -10000 is the value textOffset holds when no usable number was given, which leaves 0 free as
    // a real offset.
    EXPECT_EQ(check->textOffset, -10000);
    ExpectEmptyPicture(check->checkedPicture);
    EXPECT_EQ(Make<CTextInfoDesc>(kElementTextInfo)->infoType, 0);
}

TEST(ElementDesc, KeywordsAndTypeNames) {
    // Both arrays are indexed by type number, so their order must follow the element constants.
    // The loop runs to kElementTypeCount, so a new type needs an entry in each array.
    const char* keywords[] = {"root",    "image", "text",       "button",   "dialog",  "progress",
                              "tiledBG", "tuner", "text_multi", "checkBox", "textInfo"};
    const char* names[] = {"Root",    "Image", "Text",      "Button",   "Dialog",  "ProgressBar",
                           "TiledBG", "Tuner", "TextMulti", "CheckBox", "TextInfo"};
    for (int32_t type = 0; type < kElementTypeCount; ++type) {
        EXPECT_EQ(FindElementKeyword(keywords[type]), type);
        EXPECT_STREQ(GetElementTypeName(type), names[type]);
    }
    // Lookup is case-sensitive and knows keywords, not type names: "button" is found, "Button" is
    // not. Unknown and empty words give -1.
    EXPECT_EQ(FindElementKeyword("Button"), -1);
    EXPECT_EQ(FindElementKeyword("label"), -1);
    EXPECT_EQ(FindElementKeyword(""), -1);
    EXPECT_EQ(GetElementTypeName(11), nullptr);
}

// A size line writes both fields even when words are missing, and the missing ones become 0.
// Commas between the words are optional. Values narrow to 16 bits: 70000 - 65536 = 4464.
TEST(ElementDesc, SizeTakesTwoWordsAlways) {
    struct Case {
        const char* line;
        int16_t width;
        int16_t height;
    };
    const Case cases[] = {
        {"size = 50", 50, 0},           {"size = 50 20", 50, 20}, {"size = 50, 20", 50, 20},
        {"size = 70000, -3", 4464, -3}, {"size =", 0, 0},
    };
    for (const Case& c : cases) {
        // The leading "size = 9, 9" makes the fields nonzero, so an expected 0 proves that the
        // second line overwrote them and did not just leave a default in place.
        auto image = Parsed<CImageDesc>(kElementImage, std::string("size = 9, 9\n") + c.line);
        EXPECT_EQ(image->width, c.width) << c.line;
        EXPECT_EQ(image->height, c.height) << c.line;
    }
}

// The two lines are not equal partners. A file line sets frameCount, with 1 as the fallback, while
// a plain afile line leaves frameCount alone and can only supply framesPerRow.
TEST(ElementDesc, PictureFramesFromFileAndAlphaLines) {
    struct Case {
        const char* lines;
        int16_t frameCount;
        int16_t framesPerRow;
    };
    // Order matters for framesPerRow. After "afile = a_a.png, 4" a file line without numbers keeps
    // the 4 and gives 1/4, but one with 8 replaces it and gives 8/8. An afile line that follows a
    // file line changes neither number, and one with two numbers, such as 6, 3, has no effect on
    // them even when it stands alone.
    const Case cases[] = {
        {"file = a.png", 1, 1},
        {"file = a.png, 8", 8, 8},
        {"file = a.png, 8, 4", 8, 4},
        {"file = a.png, 8\nafile = a_a.png, 4", 8, 8},
        {"afile = a_a.png, 4", 0, 4},
        {"afile = a_a.png, 4\nfile = a.png", 1, 4},
        {"afile = a_a.png, 4\nfile = a.png, 8", 8, 8},
        {"file = a.png, 2, 2\nafile = a_a.png, 6, 3", 2, 2},
        {"afile = a_a.png, 6, 3", 0, 0},
    };
    for (const Case& c : cases) {
        auto image = Parsed<CImageDesc>(kElementImage, c.lines);
        EXPECT_EQ(image->picture.frameCount, c.frameCount) << c.lines;
        EXPECT_EQ(image->picture.framesPerRow, c.framesPerRow) << c.lines;
        EXPECT_FALSE(image->picture.usesSet);
    }
    // Quotes are stripped and protect the spaces inside a name. A set line switches usesSet on
    // without clearing the file names read earlier.
    auto image = Parsed<CImageDesc>(
        kElementImage, "file = \"menu bg.png\", 2\nafile = \"menu bg_a.png\"\nframe = 1\nset = \"btn play\"");
    EXPECT_EQ(Text(image->picture.file), "menu bg.png");
    EXPECT_EQ(Text(image->picture.afile), "menu bg_a.png");
    EXPECT_EQ(image->picture.frame, 1);
    EXPECT_TRUE(image->picture.usesSet);
    EXPECT_EQ(Text(image->picture.set), "btn play");
}

// The suffixed keys follow other rules than plain file and afile. Here afile_checked does set
// frameCount, and a single number fills both fields: 6 gives 6/6.
TEST(ElementDesc, SuffixedPicturesOfCheckBoxAndProgressBar) {
    auto check = Parsed<CCheckBoxDesc>(kElementCheckBox, "afile_checked = c_a.png, 6\nfile = b.png");
    EXPECT_EQ(Text(check->checkedPicture.afile), "c_a.png");
    EXPECT_EQ(check->checkedPicture.frameCount, 6);
    EXPECT_EQ(check->checkedPicture.framesPerRow, 6);
    EXPECT_EQ(Text(check->picture.file), "b.png");
    EXPECT_EQ(check->picture.frameCount, 1);

    check = Parsed<CCheckBoxDesc>(kElementCheckBox,
                                  "afile_checked = c_a.png, 6, 2\nset_checked = on\nframe_checked = 3");
    EXPECT_EQ(check->checkedPicture.frameCount, 6);
    EXPECT_EQ(check->checkedPicture.framesPerRow, 2);
    EXPECT_TRUE(check->checkedPicture.usesSet);
    EXPECT_EQ(Text(check->checkedPicture.set), "on");
    // frame_checked leaves the frame at 0, whereas frame_empty and frame_full below do set theirs.
    EXPECT_EQ(check->checkedPicture.frame, 0);

    // An explicit 0 for the frame count is kept and not raised to 1, while the 5 after it still
    // reaches framesPerRow. The unsuffixed file line at the end does not disturb the empty
    // picture's name.
    auto bar =
        Parsed<CProgressBarDesc>(kElementProgressBar,
                                 "file_empty = e.png, 3, 3\nafile_full = f_a.png, 0, 5\nset_full = bar\n"
                                 "frame_empty = 2\nframe_full = 1\nfile = plain.png");
    EXPECT_EQ(Text(bar->emptyPicture.file), "e.png");
    EXPECT_EQ(bar->emptyPicture.frameCount, 3);
    EXPECT_EQ(bar->emptyPicture.frame, 2);
    EXPECT_EQ(Text(bar->fullPicture.afile), "f_a.png");
    EXPECT_EQ(bar->fullPicture.frameCount, 0);
    EXPECT_EQ(bar->fullPicture.framesPerRow, 5);
    EXPECT_EQ(Text(bar->fullPicture.set), "bar");
    EXPECT_EQ(bar->fullPicture.frame, 1);
}

// The flags tell a value that was given from one left at its default, which the value alone cannot
// do because 0 is a possible result for both.
TEST(ElementDesc, TextKeys) {
    struct Case {
        const char* lines;
        uint8_t effect;
        uint8_t flags;
    };
    // An effect may be a number or a known word, quoted or not. The unknown word "sparkle" gives 0
    // without raising the flag, yet it does not lower a flag raised by an earlier line. The single
    // letter "x" also gives 0 but does raise it. A color needs three components before kColorGiven
    // is set.
    const Case cases[] = {
        {"effect = 1", 1, TextDesc::kEffectGiven},
        {"effect = glow", 3, TextDesc::kEffectGiven},
        {"effect = \"white_border\"", 4, TextDesc::kEffectGiven},
        {"effect = sparkle", 0, 0},
        {"effect = 2\neffect = sparkle", 0, TextDesc::kEffectGiven},
        {"effect = x", 0, TextDesc::kEffectGiven},
        {"color = 255, 128", 0, 0},
        {"color = 256, 1, -1", 0, TextDesc::kColorGiven},
    };
    for (const Case& c : cases) {
        auto text = Parsed<CTextDesc>(kElementText, c.lines);
        EXPECT_EQ(text->text.effect, c.effect) << c.lines;
        EXPECT_EQ(text->text.flags, c.flags) << c.lines;
    }
    // Components wrap at 256 instead of being clamped: 256 becomes 0 and -1 becomes 255. The comma
    // inside the quoted caption does not split it.
    auto text =
        Parsed<CTextDesc>(kElementText, "caption = \"Hello, world\"\nstyle = title\ncolor = 256, 1, -1");
    EXPECT_EQ(Text(text->text.caption), "Hello, world");
    EXPECT_EQ(Text(text->text.style), "title");
    EXPECT_EQ(text->text.r, 0);
    EXPECT_EQ(text->text.g, 1);
    EXPECT_EQ(text->text.b, 255);
}

TEST(ElementDesc, ButtonAndCheckBoxKeys) {
    auto button = Parsed<CButtonDesc>(
        kElementButton,
        "size = 120, 32\nfile = btn_big.png, 2, 2\ncaption = Play\nstyle = menu\nshoulder = right");
    EXPECT_EQ(button->width, 120);
    EXPECT_EQ(button->picture.frameCount, 2);
    EXPECT_EQ(Text(button->text.caption), "Play");
    EXPECT_EQ(Text(button->text.style), "menu");
    EXPECT_EQ(button->shoulder, 2);
    EXPECT_EQ(Parsed<CButtonDesc>(kElementButton, "shoulder = left")->shoulder, 1);
    // An unknown word is not skipped: it resets shoulder to 0, losing the earlier "right".
    EXPECT_EQ(Parsed<CButtonDesc>(kElementButton, "shoulder = right\nshoulder = up")->shoulder, 0);

    struct Case {
        const char* lines;
        int16_t textAlign;
        int16_t textOffset;
    };
    // A textOffset of 0 counts only when it is written as 0. Both "abc" and 65536, which is 0 in
    // 16 bits, end at -10000. For textAlign, "left" is the one value here that moves it from its
    // default of 1.
    const Case cases[] = {
        {"textOffset = 0", 1, 0},          {"textOffset = abc", 1, -10000}, {"textOffset = 12", 1, 12},
        {"textOffset = 65536", 1, -10000}, {"textOffset = -4", 1, -4},      {"textAlign = side", 1, -10000},
        {"textAlign = Side", 1, -10000},   {"textAlign = 1", 1, -10000},    {"textAlign = left", 0, -10000},
    };
    for (const Case& c : cases) {
        auto check = Parsed<CCheckBoxDesc>(kElementCheckBox, c.lines);
        EXPECT_EQ(check->textAlign, c.textAlign) << c.lines;
        EXPECT_EQ(check->textOffset, c.textOffset) << c.lines;
    }
    EXPECT_EQ(Text(Parsed<CCheckBoxDesc>(kElementCheckBox, "caption = Sound")->text.caption), "Sound");
}

TEST(ElementDesc, DialogAndRootKeys) {
    // The tile counts narrow to 8 bits, so 258 - 256 = 2.
    auto dialog = Parsed<CDialogDesc>(kElementDialog,
                                      "bgCenterTilesX = 3\nbgCenterTilesY = 258\nbackground = \"imgBg\"\n"
                                      "color = 10, 20, 30\nsize_method = 2\nmodal = children");
    EXPECT_EQ(dialog->bgCenterTilesX, 3);
    EXPECT_EQ(dialog->bgCenterTilesY, 2);
    EXPECT_EQ(Text(dialog->background), "imgBg");
    EXPECT_TRUE(dialog->hasColor);
    EXPECT_EQ(dialog->r, 10);
    EXPECT_EQ(dialog->g, 20);
    EXPECT_EQ(dialog->b, 30);
    EXPECT_EQ(dialog->size_method, 2);
    EXPECT_EQ(dialog->modal, 2);
    EXPECT_EQ(Parsed<CDialogDesc>(kElementDialog, "modal = position")->modal, 1);
    // As with shoulder, an unknown word puts modal back to 0. A color with fewer than three
    // components leaves hasColor false.
    EXPECT_EQ(Parsed<CDialogDesc>(kElementDialog, "modal = children\nmodal = yes")->modal, 0);
    EXPECT_FALSE(Parsed<CDialogDesc>(kElementDialog, "color = 1, 2")->hasColor);

    // The modal key that a dialog accepts has no effect on a root, although the field can be read
    // there too.
    auto root = Parsed<CRootDesc>(kElementRoot,
                                  "modal = children\nalignBg = right\nalignBgV = center\nsize_method = 1");
    EXPECT_EQ(root->modal, 0);
    EXPECT_EQ(root->alignBg, 2);
    EXPECT_EQ(root->alignBgV, 1);
    EXPECT_EQ(root->size_method, 1);
    // "bottom" is a word for the vertical alignment only; for alignBg it counts as unknown and
    // gives 0.
    root = Parsed<CRootDesc>(kElementRoot, "alignBg = bottom\nalignBgV = bottom");
    EXPECT_EQ(root->alignBg, 0);
    EXPECT_EQ(root->alignBgV, 2);
    // Numbers are accepted as well as words and are not range-checked: 300 - 256 = 44.
    EXPECT_EQ(Parsed<CRootDesc>(kElementRoot, "alignBg = 300")->alignBg, 44);
}

// hasSides turns true as soon as one of the six left or right names is given. The middle column of
// center, top and bottom does not affect it.
TEST(ElementDesc, TiledBackgroundNamesAndSides) {
    auto plain = Parsed<CTiledBGDesc>(kElementTiledBG, "center = c\ntop = \"t\"\nbottom = b");
    EXPECT_FALSE(plain->hasSides);
    EXPECT_EQ(Text(plain->center), "c");
    EXPECT_EQ(Text(plain->top), "t");
    EXPECT_EQ(Text(plain->bottom), "b");
    for (const char* side : {"left", "left_top", "left_bottom", "right", "right_top", "right_bottom"}) {
        auto tiled = Parsed<CTiledBGDesc>(kElementTiledBG, std::string(side) + " = s");
        EXPECT_TRUE(tiled->hasSides) << side;
    }
    auto all = Parsed<CTiledBGDesc>(kElementTiledBG,
                                    "left_top = 1\nright_top = 3\nleft_bottom = 7\nright_bottom = 9");
    EXPECT_EQ(Text(all->left_top), "1");
    EXPECT_EQ(Text(all->right_top), "3");
    EXPECT_EQ(Text(all->left_bottom), "7");
    EXPECT_EQ(Text(all->right_bottom), "9");
}

// "vertical" is a bare word without a value. The frame numbers narrow to 8 bits, so 257 becomes 1,
// and max narrows to 16 bits, so 70000 becomes 4464.
TEST(ElementDesc, TunerKeys) {
    auto tuner =
        Parsed<CTunerDesc>(kElementTuner,
                           "vertical\ntunerId = bar\nfullId = \"fill\"\nhandleId = knob\ntunerFrame = 257\n"
                           "fullFrame = 2\nstep = 10\nmax = 70000\noffsetLeft = -3\noffsetRight = 4");
    EXPECT_TRUE(tuner->vertical);
    EXPECT_EQ(Text(tuner->tunerId), "bar");
    EXPECT_EQ(Text(tuner->fullId), "fill");
    EXPECT_EQ(Text(tuner->handleId), "knob");
    EXPECT_EQ(tuner->tunerFrame, 1);
    EXPECT_EQ(tuner->fullFrame, 2);
    EXPECT_EQ(tuner->step, 10);
    EXPECT_EQ(tuner->max, 4464);
    EXPECT_EQ(tuner->offsetLeft, -3);
    EXPECT_EQ(tuner->offsetRight, 4);
    // The word is recognised as a value too: naming a tuner picture "vertical" also turns the
    // tuner vertical.
    EXPECT_TRUE(Parsed<CTunerDesc>(kElementTuner, "tunerId = vertical")->vertical);
    EXPECT_FALSE(Parsed<CTunerDesc>(kElementTuner, "horizontal")->vertical);
}

TEST(ElementDesc, TextMultiAndTextInfoKeys) {
    struct AlignCase {
        const char* value;
        int32_t align;
    };
    // Numbers are stored unchecked in a signed 8-bit range, so 7 stays 7 and 200 - 256 = -56. The
    // unknown "x" gives 0, not the default of 1.
    const AlignCase aligns[] = {{"center", 1}, {"right", 2}, {"left", 0}, {"7", 7}, {"200", -56}, {"x", 0}};
    for (const AlignCase& c : aligns) {
        auto multi = Parsed<CTextMultiDesc>(kElementTextMulti, std::string("mt_align = ") + c.value);
        EXPECT_EQ(multi->mt_align, c.align) << c.value;
    }
    auto multi = Parsed<CTextMultiDesc>(kElementTextMulti, "row_add_dy = -2\ncaption = Rows");
    EXPECT_EQ(multi->row_add_dy, -2);
    EXPECT_EQ(Text(multi->text.caption), "Rows");

    struct InfoCase {
        const char* value;
        int8_t infoType;
    };
    // Only 1 and 3, or their words, survive; any other value tried here, even the 2 between them,
    // ends as 0.
    const InfoCase infos[] = {{"1", 1},        {"buildDate", 1}, {"\"buildDate\"", 1}, {"3", 3},
                              {"shopLink", 3}, {"2", 0},         {"other", 0}};
    for (const InfoCase& c : infos) {
        auto info = Parsed<CTextInfoDesc>(kElementTextInfo, std::string("infoType = ") + c.value);
        EXPECT_EQ(info->infoType, c.infoType) << c.value;
    }
}

// ParseKey reports whether the class knows the key. Unknown keys return false and are passed over
// without an error, and key names are case-sensitive, so "Center" does not fill center.
TEST(ElementDesc, KeysOfOtherClassesAreIgnored) {
    auto image = Parsed<CImageDesc>(kElementImage, "caption = Nope\nshoulder = left\nmodal = children");
    EXPECT_FALSE(image->ParseKey("caption", "x"));
    EXPECT_TRUE(image->ParseKey("frame", "2"));
    auto text = Parsed<CTextDesc>(kElementText, "file = a.png");
    EXPECT_FALSE(text->ParseKey("file", "a.png"));
    auto tiled = Parsed<CTiledBGDesc>(kElementTiledBG, "");
    EXPECT_FALSE(tiled->ParseKey("Center", "c"));
    EXPECT_TRUE(tiled->center.IsEmpty());
}

}  // namespace
