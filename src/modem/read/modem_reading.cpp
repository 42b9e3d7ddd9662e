/*
 * Turns one run with the modem into the outcome the caller gets: the answers are sorted into a
 * reading, and the reading's summary is the one message shown.
 */
#include "modem/read/modem_reading.h"

#include "modem/operation_outcome.h"
#include "modem/outcome_texts.h"
#include "modem/read/answers_into_configuration.h"
#include "modem/read/modem_read_sequence.h"

namespace telvar {
OperationOutcome ReadModemConfiguration(const Configuration& configuration,
                                        const ModemSeams& seams) {
    const ModemAnswers answers = ReadModemAnswers(configuration, seams);
    OperationOutcome outcome = OutcomeOfRun(answers.record, configuration);
    // The run's notices were not shown. They are dropped so that the list ends up holding just the
    // summary, which is.
    outcome.notices.clear();
    const ModemReading& reading = outcome.reading.emplace(TakeModemAnswers(answers, configuration));
    outcome.configuration = reading.configuration;
    outcome.identification = reading.identification;
    const std::string summary = ModemReadingSummary(reading);
    seams.messages.ShowMessage(summary, MessageIcon::kNone);
    outcome.notices.push_back(summary);
    return outcome;
}

}  // namespace telvar
