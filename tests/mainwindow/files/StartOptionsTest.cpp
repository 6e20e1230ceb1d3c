/*
 * Tests how command-line words become open requests, and how a hand-over to a running instance
 * rebuilds them. TOpenRequest holds a read option, a jump option, a jump value and a file name, as
 * the expected values show. A group takes an optional read option, then an optional jump option
 * with its number, then a file; options apply only to that file. The hand-over side makes file
 * names absolute against the sender's folder. It also feeds numbered records to a receiver, which
 * reports a step for each completed or refused group.
 */
#include "mainwindow/files/StartOptions.h"

#include "mainwindow/desktop/HandOverBatch.h"

#include <gtest/gtest.h>

namespace qx {
namespace {

using Args = std::vector<std::string>;

TEST(CommandLine, GroupsOfOptionsAndFiles)
{
    struct Case {
        Args In;
        std::optional<std::vector<TOpenRequest>> Out;
    };
    // Lower-case options are expected upper-cased. A word in file position, even "/R", is the file
    // name. Words that end before a group's file is reached are refused with nullopt.
    const std::vector<Case> cases = {
        {{"a.txt"}, std::vector<TOpenRequest>{{"", "", "", "a.txt"}}},
        {{"/R", "/J", "10", "a.txt", "b.txt"},
         std::vector<TOpenRequest>{{"/R", "/J", "10", "a.txt"}, {"", "", "", "b.txt"}}},
        {{"/rl", "/jl", "3", "a"}, std::vector<TOpenRequest>{{"/RL", "/JL", "3", "a"}}},
        {{"/j", "5", "a"}, std::vector<TOpenRequest>{{"", "/J", "5", "a"}}},
        // "/R" after "/J" is no option any more: it is the group's file name.
        {{"/J", "10", "/R", "a"}, std::vector<TOpenRequest>{{"", "/J", "10", "/R"}, {"", "", "", "a"}}},
        {{"/J"}, std::nullopt},
        {{"/J", "10"}, std::nullopt},
        {{"/R"}, std::nullopt},
        {{"a", "/RL"}, std::nullopt},
    };
    for (const Case& c : cases) {
        const auto got = ParseCommandLine(c.In);
        ASSERT_EQ(got.has_value(), c.Out.has_value()) << c.In.front();
        if (got) {
            EXPECT_EQ(*got, *c.Out) << c.In.front();
        }
    }
}

TEST(CommandLine, JumpNumbersAndFolders)
{
    // The whole string must be digits; anything else, or an empty string, gives 0.
    EXPECT_EQ(JumpNumber("12"), 12);
    EXPECT_EQ(JumpNumber("x"), 0);
    EXPECT_EQ(JumpNumber("12x"), 0);
    EXPECT_EQ(JumpNumber(""), 0);
    // An absolute name stays as it is; any other is joined with exactly one slash, and ".." is
    // kept, not resolved.
    EXPECT_EQ(JoinToFolder("a.txt", "/home/u"), "/home/u/a.txt");
    EXPECT_EQ(JoinToFolder("a.txt", "/home/u/"), "/home/u/a.txt");
    EXPECT_EQ(JoinToFolder("/x/a.txt", "/home/u"), "/x/a.txt");
    // A relative name with a folder part is the sender's too, never the receiver's.
    EXPECT_EQ(JoinToFolder("sub/a.txt", "/home/u"), "/home/u/sub/a.txt");
    EXPECT_EQ(JoinToFolder("../a.txt", "/home/u/"), "/home/u/../a.txt");
}

TEST(CommandLine, AHandOverSendsEveryFileNameAbsoluteAndTheRestAsItIs)
{
    const std::vector<std::pair<Args, Args>> cases = {
        {{"./h.txt", "/R", "/J", "10", "sub/h.txt", "/abs/h.txt"},
         {"/from/./h.txt", "/R", "/J", "10", "/from/sub/h.txt", "/abs/h.txt"}},
        // The jump value is no name; a refused sequence goes as it is.
        {{"/JL", "3", "../h.txt"}, {"/JL", "3", "/from/../h.txt"}},
        {{"a.txt", "/J"}, {"a.txt", "/J"}},
    };
    // Only file positions are joined to "/from"; options and the jump value 3 pass unchanged, and
    // a refused sequence is returned as given.
    for (const auto& [in, out] : cases) EXPECT_EQ(AbsoluteFileArguments(in, "/from"), out) << in.front();
    const auto records = HandOverRecords("/bin/QxEditor", "/from", {"sub/h.txt"});
    ASSERT_EQ(records.size(), 3u);
    // The file name comes after two leading records.
    EXPECT_EQ(records[2].Text, "/from/sub/h.txt");
}

struct Fed {
    THandOverReceiver::TStep Step;
    TOpenRequest Request;
};

// Sends the program and folder tags first, then the records numbered from 1. Each step other than
// None is kept together with the request built at that point.
std::vector<Fed> Feed(THandOverReceiver& R, const Args& Records)
{
    std::vector<Fed> out;
    R.Feed(HandOverProgramTag, "/usr/bin/QxEditor");
    R.Feed(HandOverFolderTag, "/sender");
    for (size_t i = 0; i < Records.size(); ++i) {
        const auto step = R.Feed(static_cast<int>(i + 1), Records[i]);
        if (step != THandOverReceiver::TStep::None) out.push_back({step, R.Request()});
    }
    return out;
}

TEST(HandOver, OptionsApplyToTheNextFileOnlyAndNamesJoinTheSendersFolder)
{
    THandOverReceiver r;
    const auto got = Feed(r, {"/R", "/J", "10", "a.txt", "b.txt"});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].Request, (TOpenRequest{"/R", "/J", "10", "/sender/a.txt"}));
    EXPECT_EQ(got[1].Request, (TOpenRequest{"", "", "", "/sender/b.txt"}));
}

TEST(HandOver, AReadOptionAfterAJumpIsRefusedAndTheCollectionStartsAgain)
{
    THandOverReceiver r;
    // "/R" after "/J 10" gives BadOption; a.txt then opens with no options.
    const auto got = Feed(r, {"/J", "10", "/R", "a.txt"});
    ASSERT_EQ(got.size(), 2u);
    EXPECT_EQ(got[0].Step, THandOverReceiver::TStep::BadOption);
    EXPECT_EQ(got[1].Step, THandOverReceiver::TStep::Open);
    EXPECT_EQ(got[1].Request, (TOpenRequest{"", "", "", "/sender/a.txt"}));
}

TEST(HandOver, ANewSenderDropsAHalfGroup)
{
    THandOverReceiver r;
    EXPECT_TRUE(Feed(r, {"/R", "/J"}).empty());
    // The second Feed sends the program and folder tags again, which drops the "/R /J" left from
    // the first, so c.txt opens bare.
    const auto got = Feed(r, {"c.txt"});
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Request, (TOpenRequest{"", "", "", "/sender/c.txt"}));
}

} // namespace
} // namespace qx
