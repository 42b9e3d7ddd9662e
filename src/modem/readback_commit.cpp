#include "modem/readback_commit.h"

#include "modem/self_dial_decoding.h"
#include "modem/stored_numbers.h"

namespace telvar {
namespace {

void CommitSelfDial(SelfDialSettings& selfDial, const SelfDialStatus& status,
                    std::string_view profileListing) {
    if (const auto numbers = ParseStoredNumbers(profileListing)) {
        selfDial.phoneNumber1 = numbers->phoneNumber1;
        selfDial.phoneNumber2 = numbers->phoneNumber2;
    }
    selfDial.idMessage = status.idMessage;
    selfDial.ackMessage = status.ackMessage;
    const SelfDialRecordFields& fields = status.fields;
    selfDial.sendDelay = fields.sendDelay;
    selfDial.resendDelay = fields.resendDelay;
    selfDial.retryDelay = fields.retryDelay;
    selfDial.resendCount = fields.resendCount;
    selfDial.retryCount = fields.retryCount;
    const SelfDialFlagSettings flags = DecodeSelfDialFlags(fields.selfDialFlags);
    selfDial.blockUntilConnection = flags.blockUntilConnection;
    selfDial.continuousConnection = flags.continuousConnection;
    selfDial.enableSelfDial = flags.enableSelfDial;
    if (flags.dialOrder) {
        selfDial.dialOrder = *flags.dialOrder;
    }
    selfDial.transmitId = TransmitIdFromMode(fields.idMode);
}

void CommitComLine(ComSettings& com, const SelfDialRecordFields& fields) {
    com.baudRate = BaudRateFromCode(fields.baudCode);
    const LineFormat line = LineFormatFromCode(fields.lineFormatCode);
    com.dataBits = line.dataBits;
    com.parity = line.parity;
    com.stopBits = line.stopBits;
}

}  // namespace

void CommitReadBack(CModemWizardApp& app, const SelfDialStatus& status,
                    std::string_view profileListing) {
    CommitSelfDial(app.selfdialSetup.committed, status, profileListing);
    CommitComLine(app.comSetup.committed, status.fields);
}

}  // namespace telvar
