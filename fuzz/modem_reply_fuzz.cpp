// Any bytes as a modem's reply, through everything that reads one: the detection answer, the
// "ATI3" answer, the microcontroller's status reply and the listing of "AT&V" with its stored
// numbers. Nothing may crash or read past the reply; a status reply that decodes gives the version
// the version reader gives, what a read-back commits from it stays within the pages' lists, and
// a listing read into a configuration leaves every list setting within its list.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/modem_wizard_app.h"
#include "app/operation_changes.h"
#include "fuzz_check.h"
#include "link/modem_detection.h"
#include "link/modem_version_text.h"
#include "link/reply_text.h"
#include "modem/listing/listed_settings.h"
#include "modem/listing/profile_listing.h"
#include "modem/read/readback_commit.h"
#include "modem/self_dial_status.h"
#include "modem/write/write_commands.h"

using telvar::fuzz::Check;

namespace {

using telvar::DetectedKind;
using telvar::DetectionOrder;

// An entry of a list of count entries.
template <class Entry>
bool InList(Entry entry, int count) {
    return telvar::ListIndex(entry) >= 0 && telvar::ListIndex(entry) < count;
}

void ReadAsAnswers(std::string_view reply) {
    const DetectedKind selfDialFirst =
        telvar::ClassifyDetectionReply(reply, DetectionOrder::kSelfDialingFirst);
    const DetectedKind rs485First =
        telvar::ClassifyDetectionReply(reply, DetectionOrder::kRs485First);
    Check((selfDialFirst == DetectedKind::kNone) == (rs485First == DetectedKind::kNone));
    Check(telvar::ReplyText(reply).size() <= reply.size());
    if (const auto firmware = telvar::FirmwareText(reply)) {
        Check(firmware->size() <= reply.size());
    }
    Check(telvar::ModulationForm(reply) == telvar::FirmwareRevision(reply));
}

void ReadAsStatus(std::string_view reply) {
    const auto version = telvar::ParseMicrocontrollerVersion(reply);
    const auto status = telvar::ParseSelfDialStatus(reply);
    if (version) {
        Check(version->major <= 0xFF && version->minor <= 0xFF);
        telvar::FormatMicrocontrollerVersion(*version);
    }
    if (!status) {
        return;
    }
    Check(version && version->major == status->version.major &&
          version->minor == status->version.minor);
    Check(status->idMessage.size() <= 32 && status->ackMessage.size() <= 32);
    Check(telvar::SelfDialRecordFromStatus(*status, true).size() == 27);

    // The same bytes serve as the "AT&V" answer of the read-back.
    telvar::Configuration read;
    telvar::CommitReadBack(read, *status, telvar::WholeAnswer{std::string(reply), false});
    const telvar::ComSettings& com = read.com;
    Check(InList(com.dataBits, 2) && InList(com.parity, 5) && InList(com.stopBits, 2));
    Check(InList(read.selfDial.dialOrder, 3));
    // The wizard takes it into its pages.
    telvar::CModemWizardApp app;
    telvar::TakeReadBackResult(app, true, read);
    app.readConfig.modemType = telvar::kTelvar2;
    app.selfdialSetup.firmwareVersion = status->FirmwareVersion();
    Check(telvar::WriteCommands(app.GetConfiguration(), 1).size() == 13);
}

void ReadAsListing(std::string_view reply) {
    for (const bool cutOff : {false, true}) {
        const telvar::ProfileListing listing =
            telvar::ReadProfileListing(telvar::WholeAnswer{std::string(reply), cutOff});
        const std::size_t numbers = listing.phoneNumber1.value.value_or("").size() +
                                    listing.phoneNumber2.value.value_or("").size();
        Check(numbers <= reply.size());
        // A cut-off answer is never taken for values.
        Check(!cutOff || (!listing.profile.value && !listing.phoneNumber1.value &&
                          !listing.phoneNumber2.value));
        telvar::Configuration configuration;
        telvar::ApplyListedSettings(telvar::ReadListedSettings(listing), configuration.modem,
                                    configuration.selfDial);
        const telvar::ModemSettings& modem = configuration.modem;
        Check(InList(modem.flowControl, 3));
        Check(InList(modem.detectSpeed, 2));
        Check(modem.powerSaveTime >= 0 && modem.powerSaveTime < telvar::kPowerSaveSteps);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string reply(reinterpret_cast<const char*>(data), size);
    ReadAsAnswers(reply);
    ReadAsStatus(reply);
    ReadAsListing(reply);
    return 0;
}
