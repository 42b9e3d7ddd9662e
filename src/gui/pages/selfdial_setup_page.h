#pragma once

#include <functional>

#include "app/wizard_pages.h"
#include "gui/widgets/wizard_page_view.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace telvar {
class CSelfdialSetup;
struct PageAction;
struct SelfDialEntries;
}  // namespace telvar

namespace telvar::gui {

class FieldEdit;
class FocusLossWatcher;
class IdMessageEdit;
struct WizardServices;

// The Self-Dialing Parameters page, shown for TELVAR-2 only: a view over CSelfdialSetup. Each
// change commits through the page's checks; a failed check names its field and takes the focus
// back there.
class SelfdialSetupPage : public WizardPageView {
    Q_OBJECT
public:
    SelfdialSetupPage(const WizardPageInfo& info, WizardServices& services,
                      QWidget* parent = nullptr);
    ~SelfdialSetupPage() override;

    bool OnSetActive() override;
    bool OnKillActive() override;
    bool OnWizardNext() override;

private:
    QLayout* BuildDialingColumn();
    QLayout* BuildIdColumn();
    QLayout* BuildTopRow();
    void ConnectCommits();
    void FollowModel();
    void ShowControls();
    void ShowEnabling();
    SelfDialEntries ReadEntries() const;
    void Commit();
    // Runs an action of the model, which has shown its messages, and takes the focus back to
    // the field that failed its check. True when the action went through.
    bool Act(const std::function<PageAction()>& action);
    void FocusField(int controlId);
    void OnAckSelected(int index);
    void OnContinuousConnectionChanged();
    void OnBlockComPortChanged();
    void ReadBack();

    WizardServices& services_;
    CSelfdialSetup& model_;
    bool acting_ = false;
    FocusLossWatcher* watcher_ = nullptr;
    QCheckBox* enableSelfDial_;
    FieldEdit* phoneNumber1_;
    FieldEdit* phoneNumber2_;
    QButtonGroup* dialOrder_;
    QCheckBox* retry_;
    FieldEdit* retryCount_;
    FieldEdit* retryDelay_;
    QCheckBox* transmitId_;
    IdMessageEdit* idMessage_;
    FieldEdit* sendDelay_;
    QComboBox* ackMessage_;
    FieldEdit* ackEdit_;
    FieldEdit* resendCount_;
    FieldEdit* resendDelay_;
    QCheckBox* continuousConnection_;
    QCheckBox* blockComPort_;
    QLabel* firmware_;
};

}  // namespace telvar::gui
