#include <cmath>

#include "pages/field_validation.h"
#include "pages/selfdial_setup.h"

namespace telvar {
namespace {

// Control numbers, in the order the entries are checked.
enum Control : int {
    kIdMessage = 1016,
    kPhoneNumber1 = 1014,
    kRetryDelay = 1022,
    kRetryCount = 1021,
    kResendDelay = 1023,
    kResendCount = 1019,
    kPhoneNumber2 = 1075,
    kAckMessage = 1018,
    kSendDelay = 1017,
};

int RoundedTenths(float value, double tenthsPerUnit) {
    return static_cast<int>(std::lround(static_cast<double>(value) * tenthsPerUnit));
}

// Walks the checks in order; after the first failure it checks nothing more.
class EntryChecks {
public:
    void Text(int control, const std::string& text, std::string& out) {
        Record(control, CheckMaxChars(text, kSelfDialTextLimit));
        if (!failure) {
            out = text;
        }
    }
    void Integer(int control, const std::string& text, int min, int max, int& out) {
        if (!failure) {
            Record(control, CheckInteger(text, min, max, out));
        }
    }
    void Number(int control, const std::string& text, float min, float max, float& out) {
        if (!failure) {
            Record(control, CheckNumber(text, min, max, out));
        }
    }
    bool Passed() const { return !failure; }

    std::optional<FieldFailure> failure;

private:
    void Record(int control, std::optional<std::string> message) {
        if (!failure && message) {
            failure = FieldFailure{control, std::move(*message)};
        }
    }
};

}  // namespace

std::optional<FieldFailure> CSelfdialSetup::TakeEntries(const SelfDialEntries& e) {
    SelfDialWorking& w = working;
    w.enableSelfDial = e.enableSelfDial;
    w.transmitId = e.transmitId;
    w.retry = e.retry;
    EntryChecks checks;
    checks.Text(kIdMessage, e.idMessage, w.idMessage);
    checks.Text(kPhoneNumber1, e.phoneNumber1, w.phoneNumber1);
    checks.Number(kRetryDelay, e.retryDelayMinutes, retryLimits.minRetryDelayMinutes,
                  kMaxRetryDelayMinutes, w.retryDelayMinutes);
    checks.Integer(kRetryCount, e.retryCount, 0, retryLimits.maxRetryCount, w.retryCount);
    checks.Number(kResendDelay, e.resendDelaySeconds, kMinDelaySeconds, kMaxDelaySeconds,
                  w.resendDelaySeconds);
    checks.Integer(kResendCount, e.resendCount, kMinResendCount, kMaxResendCount, w.resendCount);
    if (checks.Passed()) {
        w.dialOrder = e.dialOrder;
    }
    checks.Text(kPhoneNumber2, e.phoneNumber2, w.phoneNumber2);
    checks.Text(kAckMessage, e.ackMessage, w.ackMessage);
    checks.Number(kSendDelay, e.sendDelaySeconds, kMinDelaySeconds, kMaxDelaySeconds,
                  w.sendDelaySeconds);
    if (checks.Passed()) {
        w.continuousConnection = e.continuousConnection;
        w.blockUntilConnection = e.blockUntilConnection;
    }
    return checks.failure;
}

std::optional<FieldFailure> CSelfdialSetup::CommitControls(const SelfDialEntries& entries) {
    retryLimits = RetryLimits{};
    std::optional<FieldFailure> failure = TakeEntries(entries);
    if (!failure) {
        const SelfDialWorking& w = working;
        committed = {w.enableSelfDial != 0,
                     w.phoneNumber1,
                     w.phoneNumber2,
                     static_cast<DialOrder>(w.dialOrder),
                     w.transmitId != 0,
                     w.idMessage,
                     RoundedTenths(w.sendDelaySeconds, kTenthsPerSecond),
                     w.ackMessage,
                     w.resendCount,
                     RoundedTenths(w.resendDelaySeconds, kTenthsPerSecond),
                     w.retryCount > 0,
                     w.retryCount,
                     RoundedTenths(w.retryDelayMinutes, kTenthsPerMinute),
                     w.country,
                     w.blockUntilConnection != 0,
                     w.continuousConnection != 0};
        ClearFlags();
        UpdateControls(true);
    }
    // The hidden "Self-Dial Retry" flag: the new "Retry" after a commit, else the one last shown.
    if (working.retry != 0) {
        retryLimits = RetryLimitsWhileRetrying(committed.country);
    }
    return failure;
}

RetryLimits RetryLimitsWhileRetrying(std::string_view country) {
    RetryLimits limits;
    if (country == "United States of America" || country == "Canada") {
        limits.maxRetryCount = 14;
    } else if (country == "Australia") {
        limits.maxRetryCount = 2;
        limits.minRetryDelayMinutes = 15.0f;
    }
    return limits;
}

std::optional<FieldFailure> CSelfdialSetup::TakeAckSelection(const SelfDialEntries& entries,
                                                             std::string_view item) {
    std::optional<FieldFailure> failure = TakeEntries(entries);
    if (!failure) {
        working.ackMessage = item;
        ShowControls();
    }
    return failure;
}

}  // namespace telvar
