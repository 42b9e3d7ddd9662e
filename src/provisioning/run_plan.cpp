#include "provisioning/run_plan.h"

#include <initializer_list>
#include <numeric>

#include "link/baud_delay_factor.h"
#include "link/microcontroller_escape.h"
#include "link/modem_detection.h"
#include "link/operation_line_settings.h"
#include "modem/write/write_command_block.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

// A write's first wait that only lets time pass at the modem.
PlannedWait Silence(milliseconds length) {
    return {length, true, false};
}
// A write's first wait, with its reply read when it ends.
PlannedWait Reply(milliseconds length) {
    return {length, true, true};
}
// A wait after a reply was read, before the next write.
PlannedWait Pause(milliseconds length) {
    return {length, false, false};
}
// A further wait after a write's first one, with the reply read when it ends.
PlannedWait LateReply(milliseconds length) {
    return {length, false, true};
}

// Builds a plan step by step, in the order the operation takes its waits.
class Steps {
public:
    Steps& Wait(std::initializer_list<PlannedWait> waits) {
        plan_.waits.insert(plan_.waits.end(), waits);
        return *this;
    }
    Steps& Then(const RunPlan& part) {
        plan_.waits.insert(plan_.waits.end(), part.waits.begin(), part.waits.end());
        return *this;
    }
    // The guard time, the three "@" and their silence, the last "@" answered. The guard follows
    // a write, or a reply already read.
    Steps& CallMicrocontroller(milliseconds lastWait, bool guardAfterWrite = true) {
        return Wait({{kEscapeGuardTime, guardAfterWrite, false},
                     Silence(milliseconds{500}),
                     Silence(milliseconds{500}),
                     Reply(lastWait)});
    }
    Steps& Detect(const DetectionParameters& parameters) {
        return CallMicrocontroller(parameters.lastWait).Wait({Pause(parameters.pause)});
    }
    // The escape, the factory reset and its pause, "ATI3", the option lines, the user's
    // command and "AT&W0".
    Steps& CommandBlock(const CommandBlockColumn& column) {
        const PlannedWait line = Reply(column.lineWait);
        return Wait({Reply(milliseconds{1200}), line, Pause(column.resetPause),
                     Reply(column.versionWait), line, line, line, line, line,
                     Reply(column.storeWait)});
    }
    // "+++" and "AT&V".
    Steps& ProfileListing() { return Wait({Reply(milliseconds{1200}), Reply(milliseconds{1000})}); }
    // "\r\n" and "ATI3" on the modem's own line.
    Steps& GeneralPurposeVersions(unsigned factor) {
        return Wait({Reply(milliseconds{50 * factor + 750}), Pause(milliseconds{250}),
                     Reply(milliseconds{60 * factor + 750})});
    }
    // "M", "X", the two waits for the modem and "ATI3".
    Steps& MicrocontrollerVersions() {
        return Wait({Reply(milliseconds{250}), Silence(milliseconds{1000}),
                     Pause(milliseconds{1000}), LateReply(milliseconds{1500}),
                     Reply(milliseconds{250})});
    }
    Steps& ResetRs485Microcontroller() {
        return CallMicrocontroller(milliseconds{250}, false)
            .Wait({Pause(milliseconds{250}), Reply(milliseconds{1000})});
    }
    RunPlan Done() const { return plan_; }

private:
    RunPlan plan_;
};

unsigned DelayFactorOf(const Configuration& configuration, LineRule rule) {
    return BaudDelayFactor(OperationLineSettings(configuration, rule).baudRate);
}

// The status, the "S" record and "X" that hand the microcontroller back.
Steps& ReadSelfDialStatus(Steps& steps) {
    return steps.Wait(
        {Reply(milliseconds{250}), Reply(milliseconds{250}), Reply(milliseconds{2500})});
}

// A self-dialer's read-back after its detection: the status, the stored numbers, the escape,
// the "S" record restored and "X".
RunPlan SelfDialReadBack() {
    Steps steps;
    return ReadSelfDialStatus(steps)
        .ProfileListing()
        .CallMicrocontroller(milliseconds{250})
        .Wait({Pause(milliseconds{250}), Reply(milliseconds{250}), Reply(milliseconds{1500}),
               Pause(milliseconds{250})})
        .Done();
}

// The microcontroller's commands after the modem's: the command block on the microcontroller's
// column, its escape and the pause after its answer.
Steps& HandOver(Steps& steps, milliseconds storeWait) {
    return steps.CommandBlock(MicrocontrollerColumn(storeWait))
        .CallMicrocontroller(milliseconds{250})
        .Wait({Pause(milliseconds{250})});
}

RunPlan WriteOnly(const Configuration& configuration) {
    Steps steps;
    steps.Detect(kWriteDetection);
    switch (configuration.modemType) {
        case kTelvar2:
            ReadSelfDialStatus(steps);
            HandOver(steps, milliseconds{500});
            // The three records, "X", and "AT&W0" on the COM page's line.
            steps.Wait({Reply(milliseconds{250}), Reply(milliseconds{250}),
                        Reply(milliseconds{250}), Reply(milliseconds{3500}),
                        Reply(milliseconds{500})});
            break;
        case kTelvar3:
            steps.Wait({Reply(milliseconds{250}), Reply(milliseconds{2500})});
            HandOver(steps, milliseconds{250});
            // The RS485/RS422 record and "R".
            steps.Wait({Reply(milliseconds{250}), Reply(milliseconds{2500})});
            break;
        default:
            steps.CommandBlock(
                GeneralPurposeColumn(DelayFactorOf(configuration, kWriteDetection.lineRule)));
            break;
    }
    return steps.Wait({Pause(milliseconds{250})}).Done();
}

// What the check after a write reads: a self-dialer's whole read-back, else the listing.
RunPlan WriteCheck(const Configuration& configuration) {
    Steps steps;
    if (configuration.modemType == kTelvar2) {
        return steps.Then(ReadBackPlan(configuration)).Done();
    }
    return steps.ProfileListing().Done();
}

}  // namespace

milliseconds PlannedWait::Over(const LinkTiming& link) const {
    return length + (afterWrite ? link.Margin() : milliseconds{0}) +
           (replyRead ? link.roundTrip : milliseconds{0});
}

std::vector<milliseconds> RunPlan::Lengths() const {
    std::vector<milliseconds> lengths;
    lengths.reserve(waits.size());
    for (const PlannedWait& wait : waits) {
        lengths.push_back(wait.length);
    }
    return lengths;
}

milliseconds RunPlan::Length() const {
    return LengthOver({});
}

milliseconds RunPlan::LengthOver(const LinkTiming& link) const {
    return std::accumulate(
        waits.begin(), waits.end(), milliseconds{0},
        [&link](milliseconds total, const PlannedWait& wait) { return total + wait.Over(link); });
}

RunPlan VerifyPlan(const Configuration& configuration) {
    Steps steps;
    steps.Detect(kVerifyDetection);
    switch (configuration.modemType) {
        case kTelvar2:
            steps.MicrocontrollerVersions();
            break;
        case kTelvar3:
            steps.MicrocontrollerVersions().ResetRs485Microcontroller();
            break;
        default:
            steps.GeneralPurposeVersions(DelayFactorOf(configuration, kVerifyDetection.lineRule));
            break;
    }
    return steps.Wait({Pause(milliseconds{250})}).Done();
}

RunPlan WritePlan(const Configuration& configuration, bool check) {
    Steps steps;
    steps.Then(WriteOnly(configuration));
    if (check) {
        steps.Then(WriteCheck(configuration));
    }
    return steps.Done();
}

RunPlan ReadBackPlan(const Configuration& configuration) {
    Steps steps;
    steps.Detect(kReadBackDetection);
    switch (configuration.modemType) {
        case kTelvar2:
            steps.Then(SelfDialReadBack());
            break;
        case kTelvar3:
            // "R" sends the microcontroller away before the refusal.
            steps.Wait({Reply(milliseconds{500})});
            break;
        default:
            break;
    }
    return steps.Done();
}

RunPlan ReadPlan(const Configuration& configuration) {
    Steps steps;
    steps.Detect(kReadBackDetection);
    switch (configuration.modemType) {
        case kTelvar2:
            return steps.Then(SelfDialReadBack()).Done();
        case kTelvar3:
            steps.MicrocontrollerVersions().ProfileListing().ResetRs485Microcontroller();
            break;
        default:
            // The modem alone answers on the COM page's line.
            steps
                .GeneralPurposeVersions(
                    BaudDelayFactor(static_cast<std::uint32_t>(configuration.com.baudRate)))
                .ProfileListing();
            break;
    }
    return steps.Wait({Pause(milliseconds{250})}).Done();
}

}  // namespace telvar
