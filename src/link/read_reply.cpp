#include "link/read_reply.h"

#include <algorithm>

#include "link/modem_error_flag.h"
#include "link/reply_text.h"

namespace telvar {
namespace {

std::string ReadArrivedBytes(SerialPort& port, LineNotes* notes) {
    const std::size_t waiting = std::min(port.BytesWaiting(), kMaxReplyBytes);
    if (waiting == 0) {
        return {};
    }
    std::string reply(waiting, '\0');
    const std::size_t got = port.Read(reply.data(), waiting);
    reply.resize(std::min(got, waiting));
    if (notes != nullptr && !reply.empty()) {
        notes->heard = true;
    }
    return reply;
}

void NotePassed(LineNotes* notes, const COXSerialCommException& failure) {
    if (notes == nullptr) {
        return;
    }
    notes->passed.push_back(failure.kind);
    if (failure.kind == PortFailureKind::kLineError && !notes->lineError) {
        notes->lineError = failure;
    }
}

std::string ReadWaitingBytes(SerialPort& port, LineNotes* notes) {
    try {
        return ReadArrivedBytes(port, notes);
    } catch (const COXSerialCommException& failure) {
        NotePassed(notes, failure);
        return {};
    }
}

}  // namespace

std::string ReadArrivedReply(SerialPort& port, COXSerialCommException& failure, LineNotes* notes) {
    std::string reply = ReadArrivedBytes(port, notes);
    if (ReplyHolds(reply, "ERROR")) {
        SetModemErrorFlag(failure);
    }
    return reply;
}

std::string ReadReply(SerialPort& port, COXSerialCommException& failure, LineNotes* notes) {
    try {
        return ReadArrivedReply(port, failure, notes);
    } catch (const COXSerialCommException& thrown) {
        NotePassed(notes, thrown);
        return {};
    }
}

std::string ReadReplyUnflagged(SerialPort& port, LineNotes* notes) {
    return std::string(ReplyText(ReadWaitingBytes(port, notes)));
}

}  // namespace telvar
