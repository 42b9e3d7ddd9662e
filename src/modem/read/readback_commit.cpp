/*
 * Copies the result of a successful read-back into a configuration, the self-dial settings first
 * and then the COM line. Plain values are taken over as they are, while flags and codes pass
 * through the decoding functions.
 */
#include "modem/read/readback_commit.h"

#include "modem/listing/profile_listing.h"
#include "modem/read/self_dial_decoding.h"

namespace telvar {
namespace {

void CommitSelfDial(SelfDialSettings& selfDial, const SelfDialStatus& status,
                    const WholeAnswer& profileListing) {
    const ProfileListing listing = ReadProfileListing(profileListing);
    // A number the listing does not give keeps its present value. If only the first one is listed,
    // phoneNumber1 is replaced and phoneNumber2 stays.
    selfDial.phoneNumber1 = listing.phoneNumber1.value.value_or(selfDial.phoneNumber1);
    selfDial.phoneNumber2 = listing.phoneNumber2.value.value_or(selfDial.phoneNumber2);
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
    // The flags carry no order when dialing is off. The order set before is then kept, while
    // enableSelfDial becomes 0.
    if (flags.dialOrder) {
        selfDial.dialOrder = static_cast<DialOrder>(*flags.dialOrder);
    }
    selfDial.transmitId = TransmitIdFromMode(fields.idMode);
}

// An unknown code does not fail here: the decoders answer it with 9600 or 8N1, which then replaces
// the configuration's line.
void CommitComLine(ComSettings& com, const SelfDialRecordFields& fields) {
    com.baudRate = BaudRateFromCode(fields.baudCode);
    const LineFormat line = LineFormatFromCode(fields.lineFormatCode);
    // The casts rely on the enumerators having the same values as the decoder's list indexes. Line
    // format code 7, for example, gives the indexes 0, 0 and 0: seven bits, even parity, one stop
    // bit.
    com.dataBits = static_cast<DataBits>(line.dataBits);
    com.parity = static_cast<Parity>(line.parity);
    com.stopBits = static_cast<StopBits>(line.stopBits);
}

}  // namespace

void CommitReadBack(Configuration& configuration, const SelfDialStatus& status,
                    const WholeAnswer& profileListing) {
    CommitSelfDial(configuration.selfDial, status, profileListing);
    CommitComLine(configuration.com, status.fields);
}

}  // namespace telvar
