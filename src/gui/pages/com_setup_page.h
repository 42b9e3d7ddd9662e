#pragma once

#include <string_view>
#include <vector>

#include "gui/widgets/wizard_page_view.h"

class QComboBox;
class QFormLayout;
class QGroupBox;

namespace telvar {
class CComSetup;
}

namespace telvar::gui {

struct WizardServices;

// COM Parameters: the line settings of the PC's port and of the modem's, with the commands
// Restore Factory COM Defaults, Run Terminal Emulator and Verify Modem Status. Every new
// selection commits all six lists at once.
class ComSetupPage : public WizardPageView {
    Q_OBJECT
public:
    ComSetupPage(WizardServices& services, QWidget* parent = nullptr);
    ~ComSetupPage() override;

    bool OnSetActive() override;
    bool OnWizardNext() override;

private:
    QGroupBox* BuildPortGroup();
    QGroupBox* BuildLineGroup();
    QLayout* BuildCommands();
    QComboBox* AddList(QFormLayout* form, int controlId, const QString& label, int firstStringId,
                       int count);

    void RebuildBaudList();
    void ShowDevices();
    void ShowCurrentDeviceTip();
    void ShowWorkingValues();
    void ReadControls();
    void Commit();
    void VerifyModem();

    WizardServices& services_;
    CComSetup& model_;
    QComboBox* device_ = nullptr;
    QComboBox* flowControl_ = nullptr;
    QComboBox* baudRate_ = nullptr;
    QComboBox* parity_ = nullptr;
    QComboBox* dataBits_ = nullptr;
    QComboBox* stopBits_ = nullptr;
    std::vector<std::string_view> baudList_;
};

}  // namespace telvar::gui
