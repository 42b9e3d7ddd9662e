#pragma once

#include <QString>
#include <map>
#include <optional>

#include "app/modem_wizard_app.h"

namespace telvar::gui {

// The help folder holds one HTML file per topic, the contents page and a map from context
// number to topic: one "<context number> <file name>" per line, '#' starting a comment.
inline constexpr char kHelpMapFileName[] = "help.map";
inline constexpr char kHelpContentsFileName[] = "index.html";

using HelpMap = std::map<unsigned long, QString>;

// The map read from mapPath; nothing when the file cannot be read.
std::optional<HelpMap> ReadHelpMap(const QString& mapPath);

// Where a help request leads: the topic's file, or the message for the user naming the path
// that was looked at.
struct HelpTopicLookup {
    QString topicPath;
    QString error;
};

HelpTopicLookup FindHelpTopic(const QString& helpFolder, CModemWizardApp::HelpCommand command,
                              unsigned long context);

}  // namespace telvar::gui
