#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "link/modem_operation.h"
#include "link/modem_seams.h"
#include "link/whole_answer.h"
#include "modem/self_dial_status.h"
#include "pages/configuration.h"

namespace telvar {

inline constexpr std::string_view kReadBackRs485Message =
    "ERROR: Self-Dial settings cannot be read from a modem with an RS485 port.\nPlease check the "
    "modem type on the Read Configuration Page.";
inline constexpr std::string_view kSelfDialNotDetectedMessage =
    "ERROR: Self-Dial Modem was not detected.";
inline constexpr std::string_view kReadBackUnsuccessfulMessage =
    "ERROR: Modem readback was unsuccessful.";
inline constexpr std::string_view kCouldNotReadBackMessage =
    "ERROR: Could not read back modem settings.";

struct OperationOutcome;

// Reads the self-dial settings, the microcontroller's line and its firmware version back from a
// self-dialing modem, always on the microcontroller's line (9600 8N1) of the COM "Device". On
// success the version is reported. The outcome's configuration is as the read-back left it: on
// success its self-dial settings and its COM line are the modem's, and the COM and Self-Dialing
// pages take them; on failure only its self-dial firmware version may differ. The only thing
// written into the modem is its own "S" record, twice.
//
// A port failure (a device that hangs up, say) ends the run: the window goes, the port closes
// and the failure's message is shown. profileListing, when given, receives the modem's answer to
// "AT&V" (empty when the run ended before asking).
OperationOutcome ReadBackSelfDialSettings(const Configuration& configuration,
                                          const ModemSeams& seams,
                                          WholeAnswer* profileListing = nullptr);

// What a read-back learnt from a self-dialing modem: its status reply and its answer to "AT&V".
struct SelfDialReadBack {
    SelfDialStatus status;
    WholeAnswer profileListing;
};

// The read-back from the status request on, once the detection found a self-dialing modem on the
// microcontroller's line: everything ReadBackSelfDialSettings sends after the detection, with
// its failure messages, its firmware version and the run ended (window gone, port closed), but
// nothing committed and no closing message. Nothing when it failed. profileListing, when given,
// receives the answer to "AT&V" as soon as it came (empty when the run ended before asking).
//
// captions names the phases that send: the read-back's own, or those of a read, which sends
// nothing that changes the modem and so says that it reads.
struct SendingPhaseCaptions {
    std::string_view modem;
    std::string_view selfDial;
};
inline constexpr SendingPhaseCaptions kReadBackCaptions{"Sending Modem Commands...",
                                                        "Sending Self-Dial Commands..."};
inline constexpr SendingPhaseCaptions kReadingCaptions{"Reading Modem Settings...",
                                                       "Reading Self-Dial Settings..."};
std::optional<SelfDialReadBack> ReadBackDetectedSelfDialer(
    Configuration& configuration, ModemOperation& operation, WholeAnswer* profileListing = nullptr,
    const SendingPhaseCaptions& captions = kReadBackCaptions);

// The read-back's request for the stored numbers: the modem's command mode with "+++", then
// "AT&V" with its fixed wait, after which the answer is read whole (ReadWholeAnswer); an "ERROR"
// in either answer sets the error flag, and a line that drops while the answer comes throws the
// port's failure.
WholeAnswer RequestProfileListing(ModemOperation& operation);

}  // namespace telvar
