// Arrays: construction forms, identity against equality, ordering, and the slice and splice tables.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/utils/Arrays.h"
#include "core/utils/Point.h"
#include "engine/base/Log.h"

namespace {

using engine::Variant;
using Norvane::Core::Utils::Arrays;
using Norvane::Core::Utils::Point;
using List = Arrays::List;

// Each call builds a new list, so a test that changes its copy leaves the others at a, b, c.
List Abc() {
    return {Variant("a"), Variant("b"), Variant("c")};
}

// Wraps the raw list to borrow ToString, which writes a comma after each element: two elements
// give "b,c," and no elements give no text.
std::string Text(const List& list) {
    return Arrays(list).ToString();
}

TEST(ArraysTest, ConstructionForms) {
    Arrays grid(2, 3, Variant(7));
    EXPECT_EQ(grid.length(), 2);
    EXPECT_EQ(grid.Item(1, 2), Variant(7));
    grid.Item(0, 0) = Variant(1);
    EXPECT_EQ(grid.Item(1, 0), Variant(7));  // each row is a list of its own

    // A second size of zero asks for a flat list instead of rows, so the value itself is repeated
    // three times. A first size of zero gives an empty list whatever the second is.
    Arrays flat(3, 0, Variant("v"));
    EXPECT_EQ(flat.ToString(), "v,v,v,");
    EXPECT_EQ(Arrays(0, 4, Variant(1)).Count(), 0);

    auto inner = Arrays::Make({Variant(1)});
    Arrays copy(List{Variant(inner)});
    copy.Item(0, 0) = Variant(2);
    EXPECT_EQ(inner->Item(0), Variant(1));  // copied one level deep
}

TEST(ArraysTest, ContainsIsIdentityIndexOfIsEquality) {
    auto point = std::make_shared<Point>(1, 1);
    Arrays list(List{Variant(5), Variant(point)});
    // A number wrapped a second time is not the same object, so Contains misses the 5 that IndexOf
    // finds at 0. A Point is found through the same shared pointer, not through another one with
    // equal coordinates.
    EXPECT_FALSE(list.Contains(Variant(5)));
    EXPECT_EQ(list.IndexOf(Variant(5)), 0);
    EXPECT_TRUE(list.Contains(Variant(point)));
    EXPECT_FALSE(list.Contains(Variant(std::make_shared<Point>(1, 1))));
    EXPECT_EQ(list.IndexOf(Variant(6)), -1);
}

TEST(ArraysTest, StackAndQueueOperations) {
    Arrays list(Abc());
    EXPECT_EQ(list.pop(), Variant("c"));
    EXPECT_EQ(list.shift(), Variant("a"));
    // An Arrays argument is spread out, not nested. Only "b" is left at this point, so adding 1
    // and 2 in front, in their own order, returns the new length 3.
    EXPECT_EQ(list.unshift(Variant(Arrays::Make({Variant(1), Variant(2)}))), 3);
    EXPECT_EQ(list.ToString(), "1,2,b,");
    list.reverse();
    EXPECT_EQ(list.ToString(), "b,2,1,");
    Arrays empty;
    EXPECT_TRUE(empty.pop().IsEmpty());
    EXPECT_TRUE(empty.shift().IsEmpty());
    EXPECT_EQ(empty.ToString(), "");
}

TEST(ArraysTest, SortIsDescending) {
    Arrays list(List{Variant(3), Variant(1), Variant(2)});
    list.sort();
    EXPECT_EQ(list.ToString(), "3,2,1,");
    // Building and printing a list keep the order given; it takes sort() to put the larger value
    // first.
    EXPECT_EQ(Arrays(List{Variant(1), Variant(2)}).ToString(), "1,2,");
}

TEST(ArraysTest, SliceCases) {
    const Arrays list(Abc());
    struct Case {
        int start;
        int end;
        std::string expected;
    };
    // The end is exclusive, and negative positions count from the back: (1, -1) on three elements
    // is 1 up to 2, giving "b". A start before the front becomes 0. An end past the length is not
    // simply cut back: 5 yields nothing, while 20000 yields the whole list.
    const Case cases[] = {
        {1, Arrays::kToEnd, "b,c,"},
        {-2, Arrays::kToEnd, "b,c,"},
        {-5, Arrays::kToEnd, "a,b,c,"},
        {0, 2, "a,b,"},
        {0, 5, ""},
        {2, 2, ""},
        {-1, 2, ""},
        {1, -1, "b,"},
        {2, -1, ""},
        {-1, -1, ""},
        {0, 20000, "a,b,c,"},
        {0, 3, "a,b,c,"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Text(list.slice(c.start, c.end)), c.expected) << c.start << ", " << c.end;
    }
}

TEST(ArraysTest, SpliceCases) {
    const Variant x("x");
    const Variant pair(Arrays::Make({Variant("p"), Variant("q")}));
    struct Case {
        int start;
        int count;
        Variant value;
        std::string removed;
        std::string left;
    };
    // The value goes in where the elements came out, and a pair is spread. A start past the end
    // appends, and a count past the end stops there. With -5 the start lies before the front:
    // nothing is removed even with a count of 1, the value goes in front, and an empty value is
    // inserted as an element, which the other rows with an empty value don't do.
    const Case cases[] = {
        {1, 1, x, "b,", "a,x,c,"},      {-1, 1, {}, "c,", "a,b,"},       {5, 0, x, "", "a,b,c,x,"},
        {5, 0, {}, "", "a,b,c,"},       {3, 0, pair, "", "a,b,c,p,q,"},  {0, 9, {}, "a,b,c,", ""},
        {1, 0, pair, "", "a,p,q,b,c,"}, {-2, 1, pair, "b,", "a,p,q,c,"}, {-5, 1, pair, "", "p,q,a,b,c,"},
        {-5, 0, x, "", "x,a,b,c,"},     {-5, 0, {}, "", ",a,b,c,"},      {1, -1, {}, "", "a,b,c,"},
    };
    for (const Case& c : cases) {
        // splice changes the list in place, so each row needs its own.
        Arrays list(Abc());
        EXPECT_EQ(Text(list.splice(c.start, c.count, c.value)), c.removed) << c.start << ", " << c.count;
        EXPECT_EQ(list.ToString(), c.left) << c.start << ", " << c.count;
    }
}

TEST(ArraysTest, RandomOrderAndCloneKeepTheElements) {
    Arrays list(List{Variant(1), Variant(2), Variant(3), Variant(4)});
    list.RandomOrder();
    // Sorting after the shuffle makes the result independent of the random order, while a lost or
    // doubled element would still show.
    list.sort();
    EXPECT_EQ(list.ToString(), "4,3,2,1,");
    auto clone = list.Clone();
    clone->push(Variant(0));
    EXPECT_EQ(list.Count(), 4);
    EXPECT_EQ(clone->Count(), 5);
}

TEST(ArraysTest, OutOfRangeItemLogsAndReadsEmpty) {
    // The capture has to exist before the reads, since each of the two failed reads is expected to
    // log one line.
    engine::CaptureLog log;
    Arrays list(Abc());
    EXPECT_TRUE(list.Item(3).IsEmpty());
    EXPECT_TRUE(list.Item(0, 0).IsEmpty());  // "a" is not a list
    EXPECT_EQ(log.Lines().size(), 2u);
}

}  // namespace
