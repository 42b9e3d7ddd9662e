#include "provisioning/batch_report.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <ctime>

#include "config/file_io.h"
#include "provisioning/csv_table.h"

namespace telvar {
namespace {

constexpr std::array<std::string_view, 14> kColumns = {
    "Time",    "Port",    "Device",      "Modem",       "Firmware", "Microcontroller",
    "Outcome", "Message", "Differences", "Not Checked", "Seconds",  "Configuration SHA-256",
    "Try",     "Verb"};
// Reports written before the Verb column had every column but that last one.
constexpr std::size_t kLegacyColumnCount = kColumns.size() - 1;
constexpr std::array<std::string_view, 4> kStationColumns = {"Line", "Bench Port", "USB Serial",
                                                             "Row Key"};

std::string HeaderLine(std::size_t columns, ReportKind kind = ReportKind::kBatch) {
    std::vector<std::string> names(kColumns.begin(),
                                   kColumns.begin() + static_cast<std::ptrdiff_t>(columns));
    if (kind == ReportKind::kStation) {
        names.insert(names.end(), kStationColumns.begin(), kStationColumns.end());
    }
    return CsvLine(names);
}

// Every field on one line: line breaks inside become spaces, so that a row is one line.
std::string OneLine(std::string_view text) {
    std::string line;
    for (char c : text) {
        line += (c == '\r' || c == '\n') ? ' ' : c;
    }
    // A message that ends in CR LF would otherwise end in two spaces: "done\r\n" becomes "done".
    // Text of nothing but blanks becomes empty.
    const auto end = line.find_last_not_of(' ');
    return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

// Whether a spreadsheet program would take the cell for a formula (or, for a quote, whether the
// quote would be taken for the one this report puts in front of such a cell).
bool NeedsQuote(std::string_view cell) {
    if (cell.empty()) {
        return false;
    }
    constexpr std::string_view kFormulaStarts = "=+-@\t\r";
    return kFormulaStarts.find(cell.front()) != std::string_view::npos ||
           (cell.front() == '\'' && NeedsQuote(cell.substr(1)));
}

// A port name or a modem's text such as "=HYPERLINK(...)" lands in the report as text: spreadsheet
// programs show a cell that starts with a quote as the text after it.
std::string AsText(std::string cell) {
    return NeedsQuote(cell) ? "'" + cell : cell;
}

// Rounds to the nearest tenth in whole numbers: 1249 ms gives 12 tenths and "1.2", 1250 ms gives
// 13 and "1.3".
std::string Seconds(std::chrono::milliseconds duration) {
    const auto tenths = (duration.count() + 50) / 100;
    return std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
}

std::optional<std::size_t> ColumnOf(const std::vector<std::string>& header, std::string_view name) {
    for (std::size_t i = 0; i < header.size(); ++i) {
        if (header[i] == name) {
            return i;
        }
    }
    return std::nullopt;
}

// A station row's sheet line; 0 for a cell that holds none.
int LineNumber(const std::string& cell) {
    int line = 0;
    const auto [end, error] = std::from_chars(cell.data(), cell.data() + cell.size(), line);
    return error == std::errc() && end == cell.data() + cell.size() && line > 0 ? line : 0;
}

// Everything up to the last line end: a row cut short by a killed run is no row.
std::string_view WholeLines(std::string_view text) {
    const auto end = text.rfind('\n');
    return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

// The size of the file up to its last line end. Rows go out whole, but a file that lost its
// tail otherwise (a crash of the machine) must not have the next row joined to a broken one.
off_t WholeLinesSize(int fd, off_t size) {
    constexpr off_t kBlock = 4096;
    char block[kBlock];
    // Searches backwards block by block, so that a long report is not read whole. With 5000 bytes
    // and the last line end at offset 4500, the block starts at 904, the match is at i = 3597, and
    // the result is 4501.
    for (off_t end = size; end > 0;) {
        const off_t start = end > kBlock ? end - kBlock : 0;
        const ssize_t got = ::pread(fd, block, static_cast<std::size_t>(end - start), start);
        // After a failed or short read the size is returned unchanged, which makes Open cut
        // nothing off.
        if (got != end - start) {
            return size;
        }
        for (off_t i = got; i > 0; --i) {
            if (block[i - 1] == '\n') {
                return start + i;
            }
        }
        end = start;
    }
    return 0;
}

// "REPORT:LINE: message"
std::string AtLine(const std::filesystem::path& path, int line, std::string_view message) {
    return path.string() + ":" + std::to_string(line) + ": " + std::string(message);
}

bool StartsWith(int fd, const std::string& header) {
    std::string start(header.size(), '\0');
    return ::pread(fd, start.data(), start.size(), 0) == static_cast<ssize_t>(start.size()) &&
           start == header;
}

// Puts the whole header in place of the legacy one. The legacy rows lack only the last field,
// which then reads as empty.
std::optional<std::string> AddVerbColumn(const std::filesystem::path& path) {
    const FileContents contents = ReadWholeFile(path);
    if (contents.status != ReadStatus::kRead) {
        return contents.error;
    }
    return WriteFileAtomically(
        path, ReportHeaderLine() + contents.bytes.substr(HeaderLine(kLegacyColumnCount).size()));
}

std::optional<int> OpenForAppending(const std::filesystem::path& path, struct stat& info,
                                    std::string& problem) {
    const int fd = ::open(path.c_str(), O_RDWR | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0 || ::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = path.string() + ": cannot write the report (" +
                  (fd < 0 ? std::strerror(errno) : "not a regular file") + ")";
        if (fd >= 0) {
            ::close(fd);
        }
        return std::nullopt;
    }
    return fd;
}

}  // namespace

std::string Iso8601Utc(std::chrono::system_clock::time_point time) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc);
    return text;
}

std::string CellText(std::string_view cell) {
    if (cell.starts_with('\'') && NeedsQuote(cell.substr(1))) {
        cell.remove_prefix(1);
    }
    return std::string(cell);
}

std::string ReportHeaderLine(ReportKind kind) {
    return HeaderLine(kColumns.size(), kind);
}

std::string ReportLine(const ReportRow& row) {
    const auto text = [](std::string_view field) { return AsText(OneLine(field)); };
    std::vector<std::string> fields = {
        Iso8601Utc(row.time),
        text(row.port),
        text(row.device),
        text(row.modem),
        text(row.firmware),
        text(row.microcontroller),
        text(row.outcome),
        text(row.message),
        text(row.differences),
        text(row.notChecked),
        Seconds(row.duration),
        row.digest,
        std::to_string(row.attempt),
        text(row.verb),
    };
    if (const auto& station = row.station) {
        fields.insert(fields.end(), {std::to_string(station->line), text(station->benchPort),
                                     text(station->usbSerial), text(station->rowKey)});
    }
    return CsvLine(fields);
}

ReportFile::~ReportFile() {
    ::close(fd_);
}

std::unique_ptr<ReportFile> ReportFile::Open(const std::filesystem::path& path,
                                             std::string& problem, ReportKind kind) {
    struct stat info {};
    std::optional<int> fd = OpenForAppending(path, info, problem);
    if (!fd) {
        return nullptr;
    }
    const std::string header = ReportHeaderLine(kind);
    if (kind == ReportKind::kBatch && info.st_size > 0 && !StartsWith(*fd, header) &&
        StartsWith(*fd, HeaderLine(kLegacyColumnCount))) {
        ::close(*fd);
        if (const auto failure = AddVerbColumn(path)) {
            problem = path.string() + ": cannot write the report (" + *failure + ")";
            return nullptr;
        }
        fd = OpenForAppending(path, info, problem);
        if (!fd) {
            return nullptr;
        }
    }
    std::unique_ptr<ReportFile> report(new ReportFile(*fd, path));
    if (info.st_size > 0 && !StartsWith(report->fd_, header)) {
        problem = path.string() + (kind == ReportKind::kStation
                                       ? ": not a station's report; name a new file or the "
                                         "report of an earlier station"
                                       : ": not a report of telvar-cli; name a new file or the "
                                         "report of an earlier run");
        return nullptr;
    }
    const off_t whole = WholeLinesSize(report->fd_, info.st_size);
    if (whole != info.st_size && ::ftruncate(report->fd_, whole) != 0) {
        problem = path.string() + ": cannot write the report (" + std::strerror(errno) + ")";
        return nullptr;
    }
    if (whole == 0) {
        if (auto failure = report->WriteWhole(header)) {
            problem = *failure;
            return nullptr;
        }
    }
    return report;
}

std::optional<std::string> ReportFile::Append(const ReportRow& row) {
    const std::string line = ReportLine(row);
    // Covers the seek, the write and a possible truncation together. If another thread's row came
    // in between, taking back a partial write would cut that row off too.
    const std::lock_guard lock(mutex_);
    return WriteWhole(line);
}

// One write of the whole line: with O_APPEND it lands at the end as a whole, and a process
// killed meanwhile leaves either all of it or nothing. A write cut short (the disk or the file
// size limit is reached) is taken back, so that the next row is not joined to half of this one.
std::optional<std::string> ReportFile::WriteWhole(const std::string& bytes) {
    const off_t end = ::lseek(fd_, 0, SEEK_END);
    ssize_t written = 0;
    // An interrupted write that returns -1 has written nothing, so the whole line can go out
    // again. A short count ends the loop instead of sending the rest in a second write.
    do {
        written = ::write(fd_, bytes.data(), bytes.size());
    } while (written < 0 && errno == EINTR);
    if (written != static_cast<ssize_t>(bytes.size())) {
        std::string reason = written < 0 ? std::strerror(errno) : "the disk is full";
        if (written > 0 && (end < 0 || ::ftruncate(fd_, end) != 0)) {
            reason += "; the part written stays at its end";
        }
        return path_.string() + ": cannot write the report (" + reason + ")";
    }
    if (::fsync(fd_) != 0) {
        return path_.string() + ": cannot write the report (" + std::strerror(errno) + ")";
    }
    return std::nullopt;
}

ReportReading ReadReport(const std::filesystem::path& path) {
    ReportReading reading;
    const FileContents contents = ReadWholeFile(path);
    if (contents.status != ReadStatus::kRead) {
        reading.exists = contents.status != ReadStatus::kMissing;
        if (reading.exists) {
            reading.problem = path.string() + ": cannot read the report (" + contents.error + ")";
        }
        return reading;
    }
    return ReadReportText(contents.bytes, path);
}

ReportReading ReadReportText(std::string_view text, const std::filesystem::path& path) {
    ReportReading reading;
    const std::string_view lines = WholeLines(text);
    // The header alone first: a file that is no report is read no further.
    const CsvTable head = ParseCsv(lines, 1);
    if (head.problem) {
        reading.problem = AtLine(path, head.problem->line, head.problem->message);
        return reading;
    }
    if (head.records.empty()) {
        return reading;
    }
    const std::vector<std::string>& header = head.records.front().fields;
    const auto time = ColumnOf(header, kColumns[0]);
    const auto port = ColumnOf(header, kColumns[1]);
    const auto outcome = ColumnOf(header, kColumns[6]);
    const auto digest = ColumnOf(header, kColumns[11]);
    const auto verb = ColumnOf(header, kColumns[13]);
    if (!time || !port || !outcome || !digest) {
        reading.problem = AtLine(path, head.records.front().line,
                                 "not a report of telvar-cli (its header lacks Time, Port, "
                                 "Outcome or Configuration SHA-256)");
        return reading;
    }
    const CsvTable table = ParseCsv(lines);
    if (table.problem) {
        reading.problem = AtLine(path, table.problem->line, table.problem->message);
        return reading;
    }
    const auto field = [](const CsvRecord& record, std::size_t column) {
        return column < record.fields.size() ? CellText(record.fields[column]) : std::string();
    };
    const auto device = ColumnOf(header, kColumns[2]);
    const auto sheetLine = ColumnOf(header, kStationColumns[0]);
    const auto rowKey = ColumnOf(header, kStationColumns[3]);
    for (std::size_t i = 1; i < table.records.size(); ++i) {
        const CsvRecord& record = table.records[i];
        std::string verbOf = verb ? field(record, *verb) : std::string();
        reading.tries.push_back({record.line, field(record, *time), field(record, *port),
                                 field(record, *outcome), field(record, *digest),
                                 verbOf.empty() ? std::string(kWriteVerb) : std::move(verbOf),
                                 device ? field(record, *device) : std::string(),
                                 sheetLine ? LineNumber(field(record, *sheetLine)) : 0,
                                 rowKey ? field(record, *rowKey) : std::string()});
    }
    return reading;
}

std::map<std::string, ReportedTry> LatestTries(
    const std::vector<ReportedTry>& tries,
    const std::function<std::string(std::string_view port)>& portKey) {
    std::map<std::string, ReportedTry> latest;
    for (const ReportedTry& reported : tries) {
        // Later rows replace earlier ones, so tries must be in file order: a port that failed and
        // then succeeded under the same key is left with the success.
        latest.insert_or_assign(portKey(reported.port), reported);
    }
    return latest;
}

}  // namespace telvar
