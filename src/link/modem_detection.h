#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "link/modem_operation.h"

namespace telvar {

// Which microcontroller answered the escape.
enum class DetectedKind {
    kNone,         // no microcontroller: a general purpose modem, or nothing at all
    kSelfDialing,  // TELVAR-2: "OKSD" or "ERRORSD"
    kRs485,        // TELVAR-3: "OKMP" or "ERRORMP"
};

// Which texts win when an answer holds both kinds.
enum class DetectionOrder {
    kSelfDialingFirst,
    kRs485First,
};

// How an operation fills its line settings.
enum class LineRule {
    kComSettingsForTelvar1,  // the COM page's settings for TELVAR-1, the microcontroller line else
    kMicrocontrollerAlways,
};

// The ways the three modem operations open and detect.
struct DetectionParameters {
    LineRule lineRule;
    // Shown when the first write fails, which then ends the run; empty when that write is not
    // guarded and its failure ends the run like any other port failure.
    std::string_view guardMessage;
    std::chrono::milliseconds lastWait;  // silence after the third "@"
    bool readerSetsErrorFlag;
    std::chrono::milliseconds pause;  // after the answer is read
    DetectionOrder order;
};

inline constexpr DetectionParameters kVerifyDetection{
    .lineRule = LineRule::kComSettingsForTelvar1,
    .guardMessage = "ERROR: Could not send commands to modem.",
    .lastWait = std::chrono::milliseconds{500},
    .readerSetsErrorFlag = false,
    .pause = std::chrono::milliseconds{500},
    .order = DetectionOrder::kSelfDialingFirst,
};
inline constexpr DetectionParameters kWriteDetection{
    .lineRule = LineRule::kComSettingsForTelvar1,
    .guardMessage = "ERROR: Could not write to modem.",
    .lastWait = std::chrono::milliseconds{250},
    .readerSetsErrorFlag = true,
    .pause = std::chrono::milliseconds{250},
    .order = DetectionOrder::kRs485First,
};
inline constexpr DetectionParameters kReadBackDetection{
    .lineRule = LineRule::kMicrocontrollerAlways,
    .guardMessage = {},
    .lastWait = std::chrono::milliseconds{250},
    .readerSetsErrorFlag = true,
    .pause = std::chrono::milliseconds{250},
    .order = DetectionOrder::kRs485First,
};

inline constexpr std::string_view kDetectingCaption = "Detecting Modem Type...";
inline constexpr int kDetectionProgressRange = 3;

struct Detection {
    DetectedKind kind = DetectedKind::kNone;
    std::string reply;  // the answer to the escape
};

DetectedKind ClassifyDetectionReply(std::string_view reply, DetectionOrder order);

// The modem a microcontroller's answer names ("TELVAR-2"); nothing when none answered.
std::optional<std::string> ModemOfDetection(DetectedKind kind);

// Shows the progress window with the detection's range and caption.
void ShowDetectionProgress(ModemOperation& operation);

// Sends the escape and the three "@", reads the answer and classifies it. Nothing when a guarded
// first write failed: the guard's message has been shown and the run has ended (window gone,
// port closed). An unguarded write's failure is thrown.
std::optional<Detection> DetectModemType(ModemOperation& operation,
                                         const DetectionParameters& parameters);

}  // namespace telvar
