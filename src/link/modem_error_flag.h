#pragma once

#include "serial/serial_comm_exception.h"

namespace telvar {

// The modem-level error flag lives in the cause field of the operation's failure object: Open
// clears it, a reply holding "ERROR" sets it, and only the operation itself clears it again.
inline bool IsModemErrorFlagSet(const COXSerialCommException& failure) {
    return failure.cause != kCauseNone;
}

inline void SetModemErrorFlag(COXSerialCommException& failure) {
    failure.cause = kModemErrorFlag;
}

inline void ClearModemErrorFlag(COXSerialCommException& failure) {
    failure.cause = kCauseNone;
}

}  // namespace telvar
