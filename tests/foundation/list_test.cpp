/*
 * Tests TList holding shared_ptr<TObject>. ForEach<T> visits only elements of type T, and a walk
 * must survive removals and a Clear made from inside its callback. The ends, indexing and counting
 * are checked, and destroying a very long list must not recurse deeply.
 */
#include "foundation/list.hpp"

#include <gtest/gtest.h>

#include "foundation/object.hpp"

namespace {

struct TNum : TObject {
    explicit TNum(int v) : v(v) {}
    int v;
};
struct TOther : TObject {};

std::vector<int> Values(const TList<TObject>& list) {
    std::vector<int> out;
    // Elements that are not TNum are skipped, as TypedWalkSkipsOtherTypes shows.
    list.ForEach<TNum>([&](const std::shared_ptr<TNum>& n) { out.push_back(n->v); });
    return out;
}

TEST(ListTest, WalkSurvivesRemovalOfCurrentAndLaterElements) {
    TList<TObject> list;
    std::vector<std::shared_ptr<TNum>> nums;
    for (int i = 0; i < 5; ++i) {
        nums.push_back(std::make_shared<TNum>(i));
        list.AddLast(nums.back());
    }
    std::vector<int> visited;
    list.ForEach<TNum>([&](const std::shared_ptr<TNum>& n) {
        visited.push_back(n->v);
        if (n->v == 1) {
            list.Remove(n);         // itself
            list.Remove(nums[2]);   // the next one: skipped
            list.Remove(nums[0]);   // one already visited
        }
    });
    // Element 2 is removed before its turn, so it is never visited. Removing the visited 0 and the
    // current 1 does not stop the walk from reaching 3 and 4.
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(Values(list), (std::vector<int>{3, 4}));
    EXPECT_EQ(list.Count(), 2u);
}

TEST(ListTest, ClearDuringWalkEndsIt) {
    TList<TObject> list;
    for (int i = 0; i < 3; ++i) list.AddLast(std::make_shared<TNum>(i));
    int visits = 0;
    list.ForEach<TNum>([&](const std::shared_ptr<TNum>&) {
        ++visits;
        list.Clear();
    });
    // A Clear inside the callback ends the walk after one visit, and the list stays usable
    // afterwards.
    EXPECT_EQ(visits, 1);
    EXPECT_TRUE(list.IsEmpty());
    list.AddLast(std::make_shared<TNum>(7));
    EXPECT_EQ(Values(list), (std::vector<int>{7}));
}

TEST(ListTest, TypedWalkSkipsOtherTypes) {
    TList<TObject> list;
    list.AddLast(std::make_shared<TOther>());
    list.AddLast(std::make_shared<TNum>(1));
    list.AddLast(std::make_shared<TOther>());
    list.AddFirst(std::make_shared<TNum>(0));
    EXPECT_EQ(Values(list), (std::vector<int>{0, 1}));
    // Count includes elements of every type, not just TNum.
    EXPECT_EQ(list.Count(), 4u);
}

TEST(ListTest, EndsAndIndexes) {
    TList<TObject> list;
    // RemoveLast on an empty list returns nullptr.
    EXPECT_EQ(list.RemoveLast(), nullptr);
    for (int i = 0; i < 3; ++i) list.AddLast(std::make_shared<TNum>(i));
    EXPECT_EQ(std::static_pointer_cast<TNum>(list.RemoveLast())->v, 2);
    EXPECT_EQ(std::static_pointer_cast<TNum>(list.Last())->v, 1);
    EXPECT_EQ(std::static_pointer_cast<TNum>(list.RemoveFirst())->v, 0);
    EXPECT_EQ(std::static_pointer_cast<TNum>(list.ValueAtIndex(0))->v, 1);
    // An index past the end throws std::runtime_error.
    EXPECT_THROW(list.ValueAtIndex(1), std::runtime_error);
    list.AddLast(std::make_shared<TNum>(5));  // the tail is right after removals
    EXPECT_EQ(Values(list), (std::vector<int>{1, 5}));
}

TEST(ListTest, LongListsFreeWithoutDeepRecursion) {
    auto list = std::make_unique<TList<TObject>>();
    for (int i = 0; i < 300000; ++i) list->AddLast(std::make_shared<TNum>(i));
    // Destroying 300000 elements must finish without overflowing the stack.
    list.reset();
    SUCCEED();
}

}  // namespace
