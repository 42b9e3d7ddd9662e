#pragma once

#include <QString>
#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace telvar::gui {

// The program's help window: the topics are HTML files shown in a text browser, with Back,
// Forward and Contents buttons. The program keeps one and shows each new topic in it.
class HelpWindow : public QWidget {
    Q_OBJECT

public:
    explicit HelpWindow(QWidget* parent = nullptr);

    // Shows the topic's file; contentsPath is where the Contents button leads.
    void ShowTopic(const QString& topicPath, const QString& contentsPath);

    QTextBrowser& browser() const { return *browser_; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void PlaceOnScreen();
    QPushButton* AddButton(const QString& text, const char* name);
    void ShowContents();
    void UpdateTitle();

    QTextBrowser* browser_;
    QPushButton* back_;
    QPushButton* forward_;
    QPushButton* contents_;
    QString contentsPath_;
};

}  // namespace telvar::gui
