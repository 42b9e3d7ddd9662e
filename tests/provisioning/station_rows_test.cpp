#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "provisioning/station/station_rows.h"

namespace telvar {
namespace {

ReportedTry Try(int line, std::string outcome, std::string digest, std::string verb = "write") {
    ReportedTry reported;
    reported.sheetLine = line;
    reported.outcome = std::move(outcome);
    reported.digest = std::move(digest);
    reported.verb = std::move(verb);
    return reported;
}

// Which reported tries make a row done.
TEST(StationRowsTest, DoneLinesTakeOnlyACheckOfTheRowsOwnConfiguration) {
    const std::vector<StationRow> rows = {{2, "", "aa"}, {3, "", "bb"}};
    struct Case {
        const char* name;
        ReportedTry reported;
        bool strict;
        std::set<int> done;
    };
    const Case cases[] = {
        {"checked", Try(2, "checked", "aa"), false, {2}},
        {"partly checked", Try(2, "partly checked", "aa"), false, {2}},
        {"partly checked, strict", Try(2, "partly checked", "aa"), true, {}},
        {"checked, strict", Try(3, "checked", "bb"), true, {3}},
        {"differs", Try(2, "differs", "aa"), false, {}},
        {"not checked", Try(2, "not checked", "aa"), false, {}},
        {"failed", Try(2, "failed", "aa"), false, {}},
        {"a write without a check", Try(2, "succeeded", "aa"), false, {}},
        {"the row edited since", Try(2, "checked", "old"), false, {}},
        {"an audit, not a write", Try(2, "checked", "aa", "check"), false, {}},
        {"a batch's row, no line", Try(0, "checked", "aa"), false, {}},
        {"a line the sheet no longer has", Try(9, "checked", "aa"), false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DoneLines({c.reported}, rows, c.strict), c.done);
    }
}

TEST(StationRowsTest, AFailureAfterAPassLeavesTheRowDone) {
    const std::vector<StationRow> rows = {{2, "", "aa"}};
    EXPECT_EQ(DoneLines({Try(2, "checked", "aa"), Try(2, "failed", "aa")}, rows, false),
              std::set<int>{2});
}

std::vector<int> Lines(RowQueue& queue, const std::vector<std::optional<std::size_t>>& taken) {
    std::vector<int> lines;
    for (const auto& row : taken) {
        lines.push_back(row ? queue.Row(*row).line : 0);
    }
    return lines;
}

TEST(StationRowsTest, RowsGoOutInOrderOncePassingOverThoseDone) {
    RowQueue queue({{2, "", "a"}, {3, "", "b"}, {4, "", "c"}, {5, "", "d"}}, {3});
    const auto first = queue.Take({"usb-A"});
    const auto second = queue.Take({"usb-B"});  // two modems at once: two rows
    const auto third = queue.Take({"usb-C"});
    const auto none = queue.Take({"usb-D"});
    EXPECT_EQ(Lines(queue, {first, second, third, none}), (std::vector<int>{2, 4, 5, 0}));
    EXPECT_EQ(queue.DoneCount(), 1u);
    EXPECT_EQ(queue.LeftCount(), 3u);
}

TEST(StationRowsTest, AFailedModemsRowGoesToTheNextModemInItsPlace) {
    RowQueue queue({{2, "", "a"}, {3, "", "b"}}, {});
    const auto failing = queue.Take({"usb-A"});
    const auto other = queue.Take({"usb-B"});
    queue.Release(*failing);
    queue.Done(*other);
    const auto next = queue.Take({"usb-A"});
    EXPECT_EQ(Lines(queue, {next}), std::vector<int>{2});
    queue.Done(*next);
    EXPECT_EQ(queue.Take({"usb-A"}), std::nullopt);
    EXPECT_EQ(queue.DoneCount(), 2u);
    EXPECT_EQ(queue.LeftCount(), 0u);
}

// A row with a Port belongs to that bench port only, by any name it goes by.
TEST(StationRowsTest, ARowWithAPortWaitsForThatBenchPort) {
    RowQueue queue({{2, "usb-B", "a"}, {3, "", "b"}, {4, "/dev/serial/by-id/usb-A", "c"}}, {});
    const auto forA = queue.Take({"usb-A", "/dev/serial/by-id/usb-A"});
    const auto againA = queue.Take({"usb-A", "/dev/serial/by-id/usb-A"});
    const auto forB = queue.Take({"usb-B"});
    EXPECT_EQ(Lines(queue, {forA, againA, forB}), (std::vector<int>{3, 4, 2}));
}

TEST(StationRowsTest, ReleasingADoneRowKeepsItDone) {
    RowQueue queue({{2, "", "a"}}, {});
    const auto row = queue.Take({"x"});
    queue.Done(*row);
    queue.Release(*row);
    EXPECT_EQ(queue.Take({"x"}), std::nullopt);
}

}  // namespace
}  // namespace telvar
