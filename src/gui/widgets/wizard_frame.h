#pragma once

#include <QDialog>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

class QPushButton;
class QStackedWidget;

namespace telvar::gui {

class WizardPageView;

// A control with a help topic of its own carries the topic's context number (a qulonglong)
// under this property: Help while the control has the focus shows that topic, not the page's.
inline constexpr char kHelpContextProperty[] = "helpContext";

// The wizard window: the pages one at a time above a row of Back, Next or Finish, Cancel and
// Help. Every move asks the pages: the active one may keep itself (a check failed), and a page
// may refuse to become active, whereupon the frame passes over it in the direction of travel.
class WizardFrame : public QDialog {
    Q_OBJECT
public:
    enum ButtonFlag { kBack = 1, kNext = 2, kFinish = 4 };

    explicit WizardFrame(const QString& caption, QWidget* parent = nullptr);

    // A page is made the first time the frame needs it, as a property sheet creates a page's
    // window when the page is first shown: start-up then pays only for the first page.
    // takesPart, when given, is asked before the page is made: a page that does not take part
    // is passed over without being made, so that it changes nothing.
    using PageMaker = std::function<WizardPageView*()>;
    void AddPage(PageMaker make, std::function<bool()> takesPart = {});
    // Activates the first page that accepts; call once all pages are added.
    void Start();

    // The button set of the active page: Finish takes the place of Next.
    void SetWizardButtons(int flags);
    // Shown after every page caption, e.g. that the modem is simulated.
    void SetTitleSuffix(const QString& suffix);
    // Receives the help context of the active page, or of its focused control when that has one,
    // when Help is asked for.
    void SetHelpHandler(std::function<void(unsigned long context)> handler);

    int PageCount() const { return static_cast<int>(pages_.size()); }
    // The page at index, made now if it was not yet.
    WizardPageView* Page(int index);
    WizardPageView* ActivePage() const;
    int ActiveIndex() const { return active_; }

    void SetBusy(bool busy);
    bool IsBusy() const { return busy_; }

    QPushButton* BackButton() const { return back_; }
    QPushButton* NextButton() const { return next_; }
    QPushButton* FinishButton() const { return finish_; }
    QPushButton* CancelButton() const { return cancel_; }
    QPushButton* HelpButton() const { return help_; }

    // Shows the page at index, as Back and Next would arrive at it; false when it takes no part.
    bool ShowPage(int index) { return Activate(index); }

    void Back();
    void Next();
    void Finish();
    void Help();

protected:
    bool event(QEvent* event) override;

public slots:
    // Esc and the window's close button cancel: the wizard closes at once.
    void reject() override;

private:
    void BuildButtons();
    void Move(int direction);
    bool Activate(int index);
    void FocusFirstField(WizardPageView* page);
    void MakeAllPages();
    void GrowToFit();
    void ShowCaption();

    struct PageSlot {
        PageMaker make;
        std::function<bool()> takesPart;
        WizardPageView* view = nullptr;
    };
    std::vector<PageSlot> pages_;
    QStackedWidget* stack_;
    QPushButton* back_;
    QPushButton* next_;
    QPushButton* finish_;
    QPushButton* cancel_;
    QPushButton* help_;
    QWidget* buttonRow_;
    QString titleSuffix_;
    std::function<void(unsigned long)> helpHandler_;
    int active_ = -1;
    bool busy_ = false;
    bool allPagesAsked_ = false;
    // The control that had the focus when the frame became busy, to have it back afterwards.
    QPointer<QWidget> focusBeforeBusy_;
};

}  // namespace telvar::gui
