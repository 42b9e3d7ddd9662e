#pragma once

#include <optional>
#include <string>

#include "pages/configuration.h"
#include "pages/countries.h"
#include "pages/setting_page.h"

namespace telvar {

// The controls' form: the delays in seconds, "Retry Delay" in minutes.
struct SelfDialWorking {
    int enableSelfDial = 0;
    std::string phoneNumber1;
    std::string phoneNumber2;
    int dialOrder = 0;
    int transmitId = 0;
    std::string idMessage;
    float sendDelaySeconds = 0;
    std::string ackMessage;
    int resendCount = 0;
    float resendDelaySeconds = 0;
    int retry = 0;
    int retryCount = 0;
    float retryDelayMinutes = 0;
    std::string country;
    int blockUntilConnection = 0;
    int continuousConnection = 0;
};

inline constexpr std::string_view kAnyAcknowledgement = "***Any Acknowledgement***";

// What the page's controls hold when it takes them: check boxes and the dial order buttons as
// flags and index (-1 with no button checked), fields as typed.
struct SelfDialEntries {
    int enableSelfDial = 0;
    int transmitId = 0;
    int retry = 0;
    std::string idMessage;
    std::string phoneNumber1;
    std::string retryDelayMinutes;
    std::string retryCount;
    std::string resendDelaySeconds;
    std::string resendCount;
    int dialOrder = 0;
    std::string phoneNumber2;
    std::string ackMessage;
    std::string sendDelaySeconds;
    int continuousConnection = 0;
    int blockUntilConnection = 0;
};

// The first field that failed its check: the control to give the focus to and the message.
struct FieldFailure {
    int controlId;
    std::string message;
    bool operator==(const FieldFailure&) const = default;
};

// How an action of the page's controls ended, its messages already shown: whether it went
// through, and the field whose check failed, which takes the focus back.
struct PageAction {
    bool done = true;
    std::optional<int> failedControl;
    bool operator==(const PageAction&) const = default;
};

// The two options that need newer self-dial firmware than the modem may have.
enum class FirmwareOption { kContinuousConnection, kBlockComPort };

// Bounds of the validation that depend on the country. A commit puts them back to the defaults
// before it validates and narrows them afterwards, so the narrowed bounds bind only the checks
// made without a commit: leaving the page and choosing an acknowledgement from the list.
struct RetryLimits {
    static constexpr int kDefaultMaxRetryCount = 255;
    static constexpr float kDefaultMinRetryDelayMinutes = 1.0f;
    int maxRetryCount = kDefaultMaxRetryCount;
    float minRetryDelayMinutes = kDefaultMinRetryDelayMinutes;
    bool operator==(const RetryLimits&) const = default;
};

// Which controls the committed values leave open to the user.
struct SelfDialEnabling {
    bool phoneNumber1 = false;  // also "Transmit an ID", the retry count, continuous connection
    bool phoneNumber2 = false;
    bool dialOrder = false;
    bool idFields = false;      // ID message, send delay, ACK message
    bool resendFields = false;  // resend count and delay
    bool retryDelay = false;
    bool operator==(const SelfDialEnabling&) const = default;
};

// The fields' bounds, in the units the page shows: seconds, and minutes for the retry delay.
inline constexpr int kSelfDialTextLimit = 32;
inline constexpr int kMinResendCount = 1;
inline constexpr int kMaxResendCount = 255;
inline constexpr float kMinDelaySeconds = 1.0f;
inline constexpr float kMaxDelaySeconds = 6553.5f;
inline constexpr float kMaxRetryDelayMinutes = 100.0f;
// The settings keep the delays in tenths of a second.
inline constexpr double kTenthsPerSecond = 10.0;
inline constexpr double kTenthsPerMinute = 600.0;

// The retry limits some countries set once the modem retries: fewer retries, and for one
// country a longer delay between them. Other countries keep the defaults.
RetryLimits RetryLimitsWhileRetrying(std::string_view country);

// Empties what the other settings make meaningless: the second number without a first, the dial
// order without a second number, and resends without an acknowledgement to wait for.
void CorrectSelfDialSettings(SelfDialSettings& settings);

// Self-dialling is on with no first number to dial.
bool MissingFirstPhoneNumber(const SelfDialSettings& settings);

inline constexpr std::string_view kMissingPhoneNumberMessage =
    "When using the modem in Self-Dial mode, at least one phone number must be specified.";

class CSelfdialSetup : public SettingPage {
public:
    using SettingPage::SettingPage;

    SelfDialSettings factory;
    SelfDialSettings committed;
    SelfDialWorking working;
    // Microcontroller firmware as major * 256 + minor; 0 while unknown. Never stored in files.
    int firmwareVersion = 0;

    RetryLimits retryLimits;

    // Empties what the committed values make meaningless; leaves the flags alone.
    void CorrectCommitted();
    void UpdateControls(bool show);
    SelfDialEnabling Enabling() const;
    // The working values as the controls show them; numbers in the short form.
    SelfDialEntries ShownEntries() const;
    // The restore button: the factory values committed and shown, then the reminder to write
    // them into the modem.
    void RestoreFactoryDefaults(UserMessages& messages);

    // Checks the entries in the page's order and takes them into the working values, with the
    // retry limits as they stand; stops at the first failure.
    std::optional<FieldFailure> TakeEntries(const SelfDialEntries& entries);
    // Validates with the default retry limits and, when everything passes, commits, clears the
    // flags and shows the values; then narrows the retry limits by country.
    std::optional<FieldFailure> CommitControls(const SelfDialEntries& entries);
    // An item chosen from the ACK Message list: once the entries pass, it becomes the working
    // "ACK Message" and the controls show the working values. The caller commits afterwards.
    std::optional<FieldFailure> TakeAckSelection(const SelfDialEntries& entries,
                                                 std::string_view item);
    // Next may go on only when self-dialling has a number to dial.
    bool MissingFirstPhoneNumber() const;

    // The page's events, from the entries the controls hold. Each shows its messages through
    // messages: a failed check with the exclamation icon, the notes and Next's own message plain.
    // A control changed: validate and commit.
    PageAction OnControlChanged(const SelfDialEntries& entries, UserMessages& messages);
    // One of the firmware options changed: commit, then the note when the modem's firmware may
    // lack the option just checked. The note informs only; the option stays on.
    PageAction OnOptionChanged(const SelfDialEntries& entries, FirmwareOption option,
                               UserMessages& messages);
    // An item chosen from the ACK Message list: it replaces the typed text once the entries
    // pass with the limits as they stand, and then the page commits.
    PageAction OnAckItemChosen(const SelfDialEntries& entries, std::string_view item,
                               UserMessages& messages);
    // The page is left by Back or Next: the entries must pass with the limits as they stand.
    PageAction OnLeaving(const SelfDialEntries& entries, UserMessages& messages);
    // Next: as leaving, and self-dialling needs a first phone number.
    PageAction OnWizardNext(const SelfDialEntries& entries, UserMessages& messages);

    // The country chosen on the Read Configuration page. A new one counts as unsaved, but the
    // modem does not hold it, so what was written stays written. Choosing the country that is
    // already committed changes nothing.
    void ChooseCountry(std::string_view country);
};

}  // namespace telvar
