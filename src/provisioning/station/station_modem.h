#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "provisioning/batch_report.h"
#include "provisioning/port_list.h"
#include "provisioning/port_run.h"
#include "provisioning/station/station_run.h"

namespace telvar::cli {

// One modem on a bench port as the station has it: the port it is opened on, the names a row's
// Port cell may give for it, and the device it stands for.
struct BenchModem {
    NamedPort port;
    std::string benchPort;
    std::optional<std::string> device;
};

// What became of one modem: whether its row is proven, the report's word, why it failed, what
// answered, and the label written for it.
struct ModemResult {
    bool passed = false;
    std::string outcome;
    std::string reason;
    std::string modem;
    std::string labelFile;
    std::vector<std::string> notices;  // a report row, a label or a print that failed
    bool reportFailed = false;
};

// Writes the row into the modem with the check that reads it back, the stored profile
// included, then appends its report row and, when it passed, writes its label and prints it.
ModemResult ProvisionModem(const StationSheetRow& row, const BenchModem& modem,
                           const StationSetup& setup);

// The station's verdict on a modem's run: passed only when the check proved the row; else the
// reason in one line, a modem of another type than the row said as such.
ModemResult JudgeOutcome(const PortOutcome& outcome, const ReportRow& row, ModemType rowType,
                         bool strict);

}  // namespace telvar::cli
