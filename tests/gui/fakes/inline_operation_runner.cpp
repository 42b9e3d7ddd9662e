#include "fakes/inline_operation_runner.h"

#include "fakes/forwarding_port.h"

namespace telvar::testing {

InlineOperationRunner::InlineOperationRunner(SimOptions modem, UserMessages& messages)
    : modem_(std::move(modem)), messages_(messages), makePort_(ForwardingFactory(port_)) {}

void InlineOperationRunner::Run(Operation operation, Done done) {
    running_ = true;
    ++runs_;
    const gui::OperationEnd end = operation({makePort_, clock_, progress_, messages_});
    running_ = false;
    if (end.apply) {
        end.apply();
    }
    if (done) {
        done(end.ok);
    }
}

}  // namespace telvar::testing
