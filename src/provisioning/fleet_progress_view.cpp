#include "provisioning/fleet_progress_view.h"

#include <algorithm>
#include <cstdint>

namespace telvar::cli {
namespace {

constexpr int kWideBar = 20;    // inner cells of the bar when there is room
constexpr int kNarrowBar = 10;  // the bar narrows to this before the caption gives way
constexpr int kShortestBar = 3;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// Columns of UTF-8 text, one per character.
int Columns(std::string_view text) {
    return static_cast<int>(
        std::count_if(text.begin(), text.end(), [](char c) { return !IsContinuationByte(c); }));
}

// A device path or caption must not move the cursor or switch the terminal's modes.
std::string Printable(std::string_view text) {
    std::string printable(text);
    for (char& c : printable) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            c = '?';
        }
    }
    return printable;
}

std::string KeepStart(std::string_view text, int columns) {
    std::size_t end = 0;
    for (int kept = 0; end < text.size(); ++end) {
        if (!IsContinuationByte(text[end]) && kept++ == columns) {
            break;
        }
    }
    return std::string(text.substr(0, end));
}

std::string KeepEnd(std::string_view text, int columns) {
    std::size_t start = text.size();
    for (int kept = 0; start > 0 && kept < columns;) {
        --start;
        if (!IsContinuationByte(text[start])) {
            ++kept;
        }
    }
    return std::string(text.substr(start));
}

std::string PadTo(std::string text, int columns) {
    text.append(static_cast<std::size_t>(std::max(0, columns - Columns(text))), ' ');
    return text;
}

// The end of a device path tells the ports apart better than its start.
std::string FitPortName(const std::string& name, int columns) {
    if (Columns(name) <= columns) {
        return PadTo(name, columns);
    }
    if (columns < 3) {
        return KeepEnd(name, columns);
    }
    return ".." + KeepEnd(name, columns - 2);
}

// Elapsed time from 0 to the expected length, which must be known.
std::int64_t ElapsedWithin(const PortProgressState& port) {
    return std::clamp<std::int64_t>(port.elapsed.count(), 0, port.expected.count());
}

std::string TimeLeft(const PortProgressState& port) {
    if (port.phase == PortPhase::Succeeded) {
        return "done";
    }
    if (port.phase == PortPhase::Failed) {
        return "failed";
    }
    if (port.expected.count() <= 0) {
        return "";
    }
    const std::int64_t leftMs = port.expected.count() - ElapsedWithin(port);
    const std::int64_t seconds = (leftMs + 999) / 1000;
    const std::int64_t remainder = seconds % 60;
    return std::to_string(seconds / 60) + ":" + (remainder < 10 ? "0" : "") +
           std::to_string(remainder) + " left";
}

int FilledCells(const PortProgressState& port, int cells) {
    if (port.phase == PortPhase::Succeeded) {
        return cells;
    }
    if (port.expected.count() <= 0) {
        return 0;
    }
    return static_cast<int>(ElapsedWithin(port) * cells / port.expected.count());
}

std::string Bar(const PortProgressState& port, int cells) {
    const int filled = FilledCells(port, cells);
    return "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(cells - filled), '-') + "]";
}

// Columns given to each field, the same on every line so that the fields line up; 0 leaves a
// field out together with its separating space.
struct Layout {
    int name = 0;
    int caption = 0;
    int bar = kWideBar;
    int time = 0;

    int Total() const {
        const int fields[] = {name, caption, bar > 0 ? bar + 2 : 0, time};
        int total = 0;
        int shown = 0;
        for (int field : fields) {
            total += field;
            shown += field > 0 ? 1 : 0;
        }
        return total + std::max(0, shown - 1);
    }
};

Layout FitLayout(Layout layout, int width) {
    while (layout.Total() > width && layout.bar > kNarrowBar) {
        --layout.bar;
    }
    while (layout.Total() > width && layout.caption > 0) {
        --layout.caption;
    }
    while (layout.Total() > width && layout.bar > kShortestBar) {
        --layout.bar;
    }
    if (layout.Total() > width) {
        layout.bar = 0;
    }
    if (layout.Total() > width) {
        layout.time = 0;
    }
    if (layout.Total() > width) {
        layout.name = std::max(0, width);
    }
    return layout;
}

std::string RenderLine(const PortProgressState& port, const std::string& time,
                       const Layout& layout) {
    std::vector<std::string> fields;
    if (layout.name > 0) {
        fields.push_back(FitPortName(Printable(port.port), layout.name));
    }
    if (layout.caption > 0) {
        fields.push_back(PadTo(KeepStart(Printable(port.caption), layout.caption), layout.caption));
    }
    if (layout.bar > 0) {
        fields.push_back(Bar(port, layout.bar));
    }
    if (layout.time > 0) {
        fields.push_back(time);
    }
    std::string line;
    for (const std::string& field : fields) {
        line += (line.empty() ? "" : " ") + field;
    }
    line.erase(line.find_last_not_of(' ') + 1);
    return line;
}

}  // namespace

std::vector<std::string> RenderProgressLines(std::span<const PortProgressState> ports, int width) {
    Layout wanted;
    std::vector<std::string> times;
    for (const PortProgressState& port : ports) {
        times.push_back(TimeLeft(port));
        wanted.name = std::max(wanted.name, Columns(Printable(port.port)));
        wanted.caption = std::max(wanted.caption, Columns(Printable(port.caption)));
        wanted.time = std::max(wanted.time, Columns(times.back()));
    }
    const Layout layout = FitLayout(wanted, width);
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < ports.size(); ++i) {
        lines.push_back(RenderLine(ports[i], times[i], layout));
    }
    return lines;
}

std::string RedrawBlock(std::span<const std::string> lines, int previousLines) {
    std::string bytes;
    if (previousLines > 0) {
        bytes += "\r\x1b[" + std::to_string(previousLines) + "A";
    }
    for (const std::string& line : lines) {
        bytes += "\r\x1b[2K" + line + "\n";
    }
    // Lines left over from a taller block are cleared, and the cursor returns below this one.
    const int leftOver = previousLines - static_cast<int>(lines.size());
    if (leftOver > 0) {
        for (int i = 0; i < leftOver; ++i) {
            bytes += "\x1b[2K\n";
        }
        bytes += "\x1b[" + std::to_string(leftOver) + "A";
    }
    return bytes;
}

std::string PlainPhaseLine(const PortProgressState& port) {
    std::string state;
    switch (port.phase) {
        case PortPhase::Succeeded:
            state = "done";
            break;
        case PortPhase::Failed:
            state = "failed";
            break;
        case PortPhase::Waiting:
            state = port.caption.empty() ? "waiting" : port.caption;
            break;
        case PortPhase::Running:
            state = port.caption.empty() ? "running" : port.caption;
            break;
    }
    return Printable(port.port) + ": " + Printable(state) + "\n";
}

}  // namespace telvar::cli
