#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "serial/link_timing.h"
#include "serial/serial_comm_config.h"
#include "serial/serial_comm_exception.h"

namespace telvar {

// One serial port as the modem operations and the terminal use it. Implementations: the termios
// port for real devices, the network port for a serial device server, and an in-process port
// joined to the simulated modem for tests.
//
// All calls are synchronous. Write, Read and BytesWaiting throw COXSerialCommException; every
// call on a closed port does nothing (Read and BytesWaiting return 0).
class SerialPort {
public:
    virtual ~SerialPort() = default;

    // Sets failure's cause to 0 and its name to the port name first; on failure sets cause 1
    // and returns false without throwing.
    virtual bool Open(const COXSerialCommConfig& settings, COXSerialCommException* failure) = 0;
    virtual void Close() = 0;
    virtual bool IsOpen() const = 0;

    // Throws the mapped cause instead of writing while a line error is pending; that reads and
    // clears the error state, as BytesWaiting does.
    virtual void Write(const char* bytes, std::size_t count) = 0;
    virtual std::size_t Read(char* buffer, std::size_t count) = 0;
    // Received data bytes waiting; reads and clears the line-error state first and throws the
    // mapped cause when it holds an error.
    virtual std::size_t BytesWaiting() = 0;
    virtual void PurgeReceive() = 0;
    virtual void PurgeTransmit() = 0;

    // Confirms, as far as the port can tell, that what was written has been taken by the far end
    // and that the line is still there, so that a run is not reported done on bytes that never
    // arrived. Throws the failure (a hang-up, no answer) when it cannot. A port whose writes end
    // on the device itself has nothing more to confirm.
    virtual void ConfirmDelivery() {}

    // What a log of the line should say once about how the open port reaches the modem (that
    // its line settings cannot be set, say); empty when there is nothing to say.
    virtual std::string Notice() const { return {}; }

    // The round trip to the far end of the line and its variation, as far as the open port
    // knows it now; zero for a port whose line ends on this machine.
    virtual LinkTiming Link() const { return {}; }
    // Takes in what the line has brought, without handing anything out or raising anything, so
    // that a port timing its far end's answers sees each as it comes. Called while the exchange
    // waits on a link.
    virtual void Attend() {}
    // Whether the far end holds DSR (data set ready) up, where the open port reports its modem
    // lines, so that a bench knows a modem is on its cable without sending it a byte; nothing
    // where the port cannot tell (a pseudo-terminal, a device server).
    virtual std::optional<bool> DataSetReady() { return std::nullopt; }
};

}  // namespace telvar
