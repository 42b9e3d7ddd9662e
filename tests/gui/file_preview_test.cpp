#include "gui/desktop/file_preview.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QApplication>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QListView>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTest>
#include <QTreeView>
#include <filesystem>

#include "temp_folder.h"
#include "typing.h"

namespace telvar::testing {
namespace {

using gui::CFilePreview;

QString Q(const std::filesystem::path& path) {
    return QString::fromStdString(path.string());
}

// Highlights a file in the dialog's list as a click would, once Qt has found it on disk.
void Highlight(CFilePreview& dialog, const std::filesystem::path& file) {
    auto* model = dialog.findChild<QFileSystemModel*>();
    auto* list = dialog.findChild<QListView*>(QStringLiteral("listView"));
    ASSERT_NE(model, nullptr);
    ASSERT_NE(list, nullptr);
    QModelIndex index = model->index(Q(file));
    for (int attempt = 0; attempt < 100 && !index.isValid(); ++attempt) {
        QTest::qWait(20);
        index = model->index(Q(file));
    }
    ASSERT_TRUE(index.isValid()) << file;
    list->setCurrentIndex(index);
}

class FilePreviewTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::WriteBytes(folder / "alpha.tvs", "[Modem Settings]\nDescription=Pump station 4\n");
        test::WriteBytes(folder / "lines.tvs",
                         "[Modem Settings]\nDescription=North\\r\\nSouth\n[COM Settings]\n");
        test::WriteBytes(folder / "nodescription.tvs", "[Modem Settings]\nModem Type=x\n");
        test::WriteBytes(folder / "path.tvs", "[Modem Settings]\nDescription=C:\\\\new\n");
        test::WriteBytes(folder / "other.tvs", "[COM Settings]\nDescription=not this one\n");
        test::WriteBytes(folder / "binary.tvs", std::string("\0\x01\xff\xfe[", 5));
        std::filesystem::create_directory(folder / "folder.tvs");
        ASSERT_EQ(::mkfifo((folder / "pipe.tvs").c_str(), 0600), 0);
    }

    std::string Previewed(CFilePreview& dialog, const char* name) {
        Highlight(dialog, folder / name);
        return dialog.DescriptionField()->toPlainText().toStdString();
    }

    test::TempFolder folder;
};

TEST_F(FilePreviewTest, OpeningPreviewsTheDescriptionOfEachHighlightedFile) {
    CFilePreview dialog(true, Q(folder / "*.tvs"));
    EXPECT_EQ(dialog.directory().absolutePath(), Q(folder.path()));
    EXPECT_EQ(dialog.nameFilters(), QStringList{QStringLiteral("Industrial Modem Files (*.tvs)")});
    EXPECT_TRUE(dialog.DescriptionField()->isReadOnly());
    struct Case {
        const char* file;
        std::string description;
    };
    // Each case follows a file with a description, so that a preview that keeps the previous
    // text shows.
    const Case cases[] = {
        {"alpha.tvs", "Pump station 4"},
        {"nodescription.tvs", ""},
        {"alpha.tvs", "Pump station 4"},
        {"lines.tvs", "North\nSouth"},
        {"path.tvs", "C:\\new"},  // a doubled backslash stands for one
        {"other.tvs", ""},
        {"alpha.tvs", "Pump station 4"},
        {"binary.tvs", ""},
        {"alpha.tvs", "Pump station 4"},
        {"folder.tvs", ""},
        {"alpha.tvs", "Pump station 4"},
        {"pipe.tvs", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Previewed(dialog, c.file), c.description) << c.file;
        EXPECT_EQ(dialog.Description(),
                  c.description == "North\nSouth" ? "North\r\nSouth" : c.description)
            << c.file;
    }
}

TEST_F(FilePreviewTest, AFileThatCannotBeReadPreviewsEmpty) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "the superuser reads every file";
    }
    test::WriteBytes(folder / "locked.tvs", "[Modem Settings]\nDescription=secret\n");
    std::filesystem::permissions(folder / "locked.tvs", std::filesystem::perms::none);
    CFilePreview dialog(true, Q(folder / "*.tvs"));
    EXPECT_EQ(Previewed(dialog, "alpha.tvs"), "Pump station 4");
    EXPECT_EQ(Previewed(dialog, "locked.tvs"), "");
}

TEST_F(FilePreviewTest, SavingKeepsTheEditedDescriptionAndPreviewsNothing) {
    CFilePreview dialog(false, Q(folder / "alpha.tvs"));
    dialog.SetDescription("old text");
    QPlainTextEdit* field = dialog.DescriptionField();
    EXPECT_FALSE(field->isReadOnly());
    EXPECT_EQ(field->toPlainText().toStdString(), "old text");
    Highlight(dialog, folder / "lines.tvs");
    EXPECT_EQ(field->toPlainText().toStdString(), "old text");

    field->setPlainText(QStringLiteral("Pump station 5"));
    dialog.selectFile(QStringLiteral("pump"));
    dialog.accept();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.Description(), "Pump station 5");
    // A name typed without an extension gets ".tvs".
    EXPECT_EQ(dialog.ChosenPath(), (folder / "pump.tvs").string());
}

TEST_F(FilePreviewTest, TheFieldGivesItsTextWhenItLosesTheFocus) {
    CFilePreview dialog(false, Q(folder / "*.tvs"));
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QPlainTextEdit* field = dialog.DescriptionField();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("Tank 2"));
    EXPECT_EQ(dialog.Description(), "");
    QFocusEvent focusOut(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &focusOut);
    EXPECT_EQ(dialog.Description(), "Tank 2");
}

// At its opening size the list shows every column whole, its header included, with no sideways
// scrolling; the description stays below the standard controls.
TEST_F(FilePreviewTest, TheDetailColumnsAreReadableAtTheOpeningSize) {
    test::WriteBytes(folder / "pump station north.tvs", std::string(990, 'x'));
    for (bool opening : {true, false}) {
        SCOPED_TRACE(opening ? "open" : "save");
        CFilePreview dialog(opening, Q(folder / "*.tvs"));
        dialog.setViewMode(QFileDialog::Detail);
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
        Highlight(dialog, folder / "pump station north.tvs");
        auto* list = dialog.findChild<QAbstractItemView*>(QStringLiteral("treeView"));
        auto* tree = qobject_cast<QTreeView*>(list);
        ASSERT_NE(tree, nullptr);
        QHeaderView* header = tree->header();
        for (int column = 0; column < header->count(); ++column) {
            SCOPED_TRACE(
                header->model()->headerData(column, Qt::Horizontal).toString().toStdString());
            EXPECT_GE(header->sectionSize(column), list->sizeHintForColumn(column));
            EXPECT_GE(header->sectionSize(column), header->sectionSizeHint(column));
        }
        EXPECT_LE(header->length(), tree->viewport()->width());
        // The type is the installed MIME type's description, which Qt's own sizing cut.
        auto* model = dialog.findChild<QFileSystemModel*>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(model->type(model->index(Q(folder / "pump station north.tvs"))),
                  QStringLiteral("TELVAR modem configuration"));
        EXPECT_TRUE(dialog.screen()->availableGeometry().contains(dialog.frameGeometry()));
        auto* types = dialog.findChild<QWidget*>(QStringLiteral("fileTypeCombo"));
        ASSERT_NE(types, nullptr);
        EXPECT_GT(dialog.DescriptionField()->geometry().top(), types->geometry().bottom());
    }
}

// A dialog placed or sized past the screen's edge, as on a small screen, is brought back onto it.
TEST_F(FilePreviewTest, StaysOnTheScreen) {
    CFilePreview dialog(false, Q(folder / "*.tvs"));
    const QRect room = dialog.screen()->availableGeometry();
    dialog.resize(room.width() + 300, room.height() + 200);
    dialog.move(room.right() - 50, room.bottom() - 50);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(room.contains(dialog.frameGeometry()))
        << dialog.frameGeometry().x() << "," << dialog.frameGeometry().y() << " "
        << dialog.frameGeometry().width() << "x" << dialog.frameGeometry().height();
}

// The file holds single bytes: what it cannot hold is refused as typed, not saved as "?".
TEST_F(FilePreviewTest, TheFieldRefusesWhatTheFileCannotHold) {
    CFilePreview dialog(false, Q(folder / "*.tvs"));
    QPlainTextEdit* field = dialog.DescriptionField();
    field->setFocus();
    TypeCharacters(field, QStringLiteral("Gr\u00FC\u00DFe \u20AC5 \u0100"));
    QTest::keyClick(field, Qt::Key_Return);
    field->insertPlainText(QStringLiteral("\u2013 pasted"));  // refused as a whole
    field->insertPlainText(QStringLiteral("\u00FF"));
    dialog.accept();
    EXPECT_EQ(dialog.Description(),
              "Gr\xFC\xDF"
              "e 5 \n\xFF");
}

TEST_F(FilePreviewTest, StartsInTheFolderOfTheGivenFileWithItsName) {
    CFilePreview dialog(true, Q(folder / "alpha.tvs"));
    EXPECT_EQ(dialog.directory().absolutePath(), Q(folder.path()));
    EXPECT_EQ(dialog.ChosenPath(), (folder / "alpha.tvs").string());
}

}  // namespace
}  // namespace telvar::testing
