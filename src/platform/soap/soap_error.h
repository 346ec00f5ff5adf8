#pragma once

#include <QString>
#include <stdexcept>

namespace talmo::soap {

// A message or a registration the SOAP layer refuses, with the reason.
class SoapError : public std::runtime_error {
public:
    explicit SoapError(const QString& message)
        : std::runtime_error(message.toStdString()) {}
    QString message() const { return QString::fromStdString(what()); }
};

} // namespace talmo::soap
