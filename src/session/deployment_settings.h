#pragma once

#include <QString>

#include <memory>

class QSettings;

namespace talmo::session {

// Values of a deployment, never built into the library: read from the ini
// file named by TALMO_REPORTS_SETTINGS, or from the user's settings store.
struct DeploymentSettings {
    QString serverName;
    QString userName;
    QString password;
    QString roleName;
    QString rolePassword;

    static DeploymentSettings load();
};

// The user's own settings store of the library (Talmo/talmo-reports), where
// deployment values live unless TALMO_REPORTS_SETTINGS names a file, and where
// windows keep what the user chose last.
std::unique_ptr<QSettings> userSettings();

} // namespace talmo::session
