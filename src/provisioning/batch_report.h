#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modem/outcome_words.h"

namespace telvar {

// The verb of the rows of reports written before rows named theirs.
inline constexpr std::string_view kWriteVerb = "write";

// What a bench station's row says beyond a batch's: the sheet line the modem was given, the bench
// port it came on, the USB serial number of its adapter (empty where it has none) and the key its
// label's QR code carries.
struct StationColumns {
    int line = 0;
    std::string benchPort;
    std::string usbSerial;
    std::string rowKey;
};

// Which columns a report holds: a batch's, or a station's, which are a batch's and four more.
enum class ReportKind { kBatch, kStation };

// What one try on one port did, as a row of a batch report.
struct ReportRow {
    std::chrono::system_clock::time_point time;  // when the try began
    std::string port;                            // as the command line or sheet named it
    std::string device;
    std::string modem;
    std::string firmware;
    std::string microcontroller;
    std::string outcome{kFailedOutcome};  // kSucceededOutcome, or what a check proved
    std::string message;                  // the closing messages, on one line
    std::string differences;              // "label [key]: configuration value, modem value; ..."
    std::string notChecked;               // "key (reason); key (reason)"
    std::chrono::milliseconds duration{0};
    std::string digest;  // SHA-256 of the configuration file content the port was sent
    int attempt = 1;
    // What the try did: "write", "check", ...; a batch and its later audits share one report.
    std::string verb{kWriteVerb};
    std::optional<StationColumns> station = {};
};

// "2024-05-01T12:34:56Z"
std::string Iso8601Utc(std::chrono::system_clock::time_point time);

// The report's CSV lines: the header, and one row. A text cell that a spreadsheet program would
// take for a formula (it starts with =, +, -, @, a tab or a carriage return) gets a quote in front.
// A cell that starts with a quote gets a second one when taking the first away would make it such
// a cell, so that CellText gives every text back as it was.
std::string ReportHeaderLine(ReportKind kind = ReportKind::kBatch);
// A station's row holds the station's columns after the batch's.
std::string ReportLine(const ReportRow& row);
// A cell of a report as the row had it: without the quote ReportLine put in front.
std::string CellText(std::string_view cell);

// A report file that rows are appended to as ports end. Each row goes out in one write and is
// forced to disk before Append returns, so that a run that is killed keeps every row of the
// ports that had ended, and no row is ever cut in half. Safe to use from several threads.
class ReportFile {
public:
    ~ReportFile();
    ReportFile(const ReportFile&) = delete;
    ReportFile& operator=(const ReportFile&) = delete;

    // Opens path for appending, creating it with the header line when it is new or empty. A
    // report whose header predates the Verb column gets the column first, in one step: its rows,
    // which lack the field, stay as they are and read as writes. Nothing and the problem when it
    // cannot be written.
    static std::unique_ptr<ReportFile> Open(const std::filesystem::path& path, std::string& problem,
                                            ReportKind kind = ReportKind::kBatch);
    // The problem when the row could not be written whole.
    std::optional<std::string> Append(const ReportRow& row);

private:
    ReportFile(int fd, std::filesystem::path path) : fd_(fd), path_(std::move(path)) {}
    std::optional<std::string> WriteWhole(const std::string& bytes);

    int fd_;
    std::filesystem::path path_;
    std::mutex mutex_;
};

// A row of an earlier report, as far as carrying on after it needs it.
struct ReportedTry {
    int line = 0;
    std::string time;
    std::string port;
    std::string outcome;
    std::string digest;
    std::string verb{kWriteVerb};  // kWriteVerb for a row without one
    std::string device;            // what the port stood for then; empty when not reported
    int sheetLine = 0;             // a station's row: the sheet line it wrote; else 0
    std::string rowKey = {};       // a station's row: its label's key
};

struct ReportReading {
    bool exists = true;
    std::vector<ReportedTry> tries;
    std::optional<std::string> problem;  // "REPORT:LINE: ..." when it is no report to go by
};

// The rows of a report in file order. A last line without its line end, which a run killed
// while writing could leave, is not a row.
ReportReading ReadReport(const std::filesystem::path& path);
// The same for a report's text; path only names it in problems.
ReportReading ReadReportText(std::string_view text, const std::filesystem::path& path);

// The last try reported for each port, by the key portKey gives a port's name.
std::map<std::string, ReportedTry> LatestTries(
    const std::vector<ReportedTry>& tries,
    const std::function<std::string(std::string_view port)>& portKey);

}  // namespace telvar
