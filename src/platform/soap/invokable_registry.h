#pragma once

#include "platform/soap/type_info.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <vector>

namespace talmo::soap {

// What the interface type itself declares: its methods, their parameters in
// call order and their result type.
struct ParamSignature {
    QString name;
    const TypeInfo* type = nullptr;
};

struct MethodSignature {
    QString name;
    std::vector<ParamSignature> params;
    const TypeInfo* result = nullptr;
};

struct InterfaceType {
    QString name;
    std::vector<MethodSignature> methods;
    const MethodSignature* method(QStringView name) const;
};

enum RegistrationFlag { IsOptional = 1, IsNillable = 2 };

struct InvokeOptions {
    bool documentStyle = false;
};

struct OperationRegistration {
    QString operation;
    QString returnName;
    int flags = 0;
};

struct ParamRegistration {
    QString operation;
    QString param;
    int flags = 0;
    QString nameSpace;
    QString itemName;
};

struct ResultRegistration {
    QString operation;
    QString name;
    bool nillable = false;
    QString nameSpace;
};

struct RegisteredInterface {
    InterfaceType type;
    QString nameSpace;
    QString wsdlEncoding;
    QString defaultSoapAction;
    std::optional<InvokeOptions> options;
    std::vector<OperationRegistration> operations;
    std::vector<ParamRegistration> params;
    std::vector<ResultRegistration> results;

    const OperationRegistration* operation(QStringView name) const;
    const ParamRegistration* param(QStringView operation, QStringView name) const;
    const ResultRegistration* result(QStringView operation) const;
};

// A parameter as a message carries it: its registration where there is one,
// else a plain, required element in the interface's namespace.
struct EffectiveParam {
    QString name;
    const TypeInfo* type = nullptr;
    bool registered = false;
    bool nillable = false;
    QString nameSpace;
    QString itemName;
};

// Everything a client needs to build one call and read its answer.
struct OperationContract {
    QString interfaceName;
    QString operation;
    QString interfaceNamespace;
    QString soapAction;
    bool documentStyle = false;
    std::vector<EffectiveParam> params;
    const TypeInfo* resultType = nullptr;
    QString resultName;
    QString resultNamespace;
    bool resultOptional = false;
    bool resultNillable = false;
};

// The runtime's registry of invokable interfaces. Filled once at load, by
// the module that owns the type descriptions it points to.
class InvokableRegistry {
public:
    void registerInterface(InterfaceType type, const QString& nameSpace, const QString& wsdlEncoding);
    void registerDefaultSoapAction(const QString& interfaceName, const QString& action);
    void registerInvokeOptions(const QString& interfaceName, InvokeOptions options);
    void registerOperation(const QString& interfaceName, const OperationRegistration& r);
    void registerParam(const QString& interfaceName, const ParamRegistration& r);
    void registerResult(const QString& interfaceName, const ResultRegistration& r);

    const RegisteredInterface* find(QStringView interfaceName) const;
    QStringList interfaceNames() const;
    std::vector<const RegisteredInterface*> inNamespace(QStringView nameSpace) const;

    // The default action with %operationName% replaced. Throws on an
    // unknown interface or operation.
    QString soapAction(QStringView interfaceName, QStringView operation) const;
    OperationContract contract(QStringView interfaceName, QStringView operation) const;

private:
    RegisteredInterface& get(const QString& interfaceName);
    const RegisteredInterface& get(QStringView interfaceName) const;

    std::vector<std::unique_ptr<RegisteredInterface>> interfaces_;
};

} // namespace talmo::soap
