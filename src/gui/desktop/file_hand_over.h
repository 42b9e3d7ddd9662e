#pragma once

#include <QObject>
#include <QTimer>
#include <optional>
#include <string>
#include <string_view>

namespace telvar::gui {

class ModemWizard;

inline constexpr std::string_view kReplaceSettingsCaption = "Open Configuration File";

// The question before a file from outside replaces settings that were not saved.
std::string ReplaceSettingsQuestion(const std::string& file);
// Why a file from outside stays unopened when the page shown holds an entry it cannot take.
std::string NotOpenedForEntryMessage(const std::string& file);

// Opens the configuration files that reach the running wizard from outside its Open button: the
// one named on the command line, and those that later starts of the program hand over. Each is
// opened as the Open button opens a chosen file, after asking when unsaved settings would be
// lost; the wizard then shows the Read Configuration page with the file's values. A name that
// names no file is reported, not taken for a configuration of defaults, and so is a file that
// stays unopened because the page shown refuses to be left.
//
// Never under a running modem operation or over a modal window: a file that arrives then waits
// until the wizard is free again, and of several that wait only the last one is opened.
class FileHandOver : public QObject {
    Q_OBJECT
public:
    explicit FileHandOver(ModemWizard& wizard);

    // What a later start asks for: the wizard comes to the front (with the launcher's token the
    // later start was given), then opens file unless empty.
    void Activate(const std::string& file, const std::string& activationToken = {});
    // Opens file now, or as soon as the wizard is free.
    void Open(const std::string& file);

    bool IsWaiting() const { return waiting_.has_value(); }

    // How often a waiting file looks whether the wizard is free.
    static constexpr int kRetryMs = 100;

private:
    bool Busy() const;
    void OpenWaiting();
    void OpenNow(const std::string& file);

    ModemWizard& wizard_;
    std::optional<std::string> waiting_;
    QTimer retry_;
    bool opening_ = false;
};

}  // namespace telvar::gui
