#pragma once

#include <QFileDialog>
#include <string>

class QTreeView;

#include "gui/widgets/byte_text_edit.h"

namespace telvar::gui {

// The file dialog of configuration files: Qt's own dialog (so that it can carry the field) with
// the configuration's description below the standard controls. When opening, the field shows
// the description stored in whichever file is highlighted, so that saved configurations can be
// told apart before one is loaded; when saving, the user edits the description to be stored.
class CFilePreview : public QFileDialog {
    Q_OBJECT
public:
    // initialPath is a file, a folder followed by a pattern such as "*.tvs", or empty for Qt's
    // choice of folder.
    CFilePreview(bool opening, const QString& initialPath, QWidget* parent = nullptr);

    bool Opening() const { return opening_; }
    // The description as the field last left it (on losing the focus or on confirming).
    const std::string& Description() const { return description_; }
    void SetDescription(const std::string& description);
    // The chosen file as the system names it.
    std::string ChosenPath() const;

    QPlainTextEdit* DescriptionField() const { return field_; }

public slots:
    void accept() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void AddDescriptionField();
    void FitDetailColumns();
    void FitWidthToColumns();
    void KeepOnScreen();
    QTreeView* DetailView() const;
    void StartAt(const QString& initialPath);
    void Preview(const QString& path);
    void TakeFieldText();

    bool opening_;
    bool widthFitted_ = false;
    std::string description_;
    ByteTextEdit* field_ = nullptr;
};

}  // namespace telvar::gui
