/*
 * Reads the loader's tips, one to a line, and checks their number, the first and last of them and
 * the form of each, so that a tip lost, added or split over two lines is noticed.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> ReadTips() {
    std::ifstream in(DV_LOADER_TIPS);
    std::vector<std::string> tips;
    for (std::string line; std::getline(in, line);)
        tips.push_back(line);
    return tips;
}

// The loader numbers its tips 0..72 and shows each as one line.
TEST(LoaderTips, SeventyThreeOneLineTipsWithTheirPrefixes) {
    const std::vector<std::string> tips = ReadTips();
    ASSERT_EQ(tips.size(), 73u);
    EXPECT_EQ(tips.front(), "TIP: Visit Trading Posts to exchange one kind of resource for another.");
    EXPECT_EQ(tips.back(), "TIP: Enemy characters show up on your minimap.");
    for (size_t i = 0; i < tips.size(); ++i) {
        const std::string& tip = tips[i];
        const bool prefixed = tip.rfind("TIP: ", 0) == 0 || tip.rfind("FACT: ", 0) == 0 ||
                              tip.rfind("Fortune Cookie Says: ", 0) == 0;
        EXPECT_TRUE(prefixed) << "tip " << i << ": " << tip;
        // std::getline takes off only the '\n', so a carriage return left before it would become
        // part of the tip.
        EXPECT_EQ(tip.find('\r'), std::string::npos) << "tip " << i;
    }
}

}  // namespace
