// The RS422/RS485 branch of a configuration write: the microcontroller's version first, then the
// modem's AT lines, then the microcontroller's "C" record.
#include "link/modem_version_text.h"
#include "link/reply_text.h"
#include "modem/exchange.h"
#include "modem/write/rs485_record.h"
#include "modem/write/write_branches.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

constexpr std::string_view kAcknowledged = "OKMP";

void ReadRs485Information(WriteRun& run) {
    ModemOperation& operation = run.operation;
    operation.SetCaption("Reading RS485/RS422 Information...");
    operation.SetRange(2);
    // A TELVAR-3's microcontroller has no self-dial settings, so only the version is read; the
    // other positions of its reply may hold anything.
    const auto version = ParseMicrocontrollerVersion(Exchange(operation, "M", milliseconds{250}));
    if (!version) {
        operation.SetErrorFlag();
    } else {
        run.facts.microcontroller = FormatMicrocontrollerVersion(*version);
    }
    operation.SendAndStep("X", milliseconds{2500});
    operation.PurgeReceive();
    operation.ReadReply();
}

}  // namespace

BranchEnd RunRs485Branch(WriteRun& run) {
    ModemOperation& operation = run.operation;
    ReadRs485Information(run);
    if (const auto end = HandOverToMicrocontroller(
            run,
            {14, milliseconds{250}, "Initializing RS485/RS422 Command Mode...", kAcknowledged})) {
        return *end;
    }
    operation.SetCaption("Sending RS485/RS422 Commands...");
    if (!ReplyHolds(
            Exchange(operation, BuildRS485Record(run.configuration.rs485, run.configuration.com),
                     milliseconds{250}),
            kAcknowledged)) {
        operation.NoteNotAcknowledged();
        operation.SetErrorFlag();
    }
    Exchange(operation, "R", milliseconds{2500});
    return BranchEnd::kGoToEnd;
}

}  // namespace telvar
