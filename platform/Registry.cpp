/*
 * Each open makes a QSettings object of its own on the one INI file, so the group begun for one
 * key never shifts another's.
 */
#include "Registry.h"

#include <QStandardPaths>

QString RegistryFilePath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
           QStringLiteral("/Norvane/registry.ini");
}

std::unique_ptr<QSettings> OpenRegistryKey(const QString& keyPath)
{
    auto settings = std::make_unique<QSettings>(RegistryFilePath(), QSettings::IniFormat);
    QString group = keyPath;
    group.replace(QLatin1Char('\\'), QLatin1Char('/'));
    settings->beginGroup(group);
    return settings;
}
