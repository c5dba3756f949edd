#include "ide/app/platform_plugins.h"

#include "platform/paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

namespace shell {
namespace {

constexpr QLatin1StringView kPlatformInterface("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface");

QStringList PluginFolders()
{
    QStringList folders;
    const QString chosen = qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!chosen.isEmpty())
        folders << chosen;
    // Before the application object exists the library paths lack the
    // program folder, which Qt adds with it.
    QStringList paths = QCoreApplication::libraryPaths();
    if (!platform::ProgramFolder().empty())
        paths << QString::fromStdString(platform::ProgramFolder().string());
    for (const QString& path : paths)
        folders << path + "/platforms";
    return folders;
}

} // namespace

std::vector<std::string> InstalledPlatformPlugins()
{
    std::vector<std::string> keys;
    for (const QString& folder : PluginFolders()) {
        const QDir dir(folder);
        for (const QString& file : dir.entryList(QDir::Files)) {
            if (!QLibrary::isLibrary(file))
                continue;
            // The meta data is read from the file; the plug-in is not loaded.
            const QJsonObject data = QPluginLoader(dir.filePath(file)).metaData();
            if (!data.value("IID").toString().startsWith(kPlatformInterface))
                continue;
            for (const QJsonValue key : data.value("MetaData").toObject().value("Keys").toArray())
                keys.push_back(key.toString().toLower().toStdString());
        }
    }
    return keys;
}

} // namespace shell
