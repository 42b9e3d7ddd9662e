#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/modem_wizard_app.h"
#include "fakes/fake_modem.h"
#include "fakes/recording_messages.h"
#include "fakes/recording_progress.h"
#include "fakes/scripted_port.h"
#include "link/modem_seams.h"
#include "link/virtual_clock.h"

namespace telvar::testing {

// A Verify Modem Status run against a scripted modem on the virtual clock.
class DetectionFixture : public ::testing::Test {
protected:
    DetectionFixture() {
        port.responder = [this](std::string_view written) { return modem(written); };
    }

    ModemSeams Seams() { return {port.Factory(), clock, progress, messages}; }

    std::vector<int> WaitsMs() const {
        std::vector<int> waits;
        for (const auto wait : clock.Waits()) {
            waits.push_back(static_cast<int>(wait.count()));
        }
        return waits;
    }

    // Captions and ranges in the order they were set.
    std::vector<std::string> CaptionsAndRanges() const {
        std::vector<std::string> found;
        for (const std::string& event : log) {
            if (event.starts_with("caption ") || event.starts_with("range ")) {
                found.push_back(event);
            }
        }
        return found;
    }

    // The run ended cleanly: one message, after the window went and the port closed.
    void ExpectEndedWith(const std::string& message) {
        EXPECT_EQ(messages.shown, std::vector<std::string>{message});
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(progress.OpenWindows(), 0);
        const int shownAt = IndexOf(log, "message " + message);
        EXPECT_LT(IndexOf(log, "close"), shownAt);
        if (IndexOf(log, "show") >= 0) {
            EXPECT_LT(IndexOf(log, "destroy"), shownAt);
        }
    }

    EventLog log;
    ScriptedPort port{log};
    VirtualClock clock;
    RecordingProgressFactory progress{log};
    RecordingMessages messages{log};
    FakeModem modem;
    CModemWizardApp app;
};

}  // namespace telvar::testing
