/*
 * Pins down how the engine's arrays, linked list and release helper grow, order and free their
 * elements. The array tests read the public fields directly, so the storage policy is checked
 * along with the contents. Ownership is checked through a small type that counts its own
 * destructions in an integer held by the test.
 */
#include <gtest/gtest.h>

#include "engine/core/DynArray.h"
#include "engine/core/LinkedList.h"
#include "engine/core/OwningArray.h"
#include "engine/core/ReleaseOwned.h"
#include "engine/core/Vec2.h"

namespace {

TEST(DynArray, GrowsByItsStep) {
    struct Case {
        int32_t growBy;
        int appends;
        int32_t capacity;
    };
    // Capacity rises in whole steps: 6 appends with a step of 5 need two steps, hence 10, and 65
    // with a step of 64 need 128.
    const Case cases[] = {{1, 5, 5}, {5, 1, 5}, {5, 5, 5}, {5, 6, 10}, {64, 65, 128}};
    for (const Case& c : cases) {
        CDynArray<int32_t> array(c.growBy);
        int reallocations = 0;
        for (int i = 0; i < c.appends; ++i) {
            const int32_t* before = array.items;
            ASSERT_TRUE(array.Add(i * 3));
            if (array.items != before) ++reallocations;
        }
        EXPECT_EQ(array.count, c.appends);
        EXPECT_EQ(array.capacity, c.capacity) << "growBy " << c.growBy;
        // Appends divided by the step, rounded up: (6 + 5 - 1) / 5 = 2. The first block counts
        // too, since the pointer changes on the first Add.
        EXPECT_EQ(reallocations, (c.appends + c.growBy - 1) / c.growBy);
        for (int i = 0; i < c.appends; ++i)
            EXPECT_EQ(array.items[i], i * 3);
    }
}

TEST(DynArray, InsertAndRemoveMoveTheRightElements) {
    CDynArray<int32_t> array(1);
    for (int32_t v : {10, 20, 30})
        array.Add(v);
    ASSERT_TRUE(array.InsertAt(0, 5));
    // An index equal to the count is valid and appends.
    ASSERT_TRUE(array.InsertAt(array.count, 40));
    // The array is 5, 10, 20, 30, 40 by now, so 15 pushes 20 and all after it up by one.
    ASSERT_TRUE(array.InsertAt(2, 15));
    const int32_t expected[] = {5, 10, 15, 20, 30, 40};
    ASSERT_EQ(array.count, 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(array[i], expected[i]);

    array.RemoveAt(array.count - 1);
    EXPECT_EQ(array.count, 5);
    EXPECT_EQ(array[4], 30);
    array.RemoveAt(0);
    EXPECT_EQ(array[0], 10);
    EXPECT_EQ(array.count, 4);
}

TEST(DynArray, RemoveAllKeepsTheStep) {
    CDynArray<Vec2> array(10);
    array.Add(Vec2{1, 2});
    array.RemoveAll();
    EXPECT_EQ(array.items, nullptr);
    EXPECT_EQ(array.count, 0);
    EXPECT_EQ(array.capacity, 0);
    // The step outlives the storage, so the next Add allocates room for 10 again and not for 1.
    EXPECT_EQ(array.growBy, 10);
    array.Add(Vec2{3, 4});
    EXPECT_EQ(array.capacity, 10);
    EXPECT_EQ(array[0].y, 4);
}

// The counter lives outside the object, so it can still be read after the deletion.
struct Counted {
    explicit Counted(int* counter) : deletions(counter) {}
    virtual ~Counted() { ++*deletions; }
    int* deletions;
};

TEST(OwningArray, DeletesEveryElementAndSkipsNullSlots) {
    int deletions = 0;
    {
        COwningArray<Counted> array(1);
        array.Add(new Counted(&deletions));
        array.Add(nullptr);
        array.Add(new Counted(&deletions));
        array.DeleteAll();
        EXPECT_EQ(deletions, 2);
        EXPECT_EQ(array.count, 0);
        EXPECT_EQ(array.capacity, 0);
        array.Add(new Counted(&deletions));
    }
    // The third deletion comes from the array's destructor at the end of the block; DeleteAll left
    // the array usable.
    EXPECT_EQ(deletions, 3);
}

TEST(OwningArray, AddNewStoresWhatItMakes) {
    int deletions = 0;
    {
        COwningArray<Counted> array(1);
        Counted* first = array.AddNew(&deletions);
        Counted* second = array.AddNew(&deletions);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, first);
        EXPECT_EQ(array.count, 2);
        EXPECT_EQ(array[0], first);
        EXPECT_EQ(array[1], second);
        // Shows that AddNew hands its arguments to the element's constructor.
        EXPECT_EQ(second->deletions, &deletions);
    }
    EXPECT_EQ(deletions, 2);

    COwningArray<Vec2> points(4);
    const Vec2* point = points.AddNew(Vec2{3, -4});
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->x, 3);
    EXPECT_EQ(point->y, -4);
}

TEST(ReleaseOwned, DeletesOnceAndClearsThePointer) {
    int deletions = 0;
    auto* owned = new Counted(&deletions);
    ReleaseOwned(owned);
    EXPECT_EQ(owned, nullptr);
    // The first call set the pointer to null, so this one must delete nothing.
    ReleaseOwned(owned);
    EXPECT_EQ(deletions, 1);
}

TEST(LinkedList, AddTailLinksBothWays) {
    CLinkedList<int32_t> list;
    LinkedListNode<int32_t>* only = list.AddTail(7);
    EXPECT_EQ(list.first, only);
    EXPECT_EQ(list.last, only);
    list.AddTail(8);
    list.AddTail(9);
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.last->prev->value, 8);
    EXPECT_EQ(list.first->next->next, list.last);
    EXPECT_EQ(list.GetAt(0), 7);
    EXPECT_EQ(list.GetAt(2), 9);
    // Past the end the list gives a zero value instead of failing; for a list of pointers that is
    // null.
    EXPECT_EQ(list.GetAt(3), 0);
    EXPECT_TRUE(list.Contains(8));
    EXPECT_FALSE(list.Contains(10));
    list.RemoveAll();
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.first, nullptr);
}

TEST(LinkedList, IteratorVisitsInOrderAndCanStopEarly) {
    int a = 1, b = 2, c = 3;
    CLinkedList<int*> list;
    for (int* p : {&a, &b, &c})
        list.AddTail(p);
    EXPECT_EQ(list.GetAt(5), nullptr);
    int sum = 0;
    // Next returns the current value and moves on, so the loop header has no step of its own.
    for (auto it = CLinkedList<int*>::Begin(&list); it.IsValid();)
        sum = sum * 10 + *it.Next();
    // Each value becomes a decimal digit (1, 12, 123), so a wrong order would show, which a plain
    // sum would hide.
    EXPECT_EQ(sum, 123);

    auto it = CLinkedList<int*>::Begin(&list);
    it.Next();
    it.Clear();
    EXPECT_FALSE(it.IsValid());
    EXPECT_FALSE(CLinkedList<int*>::Begin(nullptr).IsValid());
}

}  // namespace
