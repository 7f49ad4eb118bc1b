#include <gtest/gtest.h>

#include "game/play/GameplayScreen.h"
#include "tests/game/play/PlayFixture.h"
#include "tests/support/TestNode.h"

namespace {

// Two children standing for HUD buttons beside the world's own.
struct TwoChildren {
    TwoChildren() : a(new CTestNode(world.screen)), b(new CTestNode(world.screen)) {}
    ~TwoChildren() {
        for (CTestNode* node : {a, b}) {
            if (node->parent != nullptr) node->parent->RemoveChild(node);
            delete node;
        }
    }

    PlayWorld world;
    CTestNode* a;
    CTestNode* b;
};

}  // namespace

// Whether the HUD or the keypad cursor has the arrows is the screen's focus, and no removal moves them: a
// removed focus is gone, an empty one stays empty, another child keeps it.
TEST(GameplayScreenFocus, ARemovalHandsTheFocusToNoOtherChild) {
    struct Case {
        const char* name;
        bool focusOnB;
        bool removeB;
        bool expectB;
    };
    const Case cases[] = {
        {"the removed focus", true, true, false},
        {"an empty focus", false, false, false},
        {"another child's focus", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TwoChildren t;
        ASSERT_TRUE(t.world.ready);
        CGameplayScreen& screen = *t.world.screen;
        screen.SetFocus(c.focusOnB ? t.b : nullptr);
        screen.RemoveChild(c.removeB ? t.b : t.a);
        EXPECT_EQ(screen.GetFocus(), c.expectB ? t.b : nullptr);
    }
}
