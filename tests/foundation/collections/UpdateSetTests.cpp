/*
 * Checks a set and a map that may be changed while they are being walked. The set tests write
 * changes as short scripts, run them before or inside a walk, and compare the letters visited with
 * the order left behind. The map test looks at the values a walk hands over when its action
 * replaces or removes entries.
 */
#include "foundation/collections/UpdateMap.h"
#include "foundation/collections/UpdateSet.h"

#include <gmock/gmock.h>

#include <memory>

namespace
{

using namespace TqGame::Collections;

/// Runs a script on a set of letters: "+x" adds, "-x" removes, "!" clears, "*" walks in brackets.
std::string Apply(UpdateSet<char>& set, std::string_view script)
{
    std::string trace;
    for (std::size_t at = 0; at < script.size(); ++at)
    {
        if (script[at] == '+')
            set.Add(script[++at]);
        else if (script[at] == '-')
            set.Remove(script[++at]);
        else if (script[at] == '!')
            set.Clear();
        else
            set.Update([&](char item) { trace += item; });
    }
    // Walks of one script share a single pair of brackets: "*+a*" on b and c gives "(bcbca)".
    return trace.empty() ? trace : '(' + trace + ')';
}

TEST(UpdateSet, ToleratesEveryChangeDuringAWalk)
{
    struct Case
    {
        std::string_view WhenAtB;
        std::string_view Visited;
        std::string_view OrderAfter;
    };
    // "-c+d+c" puts c back before the walk reaches its place, so c stays ahead of d. After
    // "!+x+y+a+z" the running walk goes on to z alone.
    const Case cases[] = {
        {"+d", "abcd", "(abcd)"},     {"-c", "ab", "(ab)"},           {"-a", "abc", "(bc)"},
        {"-c+d+c", "abcd", "(abcd)"}, {"-a+a", "abc", "(abc)"},       {"-b+b", "abc", "(abc)"},
        {"+a+c", "abc", "(abc)"},     {"*", "ab(abc)c", "(abc)"},     {"-a+a+d*", "ab(abcd)cd", "(abcd)"},
        {"!+e", "ab", "(e)"},         {"!+x+y+a+z", "abz", "(xyaz)"},
    };
    for (const Case& test : cases)
    {
        UpdateSet<char> set;
        Apply(set, "+a+b+c");
        std::string visited;
        set.Update([&](const char& item) {
            const std::string nested = item == 'b' ? Apply(set, test.WhenAtB) : "";
            visited += item + nested;
        });
        EXPECT_EQ(visited, test.Visited) << test.WhenAtB;
        EXPECT_EQ(Apply(set, "*"), test.OrderAfter) << test.WhenAtB;
        // The walk above may drop removed elements, so a second one checks that the order holds.
        EXPECT_EQ(Apply(set, "*"), test.OrderAfter) << test.WhenAtB;
        EXPECT_EQ(set.Count(), std::ssize(test.OrderAfter) - 2) << test.WhenAtB;
    }
}

TEST(UpdateSet, AnElementKeepsItsPlaceUntilAWalkFindsItAbsent)
{
    UpdateSet<char> set;
    EXPECT_EQ(Apply(set, "+a+b-a+a*"), "(ab)");
    EXPECT_EQ(Apply(set, "-a-b*+b+a*"), "(ab)") << "a walk of an empty set drops nothing";

    // A walk without an action still drops the place of a, so adding a again puts it behind b.
    set.Remove('a');
    set.Update(nullptr);
    EXPECT_EQ(Apply(set, "+a*"), "(ba)");

    set.Remove('b');
    std::string visited;
    // The walk drops the absent b first; the action for a then adds b at the end, where the same
    // walk still meets it.
    set.Update([&](char item) {
        visited += item;
        set.Add('b');
    });
    EXPECT_EQ(visited, "ab");
    EXPECT_EQ(Apply(set, "*"), "(ab)");
}

TEST(UpdateSet, StaysSoundAfterAnActionThrows)
{
    UpdateSet<char> set;
    Apply(set, "+a+b+c-a");
    EXPECT_THROW(set.Update([](char) { throw std::runtime_error(""); }), std::runtime_error);
    EXPECT_EQ(Apply(set, "*+a*"), "(bcbca)");
}

TEST(UpdateMap, HandsOverTheValueOfTheMomentAndHoldsItDuringTheCall)
{
    UpdateMap<int, std::shared_ptr<std::string>> map;
    map.Add(1, std::make_shared<std::string>("one"));
    map.Set(2, std::make_shared<std::string>("old"));
    EXPECT_THROW(map.Add(1, nullptr), Engine::ArgumentException);

    std::string visited;
    map.Update([&](int key, const std::shared_ptr<std::string>& value) {
        if (key == 1)
            map.Set(2, std::make_shared<std::string>("new"));
        // Takes away the map's own pointer to the value of key 1, so the next line relies on the
        // one the walk holds. At key 2 it removes nothing.
        map.Remove(1);
        visited += *value;
    });
    EXPECT_EQ(visited, "onenew");
    EXPECT_THROW(std::ignore = map[1], Engine::KeyNotFoundException);
    EXPECT_FALSE(map.TryGetValue(1));
    EXPECT_EQ(std::ranges::distance(map.Keys()), 1);
    EXPECT_EQ(*map.Values().front(), "new");
}

} // namespace
