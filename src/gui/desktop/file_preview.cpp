#include "gui/desktop/file_preview.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTreeView>
#include <algorithm>
#include <filesystem>
#include <system_error>

#include "config/private_profile.h"
#include "config/stored_text.h"
#include "gui/qt_text.h"
#include "pages/configuration_sections.h"

namespace telvar::gui {
namespace {

bool IsPattern(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

std::filesystem::path SystemPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
}

enum DetailColumn { kName, kSize, kType, kDate };

// Room the name column keeps for names like "pump station north.tvs".
constexpr int kNameColumnChars = 32;

int WidestText(const QFontMetrics& metrics, const QStringList& texts) {
    int widest = 0;
    for (const QString& text : texts) {
        widest = std::max(widest, metrics.horizontalAdvance(text));
    }
    return widest;
}

// The longest texts the size, type and date columns show, as the file list writes them: data
// sizes and dates in the user's locale, types by the name of their MIME type.
QStringList SizeTexts() {
    const QLocale locale = QLocale::system();
    QStringList texts;
    for (qint64 bytes : {qint64{1023}, qint64{1048575}, qint64{1073741823}, qint64{999999999999}}) {
        texts << locale.formattedDataSize(bytes);
    }
    return texts;
}

// The filter shows configuration files alone, typed by the description the installed MIME type
// gives them ("TELVAR modem configuration"), or as plain text where none is installed.
QStringList TypeTexts() {
    const QMimeDatabase mimeTypes;
    QStringList texts{QCoreApplication::translate("QAbstractFileIconProvider", "Folder")};
    for (const char* name : {"text/plain", "application/octet-stream", "inode/directory"}) {
        texts << mimeTypes.mimeTypeForName(QString::fromLatin1(name)).comment();
    }
    texts << mimeTypes
                 .mimeTypeForFile(QStringLiteral("configuration.tvs"),
                                  QMimeDatabase::MatchExtension)
                 .comment();
    return texts;
}

QStringList DateTexts() {
    const QLocale locale = QLocale::system();
    QStringList texts;
    for (QTime time : {QTime(10, 58), QTime(23, 58)}) {
        texts << locale.toString(QDateTime(QDate(2000, 12, 28), time), QLocale::ShortFormat);
    }
    return texts;
}

// The field breaks lines with line feeds alone; a stored carriage return would show twice.
QString DisplayedText(const std::string& description) {
    return ToQt(description).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

}  // namespace

CFilePreview::CFilePreview(bool opening, const QString& initialPath, QWidget* parent)
    : QFileDialog(parent), opening_(opening) {
    setOption(QFileDialog::DontUseNativeDialog);
    setAcceptMode(opening ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    // A name that does not exist yet is accepted when opening too: it loads the defaults.
    setFileMode(QFileDialog::AnyFile);
    setNameFilter(QStringLiteral("Industrial Modem Files (*.tvs)"));
    setDefaultSuffix(QStringLiteral("tvs"));
    AddDescriptionField();
    FitDetailColumns();
    StartAt(initialPath);
    if (opening_) {
        connect(this, &QFileDialog::currentChanged, this, &CFilePreview::Preview);
    }
}

void CFilePreview::AddDescriptionField() {
    auto* grid = qobject_cast<QGridLayout*>(layout());
    auto* label = new QLabel(tr("&Description:"), this);
    // What the file cannot hold is refused as typed, not stored as "?".
    field_ = new ByteTextEdit(this);
    field_->setObjectName(QStringLiteral("1082"));
    field_->setAccessibleName(QStringLiteral("Description"));
    field_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    field_->setTabChangesFocus(true);
    field_->setReadOnly(opening_);
    field_->setMaximumHeight(field_->fontMetrics().lineSpacing() * 5);
    field_->installEventFilter(this);
    label->setBuddy(field_);
    const int row = grid->rowCount();
    grid->addWidget(label, row, 0, 1, grid->columnCount());
    grid->addWidget(field_, row + 1, 0, 1, grid->columnCount());
}

// Qt sizes the size, type and date columns for short English texts ("128.88 GB", "mp3Folder"),
// and "990 bytes" or "plain text document" come out cut. Each column gets room for the widest
// text it shows.
void CFilePreview::FitDetailColumns() {
    QTreeView* tree = DetailView();
    if (tree == nullptr) {
        return;
    }
    QHeaderView* header = tree->header();
    const QFontMetrics metrics = tree->fontMetrics();
    const int cellMargins = 2 * metrics.averageCharWidth();
    const std::pair<DetailColumn, QStringList> columns[] = {
        {kSize, SizeTexts()}, {kType, TypeTexts()}, {kDate, DateTexts()}};
    for (const auto& [column, texts] : columns) {
        const int width =
            std::max(WidestText(metrics, texts) + cellMargins, header->sectionSizeHint(column));
        header->resizeSection(column, std::max(header->sectionSize(column), width));
    }
}

// Once laid out, the list must show every column without scrolling sideways: the name column
// gives up what it can spare, and the dialog grows by the rest, within the screen.
void CFilePreview::FitWidthToColumns() {
    QTreeView* tree = DetailView();
    if (tree == nullptr) {
        return;
    }
    QHeaderView* header = tree->header();
    // Files arrive after the first show; a vertical scroll bar may take its room then.
    const QScrollBar* scrollBar = tree->verticalScrollBar();
    const int scrollRoom = scrollBar->isVisible() ? 0 : scrollBar->sizeHint().width();
    int overflow = header->length() - (tree->viewport()->width() - scrollRoom);
    const int nameFloor = tree->fontMetrics().averageCharWidth() * kNameColumnChars;
    const int spare = std::max(0, header->sectionSize(kName) - nameFloor);
    const int taken = std::min(spare, std::max(0, overflow));
    header->resizeSection(kName, header->sectionSize(kName) - taken);
    overflow -= taken;
    if (overflow > 0) {
        const QScreen* screen = this->screen();
        const int room =
            screen != nullptr ? screen->availableGeometry().width() : width() + overflow;
        resize(std::min(width() + overflow, std::max(room, width())), height());
    }
}

QTreeView* CFilePreview::DetailView() const {
    return findChild<QTreeView*>(QStringLiteral("treeView"));
}

// Qt places the dialog over its parent at the size its layout asks for; on a small screen that
// may reach past the screen's edge, where its buttons cannot be pressed.
void CFilePreview::KeepOnScreen() {
    const QScreen* screen = this->screen();
    if (screen == nullptr) {
        return;
    }
    const QRect room = screen->availableGeometry();
    const QSize decorations = frameGeometry().size() - size();
    resize(std::min(width(), room.width() - decorations.width()),
           std::min(height(), room.height() - decorations.height()));
    // Its top left corner, with the title bar, stays on the screen when nothing else fits.
    const QRect frame = frameGeometry();
    const int left =
        std::max(room.left(), std::min(frame.left(), room.right() + 1 - frame.width()));
    const int top = std::max(room.top(), std::min(frame.top(), room.bottom() + 1 - frame.height()));
    move(left, top);
}

void CFilePreview::showEvent(QShowEvent* event) {
    QFileDialog::showEvent(event);
    if (!widthFitted_) {
        widthFitted_ = true;
        FitWidthToColumns();
        KeepOnScreen();
    }
}

void CFilePreview::StartAt(const QString& initialPath) {
    if (initialPath.isEmpty()) {
        return;
    }
    const QFileInfo start(initialPath);
    setDirectory(start.absolutePath());
    if (!IsPattern(start.fileName())) {
        selectFile(start.fileName());
    }
}

void CFilePreview::SetDescription(const std::string& description) {
    description_ = description;
    field_->SetShownText(DisplayedText(description));
}

std::string CFilePreview::ChosenPath() const {
    const QStringList files = selectedFiles();
    return files.isEmpty() ? std::string() : QFile::encodeName(files.first()).toStdString();
}

void CFilePreview::Preview(const QString& path) {
    // A folder, an unreadable file or one without the key previews an empty description. Only
    // plain files are read: a named pipe would block the window until something writes to it.
    const std::filesystem::path file = SystemPath(path);
    std::error_code ignored;
    const std::string stored = std::filesystem::is_regular_file(file, ignored)
                                   ? GetProfileText(kModemSection, "Description", "", file)
                                   : std::string();
    SetDescription(UnescapeStoredText(stored));
}

void CFilePreview::TakeFieldText() {
    description_ = FromQt(field_->toPlainText());
}

bool CFilePreview::eventFilter(QObject* watched, QEvent* event) {
    if (watched == field_ && event->type() == QEvent::FocusOut && !opening_) {
        TakeFieldText();
    }
    return QFileDialog::eventFilter(watched, event);
}

void CFilePreview::accept() {
    if (!opening_) {
        TakeFieldText();
    }
    // Qt accepts a typed name in a folder that does not exist; the file could never be made or
    // read there, so the dialog stays open as the system's own dialogs do.
    const QStringList files = selectedFiles();
    if (!files.isEmpty() && !QFileInfo(files.first()).isDir() &&
        !QFileInfo(QFileInfo(files.first()).absolutePath()).isDir()) {
        QMessageBox::warning(this, windowTitle(),
                             tr("%1\nThe folder does not exist.").arg(files.first()));
        return;
    }
    QFileDialog::accept();
}

}  // namespace telvar::gui
