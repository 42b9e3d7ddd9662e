#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>
#include <vector>

#include "provisioning/station/station_event.h"

namespace telvar::cli {

// How a station shows itself on its standard output.
enum class StationView {
    kLive,    // a terminal: one line per bench port and the batch's, redrawn in place, a bell
    kEvents,  // a file or a pipe: one line per event
    kJson,    // one JSON object per event
};

// The technician's view of the station.
class StationDisplay {
public:
    // width: the terminal's columns, to which live lines are cut so that none wraps and spoils
    // the redraw.
    StationDisplay(std::ostream& out, StationView view, std::size_t width = 80)
        : out_(out), view_(view), width_(width) {}

    void Event(const StationEvent& event);
    void Show(const std::vector<std::string>& lines);
    // What the station has to say beyond its events; live, it goes above the bench's lines.
    void Notice(std::ostream& err, const std::string& text);

private:
    void Erase();

    std::ostream& out_;
    StationView view_;
    std::size_t width_;
    std::size_t drawn_ = 0;  // the lines on the screen now
};

// line cut to width columns (each UTF-8 character counted as one).
std::string CutToWidth(const std::string& line, std::size_t width);

}  // namespace telvar::cli
