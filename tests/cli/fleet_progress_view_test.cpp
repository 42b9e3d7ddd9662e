#include "provisioning/fleet_progress_view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace telvar::cli {
namespace {

using std::chrono::milliseconds;

PortProgressState Port(std::string port, std::string caption, PortPhase phase, int elapsedMs,
                       int expectedMs) {
    return {std::move(port), std::move(caption), phase, milliseconds(elapsedMs),
            milliseconds(expectedMs)};
}

struct OneLineCase {
    const char* what;
    PortProgressState port;
    int width;
    std::string line;
};

TEST(FleetProgressViewTest, RendersPhaseBarAndTimeLeft) {
    const OneLineCase cases[] = {
        {"a fifth done", Port("COM2", "Writing", PortPhase::Running, 3000, 15000), 80,
         "COM2 Writing [####----------------] 0:12 left"},
        {"just started", Port("COM2", "Writing", PortPhase::Running, 0, 15000), 80,
         "COM2 Writing [--------------------] 0:15 left"},
        {"a part second left counts as a second",
         Port("COM2", "Writing", PortPhase::Running, 14001, 15000), 80,
         "COM2 Writing [##################--] 0:01 left"},
        {"past the expected end", Port("COM2", "Writing", PortPhase::Running, 20000, 15000), 80,
         "COM2 Writing [####################] 0:00 left"},
        {"minutes and seconds", Port("COM2", "Writing", PortPhase::Running, 61000, 200000), 80,
         "COM2 Writing [######--------------] 2:19 left"},
        {"an hour and more", Port("COM2", "Writing", PortPhase::Running, 0, 3723000), 80,
         "COM2 Writing [--------------------] 62:03 left"},
        {"unknown length shows no time", Port("COM2", "Writing", PortPhase::Running, 5000, 0), 80,
         "COM2 Writing [--------------------]"},
        {"waiting without a caption", Port("COM2", "", PortPhase::Waiting, 0, 15000), 80,
         "COM2 [--------------------] 0:15 left"},
        {"done fills the bar", Port("COM2", "Writing", PortPhase::Succeeded, 9000, 15000), 80,
         "COM2 Writing [####################] done"},
        {"failed keeps the bar where it stopped",
         Port("COM2", "Writing", PortPhase::Failed, 7500, 15000), 80,
         "COM2 Writing [##########----------] failed"},
        {"failed with unknown length", Port("COM2", "Writing", PortPhase::Failed, 7500, 0), 80,
         "COM2 Writing [--------------------] failed"},
        {"a negative elapsed time", Port("COM2", "Writing", PortPhase::Running, -500, 15000), 80,
         "COM2 Writing [--------------------] 0:15 left"},
        {"control characters are not passed to the terminal",
         Port("COM\x1b[2J", "Wri\rting", PortPhase::Running, 0, 0), 80,
         "COM?[2J Wri?ting [--------------------]"},
    };
    for (const OneLineCase& c : cases) {
        const PortProgressState ports[] = {c.port};
        EXPECT_EQ(RenderProgressLines(ports, c.width), std::vector<std::string>{c.line}) << c.what;
    }
}

TEST(FleetProgressViewTest, NarrowsTheBarThenDropsCaptionBarTimeAndNameStart) {
    const PortProgressState writing =
        Port("COM2", "Writing Configuration...", PortPhase::Running, 3000, 15000);
    const OneLineCase cases[] = {
        {"room for all", writing, 62,
         "COM2 Writing Configuration... [####----------------] 0:12 left"},
        {"the bar narrows", writing, 52, "COM2 Writing Configuration... [##--------] 0:12 left"},
        {"the caption is cut", writing, 40, "COM2 Writing Conf [##--------] 0:12 left"},
        {"no caption, a shorter bar", writing, 25, "COM2 [#-------] 0:12 left"},
        {"the shortest bar", writing, 20, "COM2 [---] 0:12 left"},
        {"no bar", writing, 15, "COM2 0:12 left"},
        {"only the port", writing, 8, "COM2"},
        {"the port's end", writing, 3, "..2"},
        {"two columns", writing, 2, "M2"},
        {"no width", writing, 0, ""},
        {"a negative width", writing, -5, ""},
        {"a long device path keeps its end",
         Port("/dev/serial/by-id/usb-FTDI_FT232R_USB_UART_A50285BI-if00-port0", "Writing",
              PortPhase::Running, 0, 0),
         12, "..if00-port0"},
        {"characters are not split", Port("COM2", "Ünïcödé", PortPhase::Running, 0, 0), 21,
         "COM2 Ünï [----------]"},
    };
    for (const OneLineCase& c : cases) {
        const PortProgressState ports[] = {c.port};
        EXPECT_EQ(RenderProgressLines(ports, c.width), std::vector<std::string>{c.line}) << c.what;
    }
}

TEST(FleetProgressViewTest, LinesUpTheFieldsOfAllPorts) {
    const PortProgressState ports[] = {
        Port("COM2", "Writing", PortPhase::Running, 3000, 15000),
        Port("/dev/ttyUSB0", "Verifying Modem Status", PortPhase::Succeeded, 4000, 4000),
        Port("COM10", "", PortPhase::Waiting, 0, 0),
    };
    const std::vector<std::string> expected = {
        "COM2         Writing                [####----------------] 0:12 left",
        "/dev/ttyUSB0 Verifying Modem Status [####################] done",
        "COM10                               [--------------------]",
    };
    EXPECT_EQ(RenderProgressLines(ports, 80), expected);
}

int Columns(const std::string& line) {
    return static_cast<int>(
        std::count_if(line.begin(), line.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

TEST(FleetProgressViewTest, NoLineExceedsAnyWidthOrHoldsAnEscape) {
    const PortProgressState ports[] = {
        Port("/dev/serial/by-id/usb-Prolific_Technology_Inc._USB-Serial_Controller-if00-port0",
             "Reading Back Self-Dial Parameters from the modem, which takes a while...",
             PortPhase::Running, 12345, 987654),
        Port("COM1", "Ünïcödé caption…", PortPhase::Failed, 1, 2),
        Port("\x1b", "\x1b[?1049h", PortPhase::Waiting, 0, 0),
    };
    for (int width = -1; width <= 200; ++width) {
        const std::vector<std::string> lines = RenderProgressLines(ports, width);
        ASSERT_EQ(lines.size(), 3u);
        for (const std::string& line : lines) {
            EXPECT_LE(Columns(line), std::max(width, 0)) << "width " << width << ": " << line;
            EXPECT_EQ(line.find_first_of("\x1b\r\n"), std::string::npos) << line;
        }
    }
}

TEST(FleetProgressViewTest, RedrawsTheBlockInPlace) {
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        int previousLines;
        std::string bytes;
    };
    const Case cases[] = {
        {"first draw", {"a", "b"}, 0, "\r\x1b[2Ka\n\r\x1b[2Kb\n"},
        {"later draw", {"a", "b"}, 2, "\r\x1b[2A\r\x1b[2Ka\n\r\x1b[2Kb\n"},
        {"a taller block than before", {"a", "b"}, 1, "\r\x1b[1A\r\x1b[2Ka\n\r\x1b[2Kb\n"},
        {"a shorter block than before clears the rest",
         {"a"},
         3,
         "\r\x1b[3A\r\x1b[2Ka\n\x1b[2K\n\x1b[2K\n\x1b[2A"},
        {"nothing to draw", {}, 0, ""},
        {"a negative count is no previous block", {"a"}, -1, "\r\x1b[2Ka\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RedrawBlock(c.lines, c.previousLines), c.bytes) << c.what;
    }
}

TEST(FleetProgressViewTest, WritesOnePlainLinePerPhase) {
    struct Case {
        PortProgressState port;
        std::string line;
    };
    const Case cases[] = {
        {Port("COM2", "Writing Configuration...", PortPhase::Running, 0, 9000),
         "COM2: Writing Configuration...\n"},
        {Port("COM2", "", PortPhase::Running, 0, 0), "COM2: running\n"},
        {Port("COM2", "", PortPhase::Waiting, 0, 0), "COM2: waiting\n"},
        {Port("COM2", "Writing Configuration...", PortPhase::Succeeded, 0, 0), "COM2: done\n"},
        {Port("/dev/ttyUSB0", "Writing Configuration...", PortPhase::Failed, 0, 0),
         "/dev/ttyUSB0: failed\n"},
        {Port("COM2", "a\nb", PortPhase::Running, 0, 0), "COM2: a?b\n"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(PlainPhaseLine(c.port), c.line);
    }
}

}  // namespace
}  // namespace telvar::cli
