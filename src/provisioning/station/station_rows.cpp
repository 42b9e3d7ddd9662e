#include "provisioning/station/station_rows.h"

#include <algorithm>
#include <map>

#include "modem/check/check_verdict.h"

namespace telvar {

bool StationPasses(std::string_view outcome, bool strict) {
    const std::optional<CheckOutcome> checked = OutcomeNamed(outcome);
    return checked == CheckOutcome::kChecked ||
           (checked == CheckOutcome::kPartlyChecked && !strict);
}

std::set<int> DoneLines(const std::vector<ReportedTry>& tries, const std::vector<StationRow>& rows,
                        bool strict) {
    std::map<int, std::string> digests;
    for (const StationRow& row : rows) {
        digests.emplace(row.line, row.digest);
    }
    std::set<int> done;
    for (const ReportedTry& reported : tries) {
        const auto row = digests.find(reported.sheetLine);
        if (reported.sheetLine == 0 || reported.verb != kWriteVerb || row == digests.end() ||
            row->second != reported.digest) {
            continue;
        }
        if (StationPasses(reported.outcome, strict)) {
            done.insert(reported.sheetLine);
        }
    }
    return done;
}

bool RowBelongsTo(std::string_view rowPort, const std::vector<std::string>& benchNames) {
    return rowPort.empty() ||
           std::find(benchNames.begin(), benchNames.end(), rowPort) != benchNames.end();
}

RowQueue::RowQueue(std::vector<StationRow> rows, const std::set<int>& done) {
    for (StationRow& row : rows) {
        const State state = done.contains(row.line) ? State::kDone : State::kOpen;
        rows_.push_back({std::move(row), state});
    }
}

std::optional<std::size_t> RowQueue::Take(const std::vector<std::string>& benchNames) {
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (rows_[i].state == State::kOpen && RowBelongsTo(rows_[i].row.port, benchNames)) {
            rows_[i].state = State::kGiven;
            return i;
        }
    }
    return std::nullopt;
}

void RowQueue::Release(std::size_t row) {
    if (rows_.at(row).state == State::kGiven) {
        rows_[row].state = State::kOpen;
    }
}

void RowQueue::Done(std::size_t row) {
    rows_.at(row).state = State::kDone;
}

std::size_t RowQueue::DoneCount() const {
    return static_cast<std::size_t>(std::count_if(
        rows_.begin(), rows_.end(), [](const Entry& e) { return e.state == State::kDone; }));
}

std::size_t RowQueue::LeftCount() const {
    return static_cast<std::size_t>(std::count_if(
        rows_.begin(), rows_.end(), [](const Entry& e) { return e.state != State::kDone; }));
}

}  // namespace telvar
