#include "gui/help/help_map.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace telvar::gui {
namespace {

HelpTopicLookup Failure(const QString& what, const QString& path) {
    return {QString(), what + QLatin1String(":\n") + QDir::toNativeSeparators(path)};
}

HelpTopicLookup ExistingTopic(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return Failure(QStringLiteral("The help topic was not found"), path);
    }
    return {path, QString()};
}

}  // namespace

std::optional<HelpMap> ReadHelpMap(const QString& mapPath) {
    QFile file(mapPath);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        return std::nullopt;
    }
    HelpMap map;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QString line = in.readLine().section(QLatin1Char('#'), 0, 0).trimmed();
        const QString number = line.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        const QString topic = line.section(QLatin1Char(' '), 1, -1, QString::SectionSkipEmpty);
        bool isNumber = false;
        const unsigned long context = number.toULong(&isNumber);
        if (isNumber && !topic.isEmpty()) {
            map.emplace(context, topic.trimmed());
        }
    }
    return map;
}

HelpTopicLookup FindHelpTopic(const QString& helpFolder, CModemWizardApp::HelpCommand command,
                              unsigned long context) {
    const QDir folder(helpFolder);
    if (!QFileInfo(helpFolder).isDir()) {
        return Failure(QStringLiteral("The help folder was not found"), helpFolder);
    }
    if (command == CModemWizardApp::HelpCommand::kContents) {
        return ExistingTopic(folder.filePath(QLatin1String(kHelpContentsFileName)));
    }
    const QString mapPath = folder.filePath(QLatin1String(kHelpMapFileName));
    const std::optional<HelpMap> map = ReadHelpMap(mapPath);
    if (!map) {
        return Failure(QStringLiteral("The help map could not be read"), mapPath);
    }
    const auto topic = map->find(context);
    if (topic == map->end()) {
        return Failure(QStringLiteral("The help has no topic for context %1 in").arg(context),
                       mapPath);
    }
    return ExistingTopic(folder.filePath(topic->second));
}

}  // namespace telvar::gui
