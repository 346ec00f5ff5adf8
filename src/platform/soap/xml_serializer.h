#pragma once

#include "platform/soap/invokable_registry.h"
#include "platform/soap/remotable.h"

#include <QByteArray>

#include <memory>
#include <vector>

namespace talmo::soap {

// What a message may hold; beyond any of these it is refused with the limit
// named. Reading stays linear in the message's size and its memory bounded.
struct XmlLimits {
    int maxDepth = 64;                             // elements nested in one another
    int maxAttributes = 64;                        // of one element, namespace declarations included
    qsizetype maxTextLength = 8 * 1024 * 1024;     // characters of one value
    qsizetype maxDocumentSize = 32 * 1024 * 1024;  // bytes of the whole message
    // Values the message may create: an object counts one and one for each
    // property of its type, an array item one.
    qsizetype maxValues = 2'000'000;
};

// Document-style (literal) messages of registered types, UTF-8. Only the
// assigned properties of an optional-element type are written; a property
// or parameter assigned nothing where an element is due is written nil.
// Reading refuses, with the position and the reason, anything the contract
// does not describe: other names or namespaces, a DTD or entity, text where
// elements belong, nesting or text beyond the limits.
class XmlSerializer {
public:
    // The element form of the object's type: its XML name in its namespace.
    static QByteArray writeElement(const RemotableObject& object);
    static std::unique_ptr<RemotableObject> readElement(const QByteArray& xml, const TypeInfo& type,
                                                        const XmlLimits& limits = {});

    // The body of a call: the operation element with one child per parameter.
    static QByteArray writeRequest(const OperationContract& contract, const std::vector<Value>& args);
    static std::vector<Value> readRequest(const OperationContract& contract, const QByteArray& xml,
                                          const XmlLimits& limits = {});

    // The body of an answer: <operation>Response holding the result element.
    static QByteArray writeResponse(const OperationContract& contract, const Value& result);
    static Value readResponse(const OperationContract& contract, const QByteArray& xml,
                              const XmlLimits& limits = {});
};

} // namespace talmo::soap
