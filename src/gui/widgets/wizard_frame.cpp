#include "gui/widgets/wizard_frame.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariant>
#include <algorithm>

#include "app/wizard_pages.h"
#include "gui/qt_text.h"
#include "gui/widgets/window_placement.h"
#include "gui/widgets/wizard_page_view.h"
#include "res/string_table.h"

namespace telvar::gui {
namespace {

QPushButton* MakeButton(const QString& text, const char* name, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setAccessibleName(QString(text).remove(QLatin1Char('&')));
    return button;
}

// In a dialog a focused push button takes Return for itself. Return is to move the wizard on
// wherever the focus is, and above all must never restore a page's factory values, so no button
// but Next or Finish takes it: the others are pressed by Space, a click or their mnemonic.
void KeepReturnForTheDefault(QWidget* parent) {
    for (QPushButton* button : parent->findChildren<QPushButton*>()) {
        button->setAutoDefault(false);
    }
}

// A control the user types or chooses a value in; buttons only act.
bool IsField(const QWidget* widget) {
    return qobject_cast<const QPushButton*>(widget) == nullptr &&
           (widget->focusPolicy() & Qt::TabFocus) != 0 && widget->isEnabled() &&
           widget->isVisibleTo(widget->window());
}

// Within a group of radio buttons the chosen one takes the focus, as Tab would give it.
QWidget* ChosenInGroup(QWidget* widget) {
    auto* radio = qobject_cast<QRadioButton*>(widget);
    if (radio == nullptr || radio->isChecked() || !radio->autoExclusive()) {
        return widget;
    }
    for (QRadioButton* sibling :
         radio->parentWidget()->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly)) {
        if (sibling->isChecked() && sibling->isEnabled()) {
            return sibling;
        }
    }
    return widget;
}

// The first field of the page in its tab order; nothing on a page of buttons alone.
QWidget* FirstField(QWidget* page) {
    for (QWidget* widget = page->nextInFocusChain(); widget != page;
         widget = widget->nextInFocusChain()) {
        if (page->isAncestorOf(widget) && IsField(widget)) {
            return ChosenInGroup(widget);
        }
    }
    return nullptr;
}

}  // namespace

WizardFrame::WizardFrame(const QString& caption, QWidget* parent)
    : QDialog(parent), stack_(new QStackedWidget(this)) {
    setWindowTitle(caption);
    setObjectName(QStringLiteral("ModemWizard"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(stack_, 1);
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule);
    BuildButtons();
    auto* helpKey = new QShortcut(QKeySequence::HelpContents, this);
    connect(helpKey, &QShortcut::activated, this, &WizardFrame::Help);
}

void WizardFrame::BuildButtons() {
    back_ = MakeButton(tr("< &Back"), "Back", this);
    next_ = MakeButton(tr("&Next >"), "Next", this);
    finish_ = MakeButton(tr("&Finish"), "Finish", this);
    cancel_ = MakeButton(tr("Cancel"), "Cancel", this);
    help_ = MakeButton(tr("&Help"), "Help", this);
    buttonRow_ = new QWidget(this);
    auto* row = new QHBoxLayout(buttonRow_);
    row->setContentsMargins(0, 0, 0, 0);
    row->addStretch(1);
    for (QPushButton* button : {back_, next_, finish_}) {
        row->addWidget(button);
    }
    row->addSpacing(fontMetrics().averageCharWidth() * 2);
    row->addWidget(cancel_);
    row->addWidget(help_);
    layout()->addWidget(buttonRow_);
    finish_->hide();
    KeepReturnForTheDefault(buttonRow_);
    connect(back_, &QPushButton::clicked, this, &WizardFrame::Back);
    connect(next_, &QPushButton::clicked, this, &WizardFrame::Next);
    connect(finish_, &QPushButton::clicked, this, &WizardFrame::Finish);
    connect(cancel_, &QPushButton::clicked, this, &WizardFrame::reject);
    connect(help_, &QPushButton::clicked, this, &WizardFrame::Help);
}

void WizardFrame::AddPage(PageMaker make, std::function<bool()> takesPart) {
    pages_.push_back({std::move(make), std::move(takesPart), nullptr});
}

WizardPageView* WizardFrame::Page(int index) {
    PageSlot& slot = pages_.at(static_cast<size_t>(index));
    if (slot.view == nullptr) {
        slot.view = slot.make();
        slot.view->AttachFrame(this);
        KeepReturnForTheDefault(slot.view);
        stack_->addWidget(slot.view);
    }
    return slot.view;
}

void WizardFrame::Start() {
    for (int index = 0; index < PageCount(); ++index) {
        if (Activate(index)) {
            return;
        }
    }
}

WizardPageView* WizardFrame::ActivePage() const {
    return active_ < 0 ? nullptr : pages_.at(static_cast<size_t>(active_)).view;
}

void WizardFrame::SetWizardButtons(int flags) {
    const bool finish = (flags & kFinish) != 0;
    back_->setEnabled((flags & kBack) != 0);
    next_->setVisible(!finish);
    next_->setEnabled((flags & kNext) != 0);
    finish_->setVisible(finish);
    QPushButton* primary = finish ? finish_ : next_;
    primary->setDefault(true);
    (finish ? next_ : finish_)->setDefault(false);
}

void WizardFrame::SetTitleSuffix(const QString& suffix) {
    titleSuffix_ = suffix;
    ShowCaption();
}

void WizardFrame::SetHelpHandler(std::function<void(unsigned long)> handler) {
    helpHandler_ = std::move(handler);
}

void WizardFrame::SetBusy(bool busy) {
    if (busy == busy_) {
        return;
    }
    busy_ = busy;
    if (busy) {
        // Taken before the controls go: disabling the focused one moves the focus away.
        focusBeforeBusy_ = focusWidget();
    }
    // The buttons first, so that the focus leaving a page finds nowhere to go in the frame.
    buttonRow_->setEnabled(!busy);
    stack_->setEnabled(!busy);
    if (!busy && focusBeforeBusy_ && focusBeforeBusy_->isEnabled() &&
        focusBeforeBusy_->isVisible()) {
        focusBeforeBusy_->setFocus();
    }
}

void WizardFrame::Back() {
    WizardPageView* page = ActivePage();
    if (busy_ || page == nullptr || !back_->isEnabled() || !page->OnWizardBack() ||
        !page->OnKillActive()) {
        return;
    }
    Move(-1);
}

void WizardFrame::Next() {
    WizardPageView* page = ActivePage();
    if (busy_ || page == nullptr || next_->isHidden() || !next_->isEnabled() ||
        !page->OnWizardNext() || !page->OnKillActive()) {
        return;
    }
    Move(+1);
}

void WizardFrame::Finish() {
    WizardPageView* page = ActivePage();
    if (!busy_ && page != nullptr && !finish_->isHidden() && page->OnWizardFinish()) {
        accept();
    }
}

void WizardFrame::Help() {
    const WizardPageView* page = ActivePage();
    if (page == nullptr || !helpHandler_) {
        return;
    }
    const QWidget* focus = focusWidget();
    const QVariant control = focus != nullptr && page->isAncestorOf(focus)
                                 ? focus->property(kHelpContextProperty)
                                 : QVariant();
    helpHandler_(control.isValid() ? static_cast<unsigned long>(control.toULongLong())
                                   : HelpContextOfTemplate(page->TemplateId()));
}

void WizardFrame::reject() {
    if (!busy_) {
        QDialog::reject();
    }
}

void WizardFrame::Move(int direction) {
    for (int index = active_ + direction; index >= 0 && index < PageCount(); index += direction) {
        if (Activate(index)) {
            return;
        }
    }
}

bool WizardFrame::Activate(int index) {
    const PageSlot& slot = pages_.at(static_cast<size_t>(index));
    if (slot.takesPart && !slot.takesPart()) {
        return false;
    }
    WizardPageView* page = Page(index);
    if (!page->OnSetActive()) {
        return false;
    }
    active_ = index;
    stack_->setCurrentWidget(page);
    GrowToFit();
    ShowCaption();
    FocusFirstField(page);
    return true;
}

// Arriving at a page puts the focus where the user starts: its first field, or the button that
// moves on when the page has no field.
void WizardFrame::FocusFirstField(WizardPageView* page) {
    QWidget* field = FirstField(page);
    QPushButton* primary = finish_->isHidden() ? next_ : finish_;
    QWidget* target = field != nullptr ? field : primary;
    target->setFocus(Qt::TabFocusReason);
}

// Pages are made when first needed, so that start-up pays for the first page alone. Once the
// window has been painted the others are made too: the window then takes the size of the
// largest page and keeps it on every page, rather than growing as the user moves on.
bool WizardFrame::event(QEvent* event) {
    if (event->type() == QEvent::Paint && !allPagesAsked_) {
        allPagesAsked_ = true;
        QTimer::singleShot(0, this, &WizardFrame::MakeAllPages);
    }
    return QDialog::event(event);
}

void WizardFrame::MakeAllPages() {
    for (int index = 0; index < PageCount(); ++index) {
        Page(index);
    }
    // A page measures its full size only while it is the one shown (a hidden page leaves its
    // texts' wrapped height out), so each is shown in turn before anything is painted. The
    // focus is set aside meanwhile, so that no field of a page passed through loses it.
    QWidget* const active = stack_->currentWidget();
    const QPointer<QWidget> focus = focusWidget();
    if (focus) {
        focus->clearFocus();
    }
    for (const PageSlot& slot : pages_) {
        stack_->setCurrentWidget(slot.view);
        GrowToFit();
    }
    stack_->setCurrentWidget(active);
    if (focus) {
        focus->setFocus(Qt::OtherFocusReason);
    }
}

// The window's minimum does not count the height wrapped texts take, so a page could be
// clipped: the window grows to fit, never shrinks, and stays within the screen.
void WizardFrame::GrowToFit() {
    if (!isVisible()) {
        return;  // showing the window sizes it to its hint
    }
    layout()->invalidate();
    layout()->activate();
    QSize wanted = sizeHint().expandedTo(size());
    if (layout()->hasHeightForWidth()) {
        wanted.setHeight(std::max(wanted.height(), layout()->totalHeightForWidth(wanted.width())));
    }
    if (wanted != size()) {
        resize(wanted);
    }
    gui::KeepOnScreen(*this);
}

void WizardFrame::ShowCaption() {
    const WizardPageView* page = ActivePage();
    if (page != nullptr) {
        setWindowTitle(ToQt(LoadString(page->CaptionId())) + titleSuffix_);
    }
}

}  // namespace telvar::gui
