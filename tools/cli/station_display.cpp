/*
 * Shows station events and status lines in the form that view_ selects. For files and JSON, Event
 * writes and flushes each event and Show does nothing; live, Event only rings the bell and Show
 * redraws the block of lines. drawn_ ties Show, Erase and Notice together as the number of lines
 * to remove above the cursor.
 */
#include "station_display.h"

#include <ostream>

namespace telvar::cli {
namespace {

constexpr std::string_view kBell = "\a";
constexpr std::string_view kLineUp = "\x1b[F";
constexpr std::string_view kClearLine = "\x1b[2K";

// UTF-8 continuation bytes have the form 10xxxxxx: of the two bytes C3 A9, only C3 starts a
// character.
bool StartsCharacter(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

}  // namespace

std::string CutToWidth(const std::string& line, std::size_t width) {
    std::size_t columns = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (StartsCharacter(line[i]) && ++columns > width) {
            return line.substr(0, i);
        }
    }
    return line;
}

void StationDisplay::Event(const StationEvent& event) {
    switch (view_) {
        case StationView::kJson:
            out_ << StationEventJson(event) << std::flush;
            return;
        case StationView::kEvents:
            out_ << StationEventText(event) << "\n" << std::flush;
            return;
        case StationView::kLive:
            if (event.kind == StationEventKind::kDone || event.kind == StationEventKind::kFailed) {
                out_ << kBell << std::flush;
            }
            return;
    }
}

void StationDisplay::Erase() {
    // Relies on the cursor standing just below the block, where the line end after each shown line
    // leaves it.
    for (; drawn_ > 0; --drawn_) {
        out_ << kLineUp << kClearLine;
    }
}

void StationDisplay::Show(const std::vector<std::string>& lines) {
    if (view_ != StationView::kLive) {
        return;
    }
    Erase();
    for (const std::string& line : lines) {
        // Keeps the last column free: 80 columns allow 79 characters.
        out_ << CutToWidth(line, width_ > 1 ? width_ - 1 : width_) << "\n";
    }
    drawn_ = lines.size();
    out_ << std::flush;
}

void StationDisplay::Notice(std::ostream& err, const std::string& text) {
    if (view_ == StationView::kLive) {
        Erase();  // drawn again below it with the next change
        out_ << std::flush;
    }
    err << "telvar-cli: " << text << "\n" << std::flush;
}

}  // namespace telvar::cli
