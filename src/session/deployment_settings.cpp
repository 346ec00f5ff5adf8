/*
 * Loads the database login and role values from a QSettings store that is chosen at each call: the
 * file named by an environment variable, or the user's store when that variable is unset or empty.
 * Nothing is kept here between calls.
 */
#include "session/deployment_settings.h"

#include <QSettings>

namespace talmo::session {

std::unique_ptr<QSettings> userSettings()
{
    return std::make_unique<QSettings>(QStringLiteral("Talmo"), QStringLiteral("talmo-reports"));
}

DeploymentSettings DeploymentSettings::load()
{
    const QString file = qEnvironmentVariable("TALMO_REPORTS_SETTINGS");
    const std::unique_ptr<QSettings> settings =
        file.isEmpty() ? userSettings() : std::make_unique<QSettings>(file, QSettings::IniFormat);
    settings->beginGroup(QStringLiteral("Database"));
    DeploymentSettings s;
    s.serverName = settings->value(QStringLiteral("ServerName")).toString();
    s.userName = settings->value(QStringLiteral("UserName")).toString();
    s.password = settings->value(QStringLiteral("Password")).toString();
    // Only the role name has a default; the other keys give an empty string when absent, so a
    // missing setting is not reported here.
    s.roleName = settings->value(QStringLiteral("RoleName"), QStringLiteral("TALMO_USER")).toString();
    s.rolePassword = settings->value(QStringLiteral("RolePassword")).toString();
    return s;
}

} // namespace talmo::session
