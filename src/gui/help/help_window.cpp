#include "gui/help/help_window.h"

#include "gui/help/help_browser.h"
#include "gui/widgets/numbered_controls.h"
#include "gui/widgets/window_placement.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QPushButton>
#include <QScreen>
#include <QShortcut>
#include <QShowEvent>
#include <QStyle>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

namespace telvar::gui {
namespace {

const QString kTitle = QStringLiteral("TORVEX TELVAR Wizard Help");

// A comfortable reading size in lines of the window's own font.
constexpr int kWidthInCharacters = 100;
constexpr int kHeightInLines = 36;

}  // namespace

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
    setObjectName(QStringLiteral("helpWindow"));
    auto* buttons = new QHBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    back_ = AddButton(tr("&Back"), "back");
    forward_ = AddButton(tr("&Forward"), "forward");
    contents_ = AddButton(tr("&Contents"), "contents");
    for (QPushButton* button : {back_, forward_, contents_}) {
        buttons->addWidget(button);
    }
    buttons->addStretch();
    QPushButton* close = AddButton(tr("C&lose"), "close");
    buttons->addWidget(close);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    for (const QKeySequence& key :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        auto* shortcut = new QShortcut(key, this);
        connect(shortcut, &QShortcut::activated, this, &QWidget::close);
    }

    browser_ = new HelpBrowser(this);
    browser_->setObjectName(QStringLiteral("helpText"));
    browser_->setAccessibleName(kTitle);
    browser_->setOpenExternalLinks(true);
    layout->addWidget(browser_);

    back_->setEnabled(false);
    forward_->setEnabled(false);
    connect(back_, &QPushButton::clicked, browser_, &QTextBrowser::backward);
    connect(forward_, &QPushButton::clicked, browser_, &QTextBrowser::forward);
    connect(contents_, &QPushButton::clicked, this, &HelpWindow::ShowContents);
    connect(browser_, &QTextBrowser::backwardAvailable, back_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::forwardAvailable, forward_, &QPushButton::setEnabled);
    connect(browser_, &QTextBrowser::sourceChanged, this, &HelpWindow::UpdateTitle);

    const QFontMetrics metrics = fontMetrics();
    resize(metrics.averageCharWidth() * kWidthInCharacters, metrics.lineSpacing() * kHeightInLines);
    setWindowTitle(kTitle);
}

void HelpWindow::ShowTopic(const QString& topicPath, const QString& contentsPath) {
    contentsPath_ = contentsPath;
    browser_->setSource(QUrl::fromLocalFile(topicPath));
}

// Placed by hand before it shows: centred over the window that asked, all of it on the screen
// even where the reading size (or the size the user gave it) is larger than the screen.
void HelpWindow::PlaceOnScreen() {
    const QWidget* over = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    QScreen* screen = over != nullptr ? over->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen->availableGeometry();
    // Room for the frame, which is not known before the window shows.
    const int frame = 2 * style()->pixelMetric(QStyle::PM_TitleBarHeight);
    const QRect room = area.adjusted(0, 0, -frame / 2, -frame);
    QRect wanted(QPoint(), size().boundedTo(room.size()));
    wanted.moveCenter(over != nullptr ? over->geometry().center() : area.center());
    setGeometry(FittedInto(wanted, room));
}

// Each time it opens, over the window that asks for it then.
void HelpWindow::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        PlaceOnScreen();
    }
    QWidget::showEvent(event);
}

QPushButton* HelpWindow::AddButton(const QString& text, const char* name) {
    auto* button = new QPushButton(text, this);
    button->setObjectName(QLatin1String(name));
    button->setAccessibleName(WithoutMnemonic(text));
    button->setAutoDefault(false);
    return button;
}

void HelpWindow::ShowContents() {
    browser_->setSource(QUrl::fromLocalFile(contentsPath_));
}

void HelpWindow::UpdateTitle() {
    const QString topic = browser_->documentTitle();
    setWindowTitle(topic.isEmpty() ? kTitle : kTitle + QLatin1String(" - ") + topic);
}

}  // namespace telvar::gui
