#pragma once

#include <chrono>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "test_processes.h"

namespace telvar::testing {

// One operation of telvar-cli on a simulated modem, with the message it ends with and the waits
// the modem's protocol mandates.
struct OperationCase {
    std::string name;
    std::vector<std::string> simArgs;
    std::vector<std::string> verb;  // the verb and its file, FILE standing for the data folder
    std::string message;
    std::chrono::milliseconds mandatedWaits;
    int status = 0;
};

void PrintTo(const OperationCase& c, std::ostream* out);

// Verify, write and read back on every kind of modem.
std::span<const OperationCase> DeviceServerOperations();

// Runs the operation on two modems of the case's kind at the same time, one on its local port and
// one behind the device server that serve puts in front of a device (returning the server's port
// name), and expects the same message, the same bytes at the same steps, and the mandated waits
// kept within 2 % of the local run; says how long each run took.
void ExpectRunsAsOnTheLocalPort(const OperationCase& c, SimulatedModems& modems,
                                const TestFolder& dir, const std::string& serverKind,
                                const std::function<std::string(const std::string&)>& serve);

// How far took is over mandated, in per cent.
double PercentOver(std::chrono::milliseconds took, std::chrono::milliseconds mandated);

}  // namespace telvar::testing
