#include "gui/file_preview.h"

#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <filesystem>
#include <system_error>

#include "config/private_profile.h"
#include "config/stored_text.h"
#include "config/tvs_sections.h"
#include "gui/qt_text.h"

namespace telvar::gui {
namespace {

bool IsPattern(const QString& name) {
    return name.contains(QLatin1Char('*')) || name.contains(QLatin1Char('?'));
}

std::filesystem::path SystemPath(const QString& path) {
    return std::filesystem::path(QFile::encodeName(path).toStdString());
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
    SetDescription(UnescapeLineBreaks(stored));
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
