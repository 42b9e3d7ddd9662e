#include "link/read_reply.h"

#include <algorithm>

#include "link/modem_error_flag.h"
#include "link/reply_text.h"

namespace telvar {
namespace {

std::string ReadArrivedBytes(SerialPort& port) {
    const std::size_t waiting = std::min(port.BytesWaiting(), kMaxReplyBytes);
    if (waiting == 0) {
        return {};
    }
    std::string reply(waiting, '\0');
    const std::size_t got = port.Read(reply.data(), waiting);
    reply.resize(std::min(got, waiting));
    return reply;
}

std::string ReadWaitingBytes(SerialPort& port) {
    try {
        return ReadArrivedBytes(port);
    } catch (const COXSerialCommException&) {
        return {};
    }
}

}  // namespace

std::string ReadArrivedReply(SerialPort& port, COXSerialCommException& failure) {
    std::string reply = ReadArrivedBytes(port);
    if (ReplyHolds(reply, "ERROR")) {
        SetModemErrorFlag(failure);
    }
    return reply;
}

std::string ReadReply(SerialPort& port, COXSerialCommException& failure) {
    try {
        return ReadArrivedReply(port, failure);
    } catch (const COXSerialCommException&) {
        return {};
    }
}

std::string ReadReplyUnflagged(SerialPort& port) {
    return std::string(ReplyText(ReadWaitingBytes(port)));
}

}  // namespace telvar
