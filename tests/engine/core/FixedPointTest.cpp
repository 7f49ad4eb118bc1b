/*
 * Checks the 24.8 fixed-point arithmetic, in which 256 stands for 1.0, and the vector, rectangle,
 * angle and checksum helpers. Most tests run a table of inputs with exact expected integers, so
 * rounding is part of what is tested. Several rows hold results that differ from the plain
 * mathematical answer and must stay as they are.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "engine/core/Crc16.h"
#include "engine/core/FixedPoint.h"
#include "engine/core/Rect.h"
#include "engine/core/Vec2.h"

namespace {

TEST(FixedPoint, MulDivSqrt) {
    struct Case {
        int32_t a, b, product;
    };
    // The product is divided by 256: 384 * 512 / 256 = 768, that is 1.5 * 2 = 3.
    for (const Case& c :
         {Case{384, 512, 768}, Case{-256, 256, -256}, Case{-384, 384, -576}, Case{65536, 65536, 16777216}}) {
        int32_t v = c.a;
        FixedMul(v, c.b);
        EXPECT_EQ(v, c.product) << c.a << "*" << c.b;
    }
    struct DivCase {
        int32_t a, b, quotient;
    };
    // The dividend is scaled up by 256 first: 100 * 256 / 768 = 33.3, cut to 33.
    for (const DivCase& c : {DivCase{768, 512, 384}, DivCase{-768, 512, -384}, DivCase{256, 256, 256},
                             DivCase{100, 3 * 256, 33}}) {
        int32_t v = c.a;
        FixedDiv(v, c.b);
        EXPECT_EQ(v, c.quotient) << c.a << "/" << c.b;
    }
    struct SqrtCase {
        int32_t v, root;
    };
    // The root is scaled back to 24.8: 512 is 2.0, whose root 1.4142 times 256 gives 362.
    for (const SqrtCase& c : {SqrtCase{1024, 512}, SqrtCase{512, 362}, SqrtCase{0, 0}, SqrtCase{256, 256}}) {
        EXPECT_EQ(FixedSqrt(c.v), c.root) << c.v;
    }
}

TEST(FixedPoint, DivisionByATinyDivisorSaturatesInsteadOfTrapping) {
    struct Case {
        int32_t a, b, result;
    };
    // 768 / 15 would be 13107 and fit, yet INT_MAX is expected: a tiny divisor saturates by its
    // size, with the dividend's sign, and 0 / 0 stays 0. In the last row the exact quotient is
    // 2^31, one more than INT_MAX, and INT_MIN is expected.
    for (const Case& c : {Case{768, 0, INT_MAX}, Case{768, 15, INT_MAX}, Case{-768, 3, INT_MIN},
                          Case{0, 0, 0}, Case{-134217728, -16, INT_MIN}}) {
        int32_t v = c.a;
        FixedDiv(v, c.b);
        EXPECT_EQ(v, c.result) << c.a << "/" << c.b;
    }
}

TEST(Vec2, LengthAndNormalize) {
    EXPECT_EQ((Vec2{768, 1024}.Length()), 1280);
    // At 46337 the reduced path starts and loses one unit against the exact length.
    EXPECT_EQ((Vec2{46336, 0}.Length()), 46336);
    EXPECT_EQ((Vec2{46337, 0}.Length()), 46336);
    EXPECT_EQ((Vec2{-46337, 0}.Length()), 46336);

    Vec2 zero;
    // A zero length must not be divided by; the vector stays zero.
    zero.Normalize();
    EXPECT_EQ(zero.x, 0);
    EXPECT_EQ(zero.y, 0);
    Vec2 v{768, 1024};
    v.Normalize();
    EXPECT_EQ(v.x, 153);  // 0.6 in 24.8, truncated
    EXPECT_EQ(v.y, 204);

    Vec2 s{512, -256};
    s.Scale(384);
    EXPECT_EQ(s.x, 768);
    EXPECT_EQ(s.y, -384);
    s.Sub(768, -384);
    EXPECT_EQ(s.x, 0);
    EXPECT_EQ(s.y, 0);
}

TEST(Rect, IntersectWritesEachAxisOnItsOwn) {
    struct Case {
        Rect a, b;
        bool hit;
        Rect out;
    };
    // Rectangles that only touch count as a hit with zero width. On a miss the failing axis gets
    // no extent while the other keeps its overlap, as in the second row with width 0 and height 5.
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, true, {10, 0, 0, 5}},
        {{0, 0, 10, 10}, {20, 0, 5, 5}, false, {0, 0, 0, 5}},
        {{0, 0, 10, 10}, {2, 3, 4, 20}, true, {2, 3, 4, 7}},
        {{0, 0, 10, 10}, {0, 11, 10, 2}, false, {0, 0, 10, 0}},
        {{-5, -5, 10, 10}, {0, 0, 10, 10}, true, {0, 0, 5, 5}},
    };
    for (const Case& c : cases) {
        // Filled with 99 so that a field left unwritten would show, on a miss as well.
        Rect out{99, 99, 99, 99};
        EXPECT_EQ(c.a.Intersect(c.b, out), c.hit);
        EXPECT_EQ(out.x, c.out.x);
        EXPECT_EQ(out.y, c.out.y);
        EXPECT_EQ(out.w, c.out.w);
        EXPECT_EQ(out.h, c.out.h);
    }
}

TEST(Rect, PointInRectIncludesAllEdges) {
    const Rect r{10, 20, 5, 5};
    struct Case {
        int32_t x, y;
        bool inside;
    };
    for (const Case& c :
         {Case{10, 20, true}, Case{15, 25, true}, Case{15, 20, true}, Case{10, 25, true}, Case{9, 22, false},
          Case{16, 22, false}, Case{12, 26, false}, Case{12, 19, false}}) {
        EXPECT_EQ(PointInRect(c.x, c.y, r), c.inside) << c.x << "," << c.y;
    }
    // The point is in whole units and the rectangle in 24.8, and the far edge 10 + 5 = 15 is still
    // inside.
    EXPECT_TRUE(PointInRectFixed(15, 25, Rect{10 << 8, 20 << 8, 5 << 8, 5 << 8}));
    EXPECT_FALSE(PointInRectFixed(16, 25, Rect{10 << 8, 20 << 8, 5 << 8, 5 << 8}));
}

TEST(DirectionAngle, FollowsTheTableInEveryOctant) {
    struct Case {
        int32_t dx, dy, degrees;
    };
    // Due east gives 360 and not 0, and the zero vector gives 270. Other octants mirror the first:
    // (40, 20) gives 26, so (-40, 20) gives 180 - 26 = 154 and (40, -20) gives 360 - 26 = 334.
    const Case cases[] = {
        {1, 0, 360},     {0, 1, 90},      {0, 0, 270},    {0, -1, 270},   {1, 1, 45},
        {-1, 0, 180},    {-1, 1, 135},    {-1, -1, 225},  {1, -1, 315},   {40, 1, 0},
        {40, 2, 1},      {40, 20, 26},    {20, 40, 64},   {-40, 20, 154}, {-20, 40, 116},
        {-40, -20, 206}, {-20, -40, 244}, {40, -20, 334}, {20, -40, 296},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DirectionAngle(c.dx, c.dy), c.degrees) << c.dx << "," << c.dy;
}

TEST(Crc16, X25WithTheBytesSwapped) {
    // The standard X-25 check value for these nine digits is 0x906E; exchanging its two bytes
    // gives 0x6E90.
    EXPECT_EQ(Crc16("123456789", 9), 0x6E90);
    EXPECT_EQ(Crc16("", 0), 0);
    EXPECT_EQ(Crc16("123456789", 0), 0);
    // The length counts modulo 65536: 65536 + 9 bytes check the same as the first 9.
    std::vector<char> big(65536 + 9, 'x');
    std::memcpy(big.data(), "123456789", 9);
    EXPECT_EQ(Crc16(big.data(), static_cast<int32_t>(big.size())), 0x6E90);
}

}  // namespace
