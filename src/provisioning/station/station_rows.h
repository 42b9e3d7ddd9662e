#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "provisioning/batch_report.h"

namespace telvar {

// A row of a station's sheet as the station hands it out: the sheet line it starts on, the bench
// port it belongs to (empty: any) and the digest of the configuration it gives.
struct StationRow {
    int line = 0;
    std::string port;
    std::string digest;
};

// Whether a check proves a station's row: it read the settings and found nothing different, every
// one of them (checked) or, unless strict, those it could read (partly checked). A check that
// could read nothing proves nothing, and the row waits for another modem.
bool StationPasses(std::string_view outcome, bool strict);

// The sheet lines a station's report shows done: a write of the row's very configuration whose
// check found nothing different (checked, or partly checked unless strict). A row edited since,
// whose digest changed, is not done.
std::set<int> DoneLines(const std::vector<ReportedTry>& tries, const std::vector<StationRow>& rows,
                        bool strict);

// Hands the rows out in the sheet's order, one at a time to each modem that comes: a row is
// given to one modem only, goes back to its place when that modem fails, and is done when it
// passed. Not shared between threads: the station's loop alone calls it.
class RowQueue {
public:
    RowQueue(std::vector<StationRow> rows, const std::set<int>& done);

    // The first row neither done nor given out that belongs to the bench port (its Port cell
    // empty, or one of the names the bench port goes by); its index, now given out.
    std::optional<std::size_t> Take(const std::vector<std::string>& benchNames);
    // A row given out whose modem failed: the next modem may have it.
    void Release(std::size_t row);
    void Done(std::size_t row);

    const StationRow& Row(std::size_t row) const { return rows_[row].row; }
    std::size_t DoneCount() const;
    // Rows not done yet, those being written included.
    std::size_t LeftCount() const;

private:
    enum class State { kOpen, kGiven, kDone };
    struct Entry {
        StationRow row;
        State state = State::kOpen;
    };
    std::vector<Entry> rows_;
};

// Whether a row's Port cell names the bench port: empty, or one of its names (the name in the
// watched folder, its path, the --port as given).
bool RowBelongsTo(std::string_view rowPort, const std::vector<std::string>& benchNames);

}  // namespace telvar
