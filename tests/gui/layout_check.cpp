#include "layout_check.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QStackedWidget>
#include <QWidget>

namespace telvar::testing {
namespace {

std::string Text(const QRect& r) {
    return QStringLiteral("(%1,%2 %3x%4)")
        .arg(r.x())
        .arg(r.y())
        .arg(r.width())
        .arg(r.height())
        .toStdString();
}

std::string Text(const QSize& s) {
    return QStringLiteral("%1x%2").arg(s.width()).arg(s.height()).toStdString();
}

QString ShownText(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget)) {
        return label->text();
    }
    if (const auto* button = qobject_cast<const QAbstractButton*>(&widget)) {
        return button->text();
    }
    if (const auto* group = qobject_cast<const QGroupBox*>(&widget)) {
        return group->title();
    }
    if (const auto* list = qobject_cast<const QComboBox*>(&widget)) {
        return list->currentText();
    }
    return widget.accessibleName();
}

std::string Describe(const QWidget& widget) {
    const QString name = widget.objectName().isEmpty()
                             ? QString::fromLatin1(widget.metaObject()->className())
                             : widget.objectName();
    QString text = ShownText(widget).replace(QLatin1Char('\n'), QLatin1Char(' '));
    if (text.size() > 40) {
        text = text.left(37) + QStringLiteral("...");
    }
    return name.toStdString() + " '" + text.toStdString() + "' at " + Text(widget.geometry());
}

bool IsContainer(const QWidget& widget) {
    return widget.layout() != nullptr || qobject_cast<const QStackedWidget*>(&widget) != nullptr;
}

// The size below which the widget no longer shows all it holds; invalid where nothing is
// known. A wrapping label needs the height its text takes at the width it was given.
QSize NeededSize(const QWidget& widget) {
    if (const auto* label = qobject_cast<const QLabel*>(&widget); label && label->wordWrap()) {
        return {label->minimumSizeHint().width(), label->heightForWidth(label->width())};
    }
    if (qobject_cast<const QLabel*>(&widget) || qobject_cast<const QAbstractButton*>(&widget) ||
        qobject_cast<const QComboBox*>(&widget)) {
        return widget.sizeHint();
    }
    return widget.minimumSizeHint();
}

class Checker {
public:
    explicit Checker(const std::string& where) : where_(where) {}

    void CheckChildren(const QWidget& parent) {
        std::vector<const QWidget*> shown;
        for (const QObject* child : parent.children()) {
            const auto* widget = qobject_cast<const QWidget*>(child);
            if (widget != nullptr && !widget->isWindow() && widget->isVisible()) {
                shown.push_back(widget);
            }
        }
        for (size_t i = 0; i < shown.size(); ++i) {
            CheckControl(parent, *shown[i]);
            for (size_t j = i + 1; j < shown.size(); ++j) {
                if (shown[i]->geometry().intersects(shown[j]->geometry())) {
                    Report(Describe(*shown[i]) + " overlaps " + Describe(*shown[j]));
                }
            }
        }
    }

    std::vector<std::string> problems;

private:
    void CheckControl(const QWidget& parent, const QWidget& widget) {
        if (!parent.rect().contains(widget.geometry())) {
            Report(Describe(widget) + " lies outside its parent " + Describe(parent) + " " +
                   Text(parent.rect()));
        }
        const QSize needed = NeededSize(widget);
        if (needed.isValid() &&
            (widget.width() < needed.width() || widget.height() < needed.height())) {
            Report(Describe(widget) + " is clipped: needs " + Text(needed));
        }
        if (IsContainer(widget)) {
            CheckChildren(widget);
        }
    }

    void Report(const std::string& problem) { problems.push_back(where_ + ": " + problem); }

    std::string where_;
};

}  // namespace

std::vector<std::string> LayoutProblems(const QWidget& root, const std::string& where) {
    Checker checker(where);
    const QSize needed = root.minimumSizeHint();
    if (needed.isValid() && (root.width() < needed.width() || root.height() < needed.height())) {
        checker.problems.push_back(where + ": the window " + Text(root.size()) +
                                   " is smaller than its minimum " + Text(needed));
    }
    checker.CheckChildren(root);
    return checker.problems;
}

}  // namespace telvar::testing
