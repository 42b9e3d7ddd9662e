#include "link/modem_operation.h"

#include <stdexcept>

#include "link/baud_delay_factor.h"
#include "link/microcontroller_escape.h"
#include "link/modem_error_flag.h"
#include "link/progress_steps.h"
#include "link/read_reply.h"

namespace telvar {

ModemOperation::ModemOperation(const ModemSeams& seams) : seams_(seams), port_(seams.makePort()) {
    if (!port_) {
        throw std::logic_error("the port factory made no port");
    }
}

ModemOperation::~ModemOperation() {
    Abandon();
}

bool ModemOperation::Open(const COXSerialCommConfig& settings) {
    settings_ = settings;
    if (port_->Open(settings_, &failure_)) {
        return true;
    }
    ShowMessage(failure_.GetMessageText(kOpenFailureTextCapacity));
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
    WriteText(*port_, text);
}

void ModemOperation::WaitAndStep(std::chrono::milliseconds wait) {
    telvar::WaitAndStep(seams_.clock, Progress(), wait);
}

void ModemOperation::SendAndStep(std::string_view text, std::chrono::milliseconds wait) {
    telvar::SendAndStep(*port_, seams_.clock, Progress(), text, wait);
}

void ModemOperation::Sleep(std::chrono::milliseconds wait) {
    seams_.clock.Sleep(wait);
}

void ModemOperation::PurgeReceive() {
    port_->PurgeReceive();
}

std::string ModemOperation::ReadReply() {
    return telvar::ReadReply(*port_, failure_);
}

std::string ModemOperation::ReadReplyUnflagged() {
    return telvar::ReadReplyUnflagged(*port_);
}

void ModemOperation::EscapeToMicrocontroller(std::chrono::milliseconds lastWait) {
    telvar::EscapeToMicrocontroller(*port_, seams_.clock, Progress(), lastWait);
}

void ModemOperation::CallMicrocontroller(std::chrono::milliseconds lastWait) {
    telvar::CallMicrocontroller(*port_, seams_.clock, Progress(), lastWait);
}

bool ModemOperation::ErrorFlagSet() const {
    return IsModemErrorFlagSet(failure_);
}

void ModemOperation::SetErrorFlag() {
    SetModemErrorFlag(failure_);
}

void ModemOperation::ShowMessage(std::string_view text) {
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
        operation.Finish(failure.GetMessageText(kOpenFailureTextCapacity));
        return false;
    }
}

}  // namespace telvar
