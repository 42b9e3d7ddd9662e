#include "pages/selfdial_firmware.h"
#include "pages/selfdial_setup.h"

namespace telvar {
namespace {

PageAction Shown(const std::optional<FieldFailure>& failure, UserMessages& messages) {
    if (!failure) {
        return {};
    }
    messages.ShowMessage(failure->message, MessageIcon::kExclamation);
    return {false, failure->controlId};
}

std::optional<std::string_view> NoteFor(FirmwareOption option, const SelfDialEntries& entries,
                                        int firmwareVersion) {
    if (option == FirmwareOption::kContinuousConnection) {
        return ContinuousConnectionNote(entries.continuousConnection != 0, firmwareVersion);
    }
    return BlockComPortNote(entries.blockUntilConnection != 0, firmwareVersion);
}

}  // namespace

PageAction CSelfdialSetup::OnControlChanged(const SelfDialEntries& entries,
                                            UserMessages& messages) {
    return Shown(CommitControls(entries), messages);
}

PageAction CSelfdialSetup::OnOptionChanged(const SelfDialEntries& entries, FirmwareOption option,
                                           UserMessages& messages) {
    const PageAction committed = OnControlChanged(entries, messages);
    if (const auto note = NoteFor(option, entries, firmwareVersion)) {
        messages.ShowMessage(*note, MessageIcon::kNone);
    }
    return committed;
}

PageAction CSelfdialSetup::OnAckItemChosen(const SelfDialEntries& entries, std::string_view item,
                                           UserMessages& messages) {
    const PageAction taken = Shown(TakeAckSelection(entries, item), messages);
    // Once taken, the controls show the working values, and the commit takes them from there.
    const PageAction committed = OnControlChanged(taken.done ? ShownEntries() : entries, messages);
    return committed.failedControl ? committed : taken;
}

PageAction CSelfdialSetup::OnLeaving(const SelfDialEntries& entries, UserMessages& messages) {
    return Shown(TakeEntries(entries), messages);
}

PageAction CSelfdialSetup::OnWizardNext(const SelfDialEntries& entries, UserMessages& messages) {
    const PageAction left = OnLeaving(entries, messages);
    if (!left.done) {
        return left;
    }
    if (MissingFirstPhoneNumber()) {
        messages.ShowMessage(kMissingPhoneNumberMessage, MessageIcon::kNone);
        return {false, std::nullopt};
    }
    return {};
}

}  // namespace telvar
