#pragma once

#include <QWidget>

namespace telvar::gui {

class WizardFrame;

// One page of the wizard frame. The frame asks the page before every move; a page answers from
// its model and keeps its widgets in step with the working values.
class WizardPageView : public QWidget {
    Q_OBJECT
public:
    WizardPageView(int templateId, int captionId, QWidget* parent = nullptr);

    int TemplateId() const { return templateId_; }
    int CaptionId() const { return captionId_; }

    // The frame the page lives in; set when the page is added.
    void AttachFrame(WizardFrame* frame) { frame_ = frame; }

    // The page is about to become active. False refuses: the frame passes over the page in the
    // direction of travel, and the page must have changed nothing.
    virtual bool OnSetActive() { return true; }
    // The page is about to be left by Back or Next. False keeps it (a check failed).
    virtual bool OnKillActive() { return true; }
    // Next or Back was pressed on the active page, before it is left. False stays on the page.
    virtual bool OnWizardNext() { return true; }
    virtual bool OnWizardBack() { return true; }
    // Finish was pressed. False keeps the wizard open.
    virtual bool OnWizardFinish() { return true; }

protected:
    WizardFrame* frame() const { return frame_; }

private:
    int templateId_;
    int captionId_;
    WizardFrame* frame_ = nullptr;
};

}  // namespace telvar::gui
