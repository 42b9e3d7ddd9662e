#include "provisioning/station/station_modem.h"

#include <chrono>

#include "link/real_clock.h"
#include "link/unseen_progress.h"
#include "modem/outcome_texts.h"
#include "provisioning/batch_record.h"
#include "provisioning/console_port_option.h"
#include "provisioning/station/folder_watch.h"
#include "provisioning/station/label_drawing.h"
#include "provisioning/station/label_printer.h"
#include "provisioning/station/station_label.h"
#include "provisioning/station/station_rows.h"

namespace telvar::cli {
namespace {

std::string FirstLine(const std::string& text) {
    const std::size_t start = text.find_first_not_of("\r\n ");
    if (start == std::string::npos) {
        return {};
    }
    return text.substr(start, text.find_first_of("\r\n", start) - start);
}

// A message of several lines ("COM2:", "Frame Error !") as one.
std::string OnOneLine(const std::string& text) {
    std::string line;
    for (const char c : text) {
        if (c == '\r' || c == '\n') {
            if (!line.empty() && line.back() != ' ') {
                line += ' ';
            }
        } else {
            line += c;
        }
    }
    while (!line.empty() && line.back() == ' ') {
        line.pop_back();
    }
    return line;
}

// The label of a passed modem, and its print; what went wrong goes to the notices.
void MakeLabel(const StationSheetRow& row, const ReportRow& reported, const StationSetup& setup,
               ModemResult& result) {
    if (!setup.labels) {
        return;
    }
    const std::string time = Iso8601Utc(reported.time);
    const std::filesystem::path stem = *setup.labels / LabelFileStem(row.line, time);
    const std::filesystem::path pdf = stem.string() + ".pdf";
    const LabelContent label =
        LabelOf(row.configuration, row.line, time, row.digest, reported.station->rowKey);
    if (auto problem = WriteLabel(label, pdf, stem.string() + ".png")) {
        result.notices.push_back(*problem);
        return;
    }
    result.labelFile = pdf.string();
    if (setup.printer) {
        if (auto problem = PrintLabel(*setup.printer, pdf)) {
            result.notices.push_back(*problem + "; the modem counts as done");
        }
    }
}

}  // namespace

ModemResult JudgeOutcome(const PortOutcome& outcome, const ReportRow& row, ModemType rowType,
                         bool strict) {
    ModemResult result;
    result.outcome = OutcomeText(outcome);
    result.modem = outcome.detected.modem.value_or("");
    result.passed = StationPasses(result.outcome, strict);
    if (result.passed) {
        return result;
    }
    const std::string wanted = ModemTypeName(rowType);
    if (outcome.kind == OutcomeKind::kRefused) {
        result.reason = (result.modem.empty() ? "another modem" : "a " + result.modem) + " for a " +
                        wanted + " row, nothing written";
    } else if (outcome.failedOnLineError) {
        result.reason = OnOneLine(LineErrorMessage(outcome).value_or(row.message));
    } else if (!row.differences.empty()) {
        result.reason =
            result.outcome + ": " + row.differences.substr(0, row.differences.find(';'));
    } else if (outcome.check && !outcome.check->readBackSucceeded) {
        result.reason = "check failed: " + FirstLine(outcome.check->failure);
    } else if (outcome.check) {
        result.reason = result.outcome;
    } else {
        result.reason = FirstLine(row.message);
    }
    if (result.reason.empty()) {
        result.reason = result.outcome;
    }
    return result;
}

ModemResult ProvisionModem(const StationSheetRow& row, const BenchModem& modem,
                           const StationSetup& setup) {
    Configuration configuration = row.configuration;
    if (modem.port.option.comIndex) {
        configuration.com.device = *modem.port.option.comIndex;
    }
    RealClock clock;
    FleetPort port{modem.port, configuration,
                   PortLine{ConsolePortFactory(modem.port.option, setup.resolver),
                            clock,
                            {},
                            modem.device,
                            OnDeviceServer(modem.port, setup.resolver)},
                   row.digest, modem.device};
    UnseenProgress progress;
    const auto started = std::chrono::system_clock::now();
    const PortOutcome outcome = RunOnPort(port.configuration, port.port,
                                          WriteVerb{true, setup.strict}, port.line, progress);
    ReportRow reported = ReportRowOf(port, outcome, started, kWriteVerb);
    reported.station = StationColumns{row.line, modem.benchPort,
                                      modem.device ? UsbSerialNumber(*modem.device) : std::string(),
                                      StationRowKey(row.line, row.digest, Iso8601Utc(started))};
    ModemResult result = JudgeOutcome(outcome, reported, row.configuration.modemType, setup.strict);
    if (setup.report != nullptr) {
        if (auto problem = setup.report->Append(reported)) {
            result.notices.push_back(*problem);
            result.reportFailed = true;
        }
    }
    if (result.passed) {
        MakeLabel(row, reported, setup, result);
    }
    return result;
}

}  // namespace telvar::cli
