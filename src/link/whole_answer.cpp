#include "link/whole_answer.h"

#include <algorithm>
#include <string_view>

#include "link/modem_error_flag.h"
#include "link/modem_operation.h"
#include "link/read_reply.h"
#include "link/reply_text.h"

namespace telvar {
namespace {

using std::chrono::milliseconds;

constexpr std::size_t kLongestListingBytes = 2048;
constexpr int kBitsPerByte = 10;  // start bit, eight data bits, stop bit
constexpr milliseconds kPoll{50};
constexpr milliseconds kQuietBase{250};
constexpr milliseconds kDeadlineMargin{2000};

milliseconds ByteTimes(std::uint32_t baudRate, std::size_t bytes) {
    const std::uint32_t rate = std::max<std::uint32_t>(baudRate, 300);
    return milliseconds{(static_cast<std::int64_t>(bytes) * kBitsPerByte * 1000 + rate - 1) / rate};
}

bool IsFinalLine(std::string_view line) {
    const std::size_t start = line.find_first_not_of(' ');
    const std::size_t end = line.find_last_not_of(' ');
    if (start == std::string_view::npos) {
        return false;
    }
    const std::string_view word = line.substr(start, end - start + 1);
    return word == "OK" || word == "ERROR";
}

// True when a finished line of the text is a final result: "OK" or "ERROR" alone.
bool HoldsFinalLine(std::string_view text) {
    std::size_t start = 0;
    for (std::size_t end = text.find_first_of("\r\n"); end != std::string_view::npos;
         end = text.find_first_of("\r\n", start)) {
        if (IsFinalLine(text.substr(start, end - start))) {
            return true;
        }
        start = end + 1;
    }
    return false;
}

bool EndsInsideALine(std::string_view text) {
    return !text.empty() && text.back() != '\r' && text.back() != '\n';
}

}  // namespace

AnswerTiming AnswerTimingFor(std::uint32_t baudRate) {
    return {kPoll, kQuietBase + ByteTimes(baudRate, 10),
            ByteTimes(baudRate, kLongestListingBytes) + kDeadlineMargin};
}

WholeAnswer ReadWholeAnswer(SerialPort& port, Clock& clock, COXSerialCommException& failure,
                            milliseconds sentAt, const AnswerTiming& timing, LineNotes* notes) {
    WholeAnswer answer{ReadArrivedReply(port, failure, notes)};
    // Nothing by now means the line has been quiet since the command went out.
    milliseconds lastArrival = answer.bytes.empty() ? sentAt : clock.Now();
    while (!HoldsFinalLine(ReplyText(answer.bytes))) {
        if (answer.bytes.size() >= kLongestAnswerBytes || clock.Now() - sentAt >= timing.deadline) {
            answer.cutOff = true;
            break;
        }
        if (clock.Now() - lastArrival >= timing.quietGap) {
            answer.cutOff = EndsInsideALine(ReplyText(answer.bytes));
            break;
        }
        clock.Sleep(timing.poll);
        const std::string piece = ReadArrivedReply(port, failure, notes);
        if (!piece.empty()) {
            answer.bytes += piece;
            lastArrival = clock.Now();
        }
    }
    // A piece may have ended inside the word.
    if (ReplyHolds(answer.bytes, "ERROR")) {
        SetModemErrorFlag(failure);
    }
    return answer;
}

WholeAnswer ReadWholeAnswer(ModemOperation& operation, milliseconds sentAt) {
    // Over a link the answer can only begin to arrive a round trip after the command went out.
    const milliseconds arrivesFrom = sentAt + operation.Pacing().ReplyDelay();
    operation.Pacing().AwaitReply();
    // A link's jitter can open a gap inside the answer that a cable never would.
    AnswerTiming timing = AnswerTimingFor(operation.Settings().baudRate);
    timing.quietGap += operation.Port().Link().Margin();
    return ReadWholeAnswer(operation.Port(), operation.GetClock(), operation.Failure(), arrivesFrom,
                           timing, operation.Notes());
}

}  // namespace telvar
