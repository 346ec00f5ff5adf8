/*
 * Turns typed SOAP values into XML and back, for single elements and for document-style requests
 * and responses. Writing takes two passes: collect gathers the namespaces of the values, then
 * Writer declares them on the root and recurses through the content. Reading starts with
 * checkMarkup over the raw bytes; then Reader pulls parser tokens through next(), which tracks
 * depth and namespace scopes, and builds values by recursive descent along the TypeInfo. Limits on
 * size, attributes, depth, text and created values are tested along the way, and a breach is
 * thrown as SoapError.
 */
#include "platform/soap/xml_serializer.h"

#include "platform/soap/soap_error.h"

#include <QLocale>
#include <QSet>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <cmath>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

namespace talmo::soap {

namespace {

const QString& xsi()
{
    static const QString ns = QString::fromUtf16(kXsiNamespace);
    return ns;
}

const QString& xsd()
{
    static const QString ns = QString::fromUtf16(kXsdNamespace);
    return ns;
}

// ---------------------------------------------------------------- writing

QString doubleText(double v)
{
    // XML Schema spells the special values NaN, INF and -INF, which QString::number would not
    // produce, so they are handled before it.
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // The shortest form that reads back as the same double, so 0.1 goes out as 0.1 and not with
    // seventeen digits.
    return QString::number(v, 'g', QLocale::FloatingPointShortest);
}

QString dateTimeText(const QDateTime& v)
{
    // toString gives an empty string for an invalid date-time, which would otherwise go out as an
    // empty element.
    if (!v.isValid())
        throw SoapError(QStringLiteral("An invalid date-time cannot be written"));
    return v.toString(Qt::ISODateWithMs);
}

// XML 1.0 has no way to carry most control characters: refuse them rather
// than send a message the other side cannot read.
const QString& checkedText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // Below U+0020 only tab, line feed and carriage return pass; U+FFFE and U+FFFF are refused
        // as well.
        bool ok = c >= 0x20 ? (c < 0xFFFE) : (c == u'\t' || c == u'\n' || c == u'\r');
        // A high surrogate needs a low one right after it, and ++i consumes that partner so that
        // it is not judged alone in the next pass. Either half on its own is refused.
        if (QChar::isHighSurrogate(c))
            ok = i + 1 < text.size() && text[++i].isLowSurrogate();
        else if (QChar::isLowSurrogate(c))
            ok = false;
        if (!ok)
            throw SoapError(QStringLiteral("The character U+%1 cannot be written in an XML message")
                                .arg(uint(c), 4, 16, QLatin1Char('0')).toUpper());
    }
    return text;
}

// The local name of an XML Schema type with the text that belongs to it; the xs: prefix is added
// by the writer.
struct AnyText {
    QString type;
    QString text;
};

// The variant's own metatype picks the type name, so the number 5 is written as int or as long
// depending on how it was stored. A variant outside these six, an empty one included, is refused.
AnyText anyText(const QVariant& v)
{
    switch (v.typeId()) {
    case QMetaType::QString: return {QStringLiteral("string"), checkedText(v.toString())};
    case QMetaType::Int: return {QStringLiteral("int"), QString::number(v.toInt())};
    case QMetaType::LongLong: return {QStringLiteral("long"), QString::number(v.toLongLong())};
    case QMetaType::Bool: return {QStringLiteral("boolean"), v.toBool() ? QStringLiteral("true") : QStringLiteral("false")};
    case QMetaType::Double: return {QStringLiteral("double"), doubleText(v.toDouble())};
    case QMetaType::QDateTime: return {QStringLiteral("dateTime"), dateTimeText(v.toDateTime())};
    default:
        throw SoapError(QStringLiteral("An anyType value of type %1 cannot be written").arg(QString::fromLatin1(v.typeName())));
    }
}

// Expects a value that checkValue has passed and that is not null, since std::get throws on the
// wrong alternative. Complex, array and anyType values are handled in Writer::value and do not
// come here.
QString simpleText(const TypeInfo& t, const Value& v)
{
    switch (t.kind) {
    case Kind::String: return checkedText(std::get<QString>(v));
    case Kind::Int: return QString::number(std::get<qint32>(v));
    case Kind::Long: return QString::number(std::get<qint64>(v));
    case Kind::Boolean: return std::get<bool>(v) ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Decimal: return std::get<Decimal>(v).text;
    case Kind::Double: return doubleText(std::get<double>(v));
    case Kind::DateTime: return dateTimeText(std::get<QDateTime>(v));
    case Kind::Bytes: return QString::fromLatin1(std::get<QByteArray>(v).toBase64());
    // The ordinal is in range because checkValue tested it against this same list.
    case Kind::Enum: return t.values.at(std::get<EnumValue>(v).ordinal);
    default: return {};
    }
}

// Writes into a byte array it does not own and which must outlive it. The order of calls is fixed:
// declare first, then either object for a whole element or start, the values and end, and finish
// last.
class Writer {
public:
    explicit Writer(QByteArray* out)
        : w_(out)
    {
        w_.writeStartDocument();
    }

    // Every namespace the message uses is declared once, on its root.
    void declare(const QSet<QString>& namespaces)
    {
        // QXmlStreamWriter attaches these declarations to the next start element, so they must
        // come before the root is started. The prefix xs is fixed because value() writes it
        // literally into xsi:type, where the stream writer translates nothing.
        w_.writeNamespace(xsi(), QStringLiteral("i"));
        w_.writeNamespace(xsd(), QStringLiteral("xs"));
        // A QSet has no dependable order; sorting makes equal content give equal prefixes. With
        // urn:a and urn:b they become d1 and d2, and a skipped namespace uses up no number.
        QStringList sorted(namespaces.begin(), namespaces.end());
        sorted.sort();
        int n = 0;
        for (const QString& ns : sorted)
            if (ns != xsi() && ns != xsd())
                w_.writeNamespace(ns, QStringLiteral("d%1").arg(++n));
    }

    void value(const QString& ns, const QString& name, const TypeInfo& t, const Value& v)
    {
        // The nil attribute tells null from an empty string, which is written as an element
        // without it. Whether null is permitted at this place is for the caller to decide
        // beforehand.
        if (isNull(v)) {
            w_.writeEmptyElement(ns, name);
            w_.writeAttribute(xsi(), QStringLiteral("nil"), QStringLiteral("true"));
            return;
        }
        // Makes sure the std::get calls below find the alternative they name, and turns a mismatch
        // into a SoapError carrying the element name.
        checkValue(t, v, name);
        switch (t.kind) {
        case Kind::Complex: object(ns, name, *std::get<std::unique_ptr<RemotableObject>>(v)); return;
        case Kind::Array: array(ns, name, *std::get<std::unique_ptr<RemotableArray>>(v)); return;
        case Kind::AnyType: {
            const AnyText a = anyText(std::get<AnyValue>(v).value);
            w_.writeStartElement(ns, name);
            w_.writeAttribute(xsi(), QStringLiteral("type"), QStringLiteral("xs:") + a.type);
            characters(a.text);
            w_.writeEndElement();
            return;
        }
        default:
            w_.writeStartElement(ns, name);
            characters(simpleText(t, v));
            w_.writeEndElement();
        }
    }

    // A carriage return written as itself would reach the reader as a line
    // feed; as a character reference it arrives intact.
    void characters(const QString& text)
    {
        // The text is split at each carriage return: a, CR, b goes out as a, the reference and b.
        // The last write takes the remainder, or the whole text if there was no carriage return.
        qsizetype from = 0;
        for (qsizetype cr = text.indexOf(u'\r'); cr >= 0; cr = text.indexOf(u'\r', from)) {
            w_.writeCharacters(text.mid(from, cr - from));
            w_.writeEntityReference(QStringLiteral("#13"));
            from = cr + 1;
        }
        w_.writeCharacters(text.mid(from));
    }

    // The element itself takes the name and namespace of the place it stands in, while its
    // children take the namespace of the object's own type.
    void object(const QString& ns, const QString& name, const RemotableObject& o)
    {
        const TypeInfo& t = o.type();
        w_.writeStartElement(ns, name);
        // Children go out in declaration order, whatever the order in which they were assigned.
        for (int i = 0; i < int(t.properties.size()); ++i)
            if (o.isStored(i))
                value(t.nameSpace, t.properties[size_t(i)].name, *t.properties[size_t(i)].type, o.at(i));
        w_.writeEndElement();
    }

    void array(const QString& ns, const QString& name, const RemotableArray& a)
    {
        const TypeInfo& t = a.type();
        w_.writeStartElement(ns, name);
        // A null item of a complex type still yields a nil element, so the number and position of
        // items survive. An empty array gives an element without children, which is distinct from
        // nil.
        for (qsizetype i = 0; i < a.size(); ++i)
            value(t.nameSpace, t.itemName, *t.itemType, a.at(i));
        w_.writeEndElement();
    }

    void start(const QString& ns, const QString& name) { w_.writeStartElement(ns, name); }
    void end() { w_.writeEndElement(); }
    void finish() { w_.writeEndDocument(); }

private:
    QXmlStreamWriter w_;
};

// Follows the same path as Writer, through stored properties and array items. A null adds nothing,
// because its element lies in a namespace that the parent or the caller has already entered.
void collect(const TypeInfo& t, const Value& v, QSet<QString>& out)
{
    if (isNull(v))
        return;
    if (auto* o = std::get_if<std::unique_ptr<RemotableObject>>(&v)) {
        const RemotableObject& obj = **o;
        out.insert(obj.type().nameSpace);
        for (int i = 0; i < int(obj.type().properties.size()); ++i)
            if (obj.isStored(i))
                collect(*obj.type().properties[size_t(i)].type, obj.at(i), out);
    } else if (auto* a = std::get_if<std::unique_ptr<RemotableArray>>(&v)) {
        out.insert((*a)->type().nameSpace);
        for (qsizetype i = 0; i < (*a)->size(); ++i)
            collect(*(*a)->type().itemType, (*a)->at(i), out);
    }
    (void)t;
}

// ---------------------------------------------------------------- reading

// Where a value stands, spelt out only when a message is refused.
struct Where {
    // These point to strings owned by the type descriptions, the contract or the caller, which
    // must stay alive during the read. Owner Order, separator '.' and name Total give Order.Total.
    const QString* owner = nullptr;
    char16_t separator = 0;
    const QString* name = nullptr;
    QString text() const
    {
        QString t = owner ? *owner : QString();
        if (name)
            t += QChar(separator) + *name;
        return t;
    }
};

// Reads the bytes once for what the parser would pay for in the square of
// its number, the attributes of one start tag (it compares each with every
// other one), and refuses a document type declaration before its subset is
// read. A message that is not well formed is left for the parser to refuse.
void checkMarkup(const QByteArray& xml, const XmlLimits& limits)
{
    const char* const begin = xml.constData();
    const char* const end = begin + xml.size();
    auto fail = [&](const char* at, const QString& why) {
        qsizetype line = 1, column = 1;
        // The position is worked out only on failure, by counting from the start. Bytes of the
        // form 10xxxxxx continue a UTF-8 character and are not counted, so a two-byte letter moves
        // the column by one.
        for (const char* c = begin; c < at; ++c) {
            if (*c == '\n') {
                ++line;
                column = 1;
            } else if ((static_cast<unsigned char>(*c) & 0xC0) != 0x80) {
                ++column;
            }
        }
        throw SoapError(QStringLiteral("Invalid message at line %1, column %2: %3").arg(line).arg(column).arg(why));
    };
    // Gives the position after the marker, or the end of the message if the marker is absent,
    // which stops the scan.
    auto past = [end](const char* from, std::string_view marker) {
        const std::size_t at = std::string_view(from, std::size_t(end - from)).find(marker);
        return at == std::string_view::npos ? end : from + at + marker.size();
    };
    for (const char* p = begin; p < end;) {
        p = static_cast<const char*>(std::memchr(p, '<', std::size_t(end - p)));
        if (!p)
            return;
        const char* const tag = p++;
        const std::string_view rest(p, std::size_t(end - p));
        // Comments, CDATA sections and processing instructions are skipped whole, because a < or =
        // inside them is not markup. They have to be recognised before the last branch, which
        // treats what remains as a start tag.
        if (rest.starts_with("!--")) {
            p = past(p + 3, "-->");
        } else if (rest.starts_with("![CDATA[")) {
            p = past(p + 8, "]]>");
        } else if (rest.starts_with("!DOCTYPE")) {
            fail(tag, QStringLiteral("a document type declaration is not allowed"));
        } else if (rest.starts_with("?")) {
            p = past(p + 1, "?>");
        } else if (!rest.starts_with("/") && !rest.starts_with("!")) {
            // Each = outside quotes stands for one attribute, namespace declarations included.
            // With a limit of 2, the third one throws.
            int attributes = 0;
            while (p < end && *p != '>') {
                // A quoted value is jumped over as a unit, since a > inside it would end the tag
                // too early and a = would be counted. Without a closing quote the scan goes to the
                // end of the message.
                if (*p == '"' || *p == '\'') {
                    const void* close = std::memchr(p + 1, *p, std::size_t(end - p - 1));
                    p = close ? static_cast<const char*>(close) + 1 : end;
                    continue;
                }
                if (*p == '=' && ++attributes > limits.maxAttributes)
                    fail(tag, QStringLiteral("an element carries more than %1 attributes").arg(limits.maxAttributes));
                ++p;
            }
        }
    }
}

// Each method that reads a value starts on a start tag and returns once the matching end tag is
// consumed, so the caller's next() yields whatever follows. Attributes must be read before next()
// is called, because the parser then moves on to another token.
class Reader {
public:
    Reader(const QByteArray& xml, const XmlLimits& limits)
        : limits_(limits)
    {
        // The size is tested first, so that neither the scan nor the parser starts on an oversized
        // message.
        if (xml.size() > limits.maxDocumentSize)
            throw SoapError(QStringLiteral("The message has %1 bytes, more than the %2 allowed")
                                .arg(xml.size())
                                .arg(limits.maxDocumentSize));
        checkMarkup(xml, limits);
        r_.addData(xml);
        r_.setNamespaceProcessing(true);
    }

    // Does not return, which is why cases and functions ending in a call to it need no break or
    // return value.
    [[noreturn]] void fail(const QString& why) const
    {
        throw SoapError(QStringLiteral("Invalid message at line %1, column %2: %3")
                            .arg(r_.lineNumber())
                            .arg(r_.columnNumber())
                            .arg(why));
    }

    // Tokens are drawn here and nowhere else, so that depth_ and scopes_ stay in step with the
    // parser. A direct readNext would upset both.
    QXmlStreamReader::TokenType next()
    {
        for (;;) {
            const QXmlStreamReader::TokenType t = r_.readNext();
            switch (t) {
            case QXmlStreamReader::Invalid:
                fail(r_.errorString());
            case QXmlStreamReader::DTD:
                fail(QStringLiteral("a document type declaration is not allowed"));
            // Character references and the predefined entities arrive as ordinary characters; what
            // gets here is an entity the parser cannot resolve.
            case QXmlStreamReader::EntityReference:
                fail(QStringLiteral("the entity reference '%1' is not allowed").arg(r_.name().toString()));
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
            case QXmlStreamReader::StartDocument:
                continue;
            case QXmlStreamReader::StartElement: {
                // This limit also bounds the recursion of value, object and array, which go one
                // level deeper for each nested element.
                if (++depth_ > limits_.maxDepth)
                    fail(QStringLiteral("elements nested deeper than %1 levels").arg(limits_.maxDepth));
                const QXmlStreamNamespaceDeclarations declarations = r_.namespaceDeclarations();
                if (!declarations.isEmpty()) {
                    // A scope is kept only for an element that declares namespaces, and is tagged
                    // with that element's depth so that its own end tag removes it.
                    Scope scope{depth_, {}};
                    for (const QXmlStreamNamespaceDeclaration& d : declarations)
                        scope.prefixes.emplace_back(d.prefix().toString(), d.namespaceUri().toString());
                    scopes_.push_back(std::move(scope));
                }
                return t;
            }
            case QXmlStreamReader::EndElement:
                // The comparison comes before depth_ drops, because the scope was tagged after the
                // increase: the root has depth 1 both when its scope is pushed and when it is
                // popped.
                if (!scopes_.empty() && scopes_.back().depth == depth_)
                    scopes_.pop_back();
                --depth_;
                return t;
            default:
                return t;
            }
        }
    }

    // Leaves the reader on the root's start tag, ready for value() or for a loop over its
    // children.
    void expectRoot(const QString& ns, const QString& name)
    {
        for (;;) {
            const auto t = next();
            if (t == QXmlStreamReader::StartElement)
                break;
            if (t == QXmlStreamReader::Characters && r_.isWhitespace())
                continue;
            fail(QStringLiteral("the message has no element"));
        }
        expectName(ns, name);
    }

    void expectName(const QString& ns, const QString& name)
    {
        if (r_.name() != name)
            fail(QStringLiteral("unexpected element '%1', expected '%2'").arg(r_.name().toString(), name));
        if (r_.namespaceUri() != ns)
            fail(QStringLiteral("element '%1' is in namespace '%2', expected '%3'")
                     .arg(name, r_.namespaceUri().toString(), ns));
    }

    // Reading on to the end of the document makes the parser look at the remaining bytes, so a
    // second root or a broken tail is refused instead of ignored.
    void expectEnd()
    {
        for (;;) {
            const auto t = next();
            if (t == QXmlStreamReader::EndDocument)
                return;
            if (t == QXmlStreamReader::Characters && r_.isWhitespace())
                continue;
            fail(QStringLiteral("content after the end of the message"));
        }
    }

    // Positioned on the start of an element: reads it whole.
    Value value(const TypeInfo& t, const Where& where)
    {
        // Nil is judged before the kind, so it is understood for simple and structured types
        // alike. Whether null is acceptable is then decided by the caller, as in array,
        // readRequest and readResponse.
        const QStringView nil = r_.attributes().value(xsi(), QStringLiteral("nil"));
        if (nil == u"true" || nil == u"1") {
            // text() also consumes the end tag, as the callers expect. White space counts as
            // content here.
            if (!text(where).isEmpty())
                fail(QStringLiteral("%1 is nil and has content").arg(where.text()));
            return {};
        }
        switch (t.kind) {
        case Kind::Complex: return object(t, where);
        case Kind::Array: return array(t, where);
        case Kind::AnyType: return any(where);
        default: return simple(t, text(where), where);
        }
    }

    // Gives the local name of the xsi:type, or an empty string if there is none. For xs:int the
    // prefix xs must resolve to the XML Schema namespace, and the result is int; a name without a
    // colon is resolved through the default namespace.
    QString typeAttribute()
    {
        const QString qname = r_.attributes().value(xsi(), QStringLiteral("type")).toString();
        if (qname.isEmpty())
            return {};
        const qsizetype colon = qname.indexOf(u':');
        const QString prefix = colon < 0 ? QString() : qname.left(colon);
        const QString local = colon < 0 ? qname : qname.mid(colon + 1);
        if (resolve(prefix) != xsd())
            fail(QStringLiteral("unsupported type '%1'").arg(qname));
        return local;
    }

    Value any(const Where& where)
    {
        // The type must be resolved before text() runs, since reading the end tag drops this
        // element's scope and with it a prefix declared on the element itself.
        const QString type = typeAttribute();
        const QString s = text(where);
        // A value without a type is taken as a string, with its white space kept.
        if (type.isEmpty() || type == u"string")
            return AnyValue{s};
        const TypeInfo* t = TypeInfo::builtin(type);
        // The switch below has no case for a decimal, and anyType names no concrete type to
        // convert to.
        if (!t || t->kind == Kind::AnyType || t->kind == Kind::Decimal)
            fail(QStringLiteral("unsupported type '%1' in %2").arg(type, where.text()));
        const Value v = simple(*t, s, where);
        switch (t->kind) {
        case Kind::Int: return AnyValue{std::get<qint32>(v)};
        case Kind::Long: return AnyValue{QVariant::fromValue(std::get<qint64>(v))};
        case Kind::Boolean: return AnyValue{std::get<bool>(v)};
        case Kind::Double: return AnyValue{std::get<double>(v)};
        // Strings, decimals and anyType were dealt with above, so a date-time is what remains.
        default: return AnyValue{std::get<QDateTime>(v)};
        }
    }

    // Converts element text to the variant alternative checkValue expects for the kind. A case
    // that cannot convert breaks out to the common error at the end. Strings are returned
    // untouched, while the other kinds work on the trimmed text.
    Value simple(const TypeInfo& t, const QString& s, const Where& where)
    {
        bool ok = true;
        const QString trimmed = s.trimmed();
        switch (t.kind) {
        case Kind::String: return s;
        case Kind::Int: {
            // toInt reports overflow as a failure, so 2147483648 is refused and not wrapped.
            const qint32 v = trimmed.toInt(&ok);
            if (ok)
                return v;
            break;
        }
        case Kind::Long: {
            const qint64 v = trimmed.toLongLong(&ok);
            if (ok)
                return v;
            break;
        }
        case Kind::Boolean:
            if (trimmed == u"true" || trimmed == u"1")
                return true;
            if (trimmed == u"false" || trimmed == u"0")
                return false;
            break;
        case Kind::Decimal:
            // The exception is swallowed so that the common error can add the place and the
            // position in the message.
            try {
                return Decimal::fromString(trimmed);
            } catch (const SoapError&) {
            }
            break;
        case Kind::Double: {
            if (trimmed == u"INF")
                return std::numeric_limits<double>::infinity();
            if (trimmed == u"-INF")
                return -std::numeric_limits<double>::infinity();
            if (trimmed == u"NaN")
                return std::numeric_limits<double>::quiet_NaN();
            const double v = trimmed.toDouble(&ok);
            if (ok && std::isfinite(v))
                return v;
            break;
        }
        case Kind::DateTime: {
            QDateTime v = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
            if (v.isValid())
                return v;
            break;
        }
        case Kind::Bytes: {
            // With this option a character outside the base64 alphabet makes decoding fail, where
            // the default would skip it.
            const auto decoded = QByteArray::fromBase64Encoding(trimmed.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
            if (decoded)
                return *decoded;
            break;
        }
        case Kind::Enum: {
            const qsizetype i = t.values.indexOf(trimmed);
            if (i >= 0)
                return EnumValue{int(i)};
            fail(QStringLiteral("'%1' is no value of %2 in %3").arg(trimmed.left(64), t.xmlName, where.text()));
        }
        default:
            break;
        }
        // At most 64 characters of the offending text are quoted, so a huge value does not end up
        // in the error.
        fail(QStringLiteral("'%1' is not a valid %2 in %3").arg(trimmed.left(64), kindName(t.kind), where.text()));
    }

    // The text of a simple element; an element inside it is refused.
    QString text(const Where& where)
    {
        // One element can deliver its text in several tokens, for example around a comment, so the
        // pieces are joined.
        QString s;
        for (;;) {
            switch (next()) {
            case QXmlStreamReader::Characters:
                // Tested against the room still left, before appending: with a limit of 10 and 8
                // characters held, a piece of 3 is refused.
                if (r_.text().size() > limits_.maxTextLength - s.size())
                    fail(QStringLiteral("the text of %1 is longer than %2 characters").arg(where.text()).arg(limits_.maxTextLength));
                s += r_.text();
                break;
            case QXmlStreamReader::EndElement:
                return s;
            case QXmlStreamReader::StartElement:
                fail(QStringLiteral("unexpected element '%1' inside %2").arg(r_.name().toString(), where.text()));
            default:
                fail(QStringLiteral("unexpected content inside %1").arg(where.text()));
            }
        }
    }

    // Outside text values only white space may stand between elements.
    void skipWhitespace(const Where& where)
    {
        if (!r_.isWhitespace())
            fail(QStringLiteral("unexpected text inside %1").arg(where.text()));
    }

    Value object(const TypeInfo& t, const Where& where)
    {
        if (const QString type = r_.attributes().value(xsi(), QStringLiteral("type")).toString(); !type.isEmpty()) {
            // An xsi:type is accepted only if it names the declared type itself, by local name and
            // namespace. It is resolved while the element's own scope is still in place.
            const qsizetype colon = type.indexOf(u':');
            if ((colon < 0 ? type : type.mid(colon + 1)) != t.xmlName || resolve(colon < 0 ? QString() : type.left(colon)) != t.nameSpace)
                fail(QStringLiteral("%1 cannot hold a value of type '%2'").arg(where.text(), type));
        }
        // Counts the object and one slot per property before they are allocated, so a type with 4
        // properties costs 5 even if its element is empty.
        create(1 + qsizetype(t.properties.size()));
        // If a later step throws, the unique_ptr frees the half-read object together with what was
        // read into it.
        auto o = std::make_unique<RemotableObject>(t);
        std::vector<bool> seen(t.properties.size(), false);
        size_t expected = 0;  // elements come in declaration order as a rule
        for (;;) {
            switch (next()) {
            case QXmlStreamReader::StartElement: {
                // expected moves past properties already read. With A, B, C declared and A, C, B
                // sent, A matches directly, C is found through propertyIndex, and B then matches
                // directly because expected still stands on it.
                while (expected < t.properties.size() && seen[expected])
                    ++expected;
                const int i = expected < t.properties.size() && t.properties[expected].name == r_.name()
                    ? int(expected)
                    : t.propertyIndex(r_.name());
                if (i < 0)
                    fail(QStringLiteral("unknown element '%1' in %2").arg(r_.name().toString(), t.xmlName));
                const PropertyInfo& p = t.properties[size_t(i)];
                if (r_.namespaceUri() != t.nameSpace)
                    fail(QStringLiteral("element '%1' of %2 is in namespace '%3', expected '%4'")
                             .arg(p.name, t.xmlName, r_.namespaceUri().toString(), t.nameSpace));
                // Without this test a second element would silently replace the first value.
                if (seen[size_t(i)])
                    fail(QStringLiteral("element '%1' appears twice in %2").arg(p.name, t.xmlName));
                seen[size_t(i)] = true;
                // setAt marks the property as assigned, so a nil element stays distinct from an
                // absent one where properties are optional.
                o->setAt(i, value(*p.type, Where{&t.xmlName, u'.', &p.name}));
                break;
            }
            case QXmlStreamReader::EndElement:
                return o;
            case QXmlStreamReader::Characters:
                skipWhitespace(where);
                break;
            default:
                fail(QStringLiteral("unexpected content inside %1").arg(where.text()));
            }
        }
    }

    Value array(const TypeInfo& t, const Where& where)
    {
        auto a = std::make_unique<RemotableArray>(t);
        for (;;) {
            switch (next()) {
            case QXmlStreamReader::StartElement: {
                expectName(t.nameSpace, t.itemName);
                // Charged on top of what object() counts: an item with 4 properties costs 1 plus
                // 5, so three of them cost 18.
                create(1);
                Value item = value(*t.itemType, Where{&t.xmlName, u'/', &t.itemName});
                // append would refuse this null as well; testing it here gives the error its line
                // and column.
                if (isNull(item) && t.itemType->kind != Kind::Complex)
                    fail(QStringLiteral("an item of %1 is nil").arg(where.text()));
                a->append(std::move(item));
                break;
            }
            case QXmlStreamReader::EndElement:
                return a;
            case QXmlStreamReader::Characters:
                skipWhitespace(where);
                break;
            default:
                fail(QStringLiteral("unexpected content inside %1").arg(where.text()));
            }
        }
    }

    QXmlStreamReader& xml() { return r_; }

private:
    // Counts what the message makes before it is made.
    void create(qsizetype values)
    {
        // The sum runs over the whole message, not over one array or object.
        values_ += values;
        if (values_ > limits_.maxValues)
            fail(QStringLiteral("the message creates more than %1 values (objects and array items)")
                     .arg(limits_.maxValues));
    }

    QString resolve(const QString& prefix) const
    {
        // The search goes from the innermost scope outwards, so a redeclared prefix hides the
        // outer one.
        for (auto s = scopes_.rbegin(); s != scopes_.rend(); ++s)
            for (const auto& [p, uri] : s->prefixes)
                if (p == prefix)
                    return uri;
        return {};
    }

    QXmlStreamReader r_;
    XmlLimits limits_;
    qsizetype values_ = 0;
    int depth_ = 0;
    struct Scope {
        int depth;
        std::vector<std::pair<QString, QString>> prefixes;
    };
    std::vector<Scope> scopes_;
};

// Called first by the request and response functions, so an operation of another style is refused
// before its arguments or its message are looked at.
void requireDocumentStyle(const OperationContract& c)
{
    if (!c.documentStyle)
        throw SoapError(QStringLiteral("%1.%2 is not a document-style operation").arg(c.interfaceName, c.operation));
}

// Writing and reading both take the wrapper's name from here: Echo gives EchoResponse.
QString responseName(const OperationContract& c)
{
    return c.operation + QStringLiteral("Response");
}

} // namespace

QByteArray XmlSerializer::writeElement(const RemotableObject& object)
{
    const TypeInfo& t = object.type();
    QSet<QString> namespaces;
    namespaces.insert(t.nameSpace);
    // collect takes a Value, which the root object is not wrapped in, so the root's namespace and
    // stored properties are entered by hand.
    for (int i = 0; i < int(t.properties.size()); ++i)
        if (object.isStored(i))
            collect(*t.properties[size_t(i)].type, object.at(i), namespaces);
    QByteArray out;
    Writer w(&out);
    w.declare(namespaces);
    w.object(t.nameSpace, t.xmlName, object);
    w.finish();
    return out;
}

std::unique_ptr<RemotableObject> XmlSerializer::readElement(const QByteArray& xml, const TypeInfo& type,
                                                            const XmlLimits& limits)
{
    Reader r(xml, limits);
    r.expectRoot(type.nameSpace, type.xmlName);
    Value v = r.value(type, Where{&type.xmlName});
    r.expectEnd();
    // A root marked nil yields a null pointer, which the caller must expect. The end of the
    // message has been checked by then.
    if (isNull(v))
        return nullptr;
    return std::move(std::get<std::unique_ptr<RemotableObject>>(v));
}

QByteArray XmlSerializer::writeRequest(const OperationContract& c, const std::vector<Value>& args)
{
    requireDocumentStyle(c);
    if (args.size() != c.params.size())
        throw SoapError(QStringLiteral("%1 takes %2 parameters, %3 given").arg(c.operation).arg(c.params.size()).arg(args.size()));
    QSet<QString> namespaces{c.interfaceNamespace};
    // Arguments belong to parameters by position. Nulls are tested for the whole list before a
    // Writer exists.
    for (size_t i = 0; i < args.size(); ++i) {
        const EffectiveParam& p = c.params[i];
        if (isNull(args[i]) && !p.nillable)
            throw SoapError(QStringLiteral("Parameter %1 of %2 cannot be nil").arg(p.name, c.operation));
        // Needed even for a null argument, for which collect adds nothing although its nil element
        // is written in this namespace.
        namespaces.insert(p.nameSpace);
        collect(*p.type, args[i], namespaces);
    }
    QByteArray out;
    Writer w(&out);
    w.declare(namespaces);
    w.start(c.interfaceNamespace, c.operation);
    for (size_t i = 0; i < args.size(); ++i)
        w.value(c.params[i].nameSpace, c.params[i].name, *c.params[i].type, args[i]);
    w.end();
    w.finish();
    return out;
}

std::vector<Value> XmlSerializer::readRequest(const OperationContract& c, const QByteArray& xml,
                                              const XmlLimits& limits)
{
    requireDocumentStyle(c);
    Reader r(xml, limits);
    r.expectRoot(c.interfaceNamespace, c.operation);
    std::vector<Value> args;
    // Parameters must arrive in the contract's order, and each must be present; null is sent as a
    // nil element. Names are not searched for, so a swapped pair is refused by expectName.
    for (const EffectiveParam& p : c.params) {
        for (;;) {
            const auto t = r.next();
            if (t == QXmlStreamReader::StartElement)
                break;
            if (t == QXmlStreamReader::Characters) {
                r.skipWhitespace(Where{&c.operation});
                continue;
            }
            // Typically reached on the operation's end tag, when the message stops before the last
            // parameter.
            r.fail(QStringLiteral("parameter '%1' of %2 is missing").arg(p.name, c.operation));
        }
        r.expectName(p.nameSpace, p.name);
        Value v = r.value(*p.type, Where{&c.operation, u'.', &p.name});
        if (isNull(v) && !p.nillable)
            r.fail(QStringLiteral("parameter '%1' of %2 cannot be nil").arg(p.name, c.operation));
        args.push_back(std::move(v));
    }
    // Only white space may stand before the operation's end tag now. An operation without
    // parameters comes straight here.
    for (;;) {
        const auto t = r.next();
        if (t == QXmlStreamReader::EndElement)
            break;
        if (t == QXmlStreamReader::Characters) {
            r.skipWhitespace(Where{&c.operation});
            continue;
        }
        r.fail(QStringLiteral("unexpected element '%1' in %2").arg(r.xml().name().toString(), c.operation));
    }
    r.expectEnd();
    return args;
}

QByteArray XmlSerializer::writeResponse(const OperationContract& c, const Value& result)
{
    requireDocumentStyle(c);
    if (isNull(result) && !c.resultNillable)
        throw SoapError(QStringLiteral("The result of %1 cannot be nil").arg(c.operation));
    // A null result adds nothing in collect, so the namespace of its element is entered here. If
    // both namespaces are the same, the set keeps one.
    QSet<QString> namespaces{c.interfaceNamespace, c.resultNamespace};
    collect(*c.resultType, result, namespaces);
    QByteArray out;
    Writer w(&out);
    w.declare(namespaces);
    w.start(c.interfaceNamespace, responseName(c));
    w.value(c.resultNamespace, c.resultName, *c.resultType, result);
    w.end();
    w.finish();
    return out;
}

Value XmlSerializer::readResponse(const OperationContract& c, const QByteArray& xml, const XmlLimits& limits)
{
    requireDocumentStyle(c);
    Reader r(xml, limits);
    const QString response = responseName(c);
    r.expectRoot(c.interfaceNamespace, response);
    // Stays null when the response has no result element, which is accepted at the end only for an
    // optional result.
    Value result;
    bool found = false;
    for (;;) {
        const auto t = r.next();
        if (t == QXmlStreamReader::EndElement)
            break;
        if (t == QXmlStreamReader::Characters) {
            r.skipWhitespace(Where{&response});
            continue;
        }
        // A second result element is an error, so it cannot overwrite the first.
        if (t != QXmlStreamReader::StartElement || found)
            r.fail(QStringLiteral("unexpected content in %1").arg(responseName(c)));
        r.expectName(c.resultNamespace, c.resultName);
        result = r.value(*c.resultType, Where{&c.resultName});
        // Nil and missing are separate matters: an optional result may be absent, yet a nil one
        // still needs resultNillable.
        if (isNull(result) && !c.resultNillable)
            r.fail(QStringLiteral("%1 cannot be nil").arg(c.resultName));
        found = true;
    }
    if (!found && !c.resultOptional)
        r.fail(QStringLiteral("%1 is missing").arg(c.resultName));
    r.expectEnd();
    return result;
}

} // namespace talmo::soap
