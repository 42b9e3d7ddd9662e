#pragma once

#include <cstddef>
#include <exception>
#include <string>

#include "serial/serial_comm_exception.h"

namespace telvar {

// Capacity of the buffer a failed Open's message is read into.
inline constexpr std::size_t kOpenFailureTextCapacity = 256;

// A port failure as the user reads it: its cause's message with "%1" replaced by the port name
// ("Unknown Name" when it is empty), and the failure's detail as a further line, cut to
// capacity - 1 characters as a buffer of that capacity would hold it. A failure without a cause
// (a write that timed out) says "%1:" and its detail, never "No Error".
std::string PortFailureText(const COXSerialCommException& failure,
                            std::size_t capacity = kOpenFailureTextCapacity);

// What to tell the user of an exception that escaped an operation: a port failure's whole
// message, anything else as it describes itself.
std::string EscapedFailureText(const std::exception& error);

}  // namespace telvar
