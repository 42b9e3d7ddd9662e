#include "link/modem_operation.h"

#include <stdexcept>

#include "link/baud_delay_factor.h"
#include "link/microcontroller_escape.h"
#include "link/modem_error_flag.h"
#include "link/progress_steps.h"
#include "link/read_reply.h"

namespace telvar {

namespace {

std::unique_ptr<SerialPort> MadePort(const SerialPortFactory& makePort) {
    std::unique_ptr<SerialPort> port = makePort();
    if (!port) {
        throw std::logic_error("the port factory made no port");
    }
    return port;
}

}  // namespace

ModemOperation::ModemOperation(const ModemSeams& seams)
    : seams_(seams), port_(MadePort(seams.makePort)), pacing_(*port_, seams_.clock) {}

ModemOperation::~ModemOperation() {
    Abandon();
}

bool ModemOperation::Open(const COXSerialCommConfig& settings) {
    settings_ = settings;
    const bool opened = port_->Open(settings_, &failure_);
    // Only an open that the run could not get past says why it failed.
    record_.openFailure = opened ? std::nullopt : std::optional<COXSerialCommException>(failure_);
    if (opened) {
        if (record_.kind == OutcomeKind::kPortFailure && !record_.endedBy) {
            record_.kind = OutcomeKind::kDone;
        }
        return true;
    }
    record_.kind = OutcomeKind::kPortFailure;
    if (seams_.openFailed) {
        seams_.openFailed(failure_);
    }
    ShowMessage(PortFailureText(failure_, kOpenFailureTextCapacity));
    return false;
}

bool ModemOperation::Reopen(const COXSerialCommConfig& settings) {
    const std::int32_t flag = failure_.cause;
    port_->Close();
    if (!Open(settings)) {
        Abandon();
        return false;
    }
    failure_.cause = flag;
    return true;
}

unsigned ModemOperation::DelayFactor() const {
    return BaudDelayFactor(settings_.baudRate);
}

void ModemOperation::ShowProgress() {
    progress_ = seams_.progress.Show();
    if (const LinkTiming link = port_->Link(); !link.IsLocal()) {
        progress_->CountLink(link);
    }
}

ProgressWindow& ModemOperation::Progress() {
    if (!progress_) {
        throw std::logic_error("no progress window is shown");
    }
    return *progress_;
}

void ModemOperation::SetCaption(std::string_view caption) {
    Progress().SetCaption(caption);
}

void ModemOperation::SetRange(int upper) {
    Progress().SetRange(upper);
}

void ModemOperation::SetPosition(int position) {
    Progress().SetPosition(position);
}

void ModemOperation::Write(std::string_view text) {
    pacing_.Write(text);
}

void ModemOperation::WaitAndStep(std::chrono::milliseconds wait) {
    telvar::WaitAndStep(pacing_, Progress(), wait);
}

void ModemOperation::SendAndStep(std::string_view text, std::chrono::milliseconds wait) {
    telvar::SendAndStep(pacing_, Progress(), text, wait);
}

void ModemOperation::Sleep(std::chrono::milliseconds wait) {
    pacing_.Sleep(wait);
}

void ModemOperation::PurgeReceive() {
    pacing_.AwaitReply();
    port_->PurgeReceive();
}

std::string ModemOperation::ReadReply() {
    pacing_.AwaitReply();
    return telvar::ReadReply(*port_, failure_, Notes());
}

std::string ModemOperation::ReadReplyUnflagged() {
    pacing_.AwaitReply();
    return telvar::ReadReplyUnflagged(*port_, Notes());
}

void ModemOperation::EscapeToMicrocontroller(std::chrono::milliseconds lastWait) {
    telvar::EscapeToMicrocontroller(pacing_, Progress(), lastWait);
}

void ModemOperation::CallMicrocontroller(std::chrono::milliseconds lastWait) {
    telvar::CallMicrocontroller(pacing_, Progress(), lastWait);
}

void ModemOperation::NoteFacts(const ModemFacts& facts) {
    AddFacts(record_.detected, facts);
}

void ModemOperation::NoteRefusal(const Refusal& refusal) {
    record_.refused = refusal;
    record_.kind = OutcomeKind::kRefused;
}

void ModemOperation::NoteEndingFailure(const COXSerialCommException& failure) {
    record_.endedBy = failure;
    record_.kind = OutcomeKind::kPortFailure;
    if (seams_.openFailed) {
        seams_.openFailed(failure_);
    }
}

void ModemOperation::NoteModemError(std::optional<int> step) {
    // A modem that never sent a byte did not answer with an error.
    record_.kind = record_.line.heard ? OutcomeKind::kModemError : OutcomeKind::kNoAnswer;
    record_.failedStep = step;
}

void ModemOperation::NoteNotAcknowledged() {
    record_.kind = OutcomeKind::kNotAcknowledged;
}

void ModemOperation::NoteNoAnswer() {
    record_.kind = OutcomeKind::kNoAnswer;
}

RunRecord ModemOperation::Ended(bool succeeded) const {
    RunRecord record = record_;
    if (succeeded && record.kind == OutcomeKind::kDone) {
        return record;
    }
    if (record.kind == OutcomeKind::kDone) {
        record.kind = record.line.heard ? OutcomeKind::kModemError : OutcomeKind::kNoAnswer;
    }
    return record;
}

bool ModemOperation::ErrorFlagSet() const {
    return IsModemErrorFlagSet(failure_);
}

void ModemOperation::SetErrorFlag() {
    SetModemErrorFlag(failure_);
}

void ModemOperation::ShowMessage(std::string_view text) {
    record_.notices.emplace_back(text);
    seams_.messages.ShowMessage(text, MessageIcon::kNone);
}

void ModemOperation::Abandon() {
    progress_.reset();
    port_->Close();
}

void ModemOperation::Finish(std::string_view message) {
    Abandon();
    ShowMessage(message);
}

bool RunExchange(ModemOperation& operation, const std::function<void()>& exchange) {
    try {
        exchange();
        return true;
    } catch (const COXSerialCommException& failure) {
        operation.NoteEndingFailure(failure);
        operation.Finish(PortFailureText(failure, kOpenFailureTextCapacity));
        return false;
    }
}

std::string NoAnswerMessage(ModemOperation& operation, std::string_view message) {
    const std::string note =
        NoAnswerOverLinkText(operation.Pacing().SinceLastWrite(), operation.Port().Link());
    return note.empty() ? std::string(message) : std::string(message) + "\n" + note;
}

}  // namespace telvar
