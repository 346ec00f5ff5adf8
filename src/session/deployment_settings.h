#pragma once

#include <QString>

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

} // namespace talmo::session
