/*
 * Turns the text tables into linked type descriptions and operation lists. TypeCatalogue's
 * constructor first registers every declaration, then replaces type names with pointers and
 * finally hands out class names. InterfaceTable::parse uses a finished catalogue to resolve the
 * parameter and result types of each operation. The links are plain pointers into entries_ or to
 * built-in types, so the catalogue must outlive the tables parsed with it. Malformed text ends in
 * a SoapError that carries a line number, and no partly built result is returned.
 */
#include "services/logistics/catalogue.h"

#include "platform/soap/soap_error.h"
#include "services/logistics/namespaces.h"

#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace talmo::services::logistics {

using soap::Kind;
using soap::SoapError;
using soap::TypeInfo;

namespace {

// The number is the 1-based position of the first physical line, so a mistake in a continuation is
// reported at the line where the declaration starts.
struct Line {
    int number;
    QString text;
};

// Comments dropped, continuation lines joined to the line they continue.
std::vector<Line> logicalLines(const QString& table)
{
    std::vector<Line> lines;
    const QStringList raw = table.split(u'\n');
    for (int i = 0; i < raw.size(); ++i) {
        QString text = raw[i];
        if (const qsizetype hash = text.indexOf(u'#'); hash >= 0)
            text.truncate(hash);
        if (text.trimmed().isEmpty())
            continue;
        // The blank is looked for before trimming, because indentation is the only mark of a
        // continuation. An indented line with nothing before it starts a line of its own.
        if (text.front().isSpace() && !lines.empty())
            lines.back().text += u' ' + text.trimmed();
        else
            lines.push_back({i + 1, text.trimmed()});
    }
    return lines;
}

[[noreturn]] void fail(const char* table, int line, const QString& why)
{
    throw SoapError(QStringLiteral("%1, line %2: %3").arg(QLatin1String(table)).arg(line).arg(why));
}

// The type stays as text until the second pass, since a property may name a type declared further
// down.
struct PendingProperty {
    QString name;
    QString reference;
};

} // namespace

TypeCatalogue::TypeCatalogue(const QString& table)
{
    QString shortNs;
    // Runs parallel to entries_: declare appends to both, so pending[i] holds the properties of
    // entries_[i]. Arrays, enums and streams keep an empty list to preserve that match.
    std::vector<std::vector<PendingProperty>> pending;
    QHash<QString, int> declared;  // "ns\nname"
    static const QRegularExpression typeLine(QStringLiteral("^(type|fixed) (\\w+) \\((\\d+)\\):(.*)$"));
    static const QRegularExpression wrapperLine(QStringLiteral("^(retorno|paginacao) (\\w+) = (\\S+)$"));
    static const QRegularExpression enumLine(QStringLiteral("^enum (\\w+):(.*)$"));
    static const QRegularExpression simpleLine(QStringLiteral("^(array|stream) (\\w+)$"));

    auto declare = [&](const Line& l, Kind kind, const QString& name) -> CatalogueEntry& {
        if (shortNs.isEmpty())
            fail("Type catalogue", l.number, QStringLiteral("no namespace before %1").arg(name));
        // The same name may occur in several namespaces, but only once in each. \w cannot match a
        // line break, so the separator never occurs in the name part.
        const QString key = shortNs + u'\n' + name;
        if (declared.contains(key))
            fail("Type catalogue", l.number, QStringLiteral("%1 declared twice in %2").arg(name, shortNs));
        declared.insert(key, int(entries_.size()));
        // entries_ is a deque, so appending leaves references to earlier entries valid. The
        // pointers set in the second pass rely on entries staying in place.
        CatalogueEntry& e = entries_.emplace_back();
        e.info.kind = kind;
        e.info.xmlName = name;
        e.info.nameSpace = dataContractNamespace(shortNs);
        e.shortNamespace = shortNs;
        e.line = l.number;
        pending.emplace_back();
        return e;
    };

    const std::vector<Line> lines = logicalLines(table);
    for (const Line& l : lines) {
        QRegularExpressionMatch m;
        if (l.text.startsWith(QLatin1String("ns "))) {
            shortNs = l.text.mid(3).trimmed();
        } else if ((m = typeLine.match(l.text)).hasMatch()) {
            CatalogueEntry& e = declare(l, Kind::Complex, m.captured(2));
            e.info.optionalProperties = m.captured(1) == u"type";
            e.declaredProperties = m.captured(3).toInt();
            for (const QString& item : m.captured(4).split(u';', Qt::SkipEmptyParts)) {
                const QStringList parts = item.simplified().split(u' ');
                if (parts.size() != 2)
                    fail("Type catalogue", l.number, QStringLiteral("'%1' is not '<property> <type>'").arg(item.trimmed()));
                pending.back().push_back({parts[0], parts[1]});
            }
        } else if ((m = wrapperLine.match(l.text)).hasMatch()) {
            CatalogueEntry& e = declare(l, Kind::Complex, m.captured(2));
            auto& props = pending.back();
            // Wrappers have a fixed set of properties, and only the type of Objeto or Itens comes
            // from the line. The count is taken from the list itself, so the later count check
            // holds for them.
            if (m.captured(1) == u"retorno") {
                props = {{QStringLiteral("CodigoMensagem"), QStringLiteral("int")},
                         {QStringLiteral("DataRetorno"), QStringLiteral("string")},
                         {QStringLiteral("Mensagem"), QStringLiteral("string")},
                         {QStringLiteral("Objeto"), m.captured(3)},
                         {QStringLiteral("Status"), QStringLiteral("boolean")}};
            } else {
                props = {{QStringLiteral("Itens"), m.captured(3)},
                         {QStringLiteral("NumeroTotalDeRegistro"), QStringLiteral("int")}};
            }
            e.declaredProperties = int(props.size());
        } else if ((m = enumLine.match(l.text)).hasMatch()) {
            CatalogueEntry& e = declare(l, Kind::Enum, m.captured(1));
            for (const QString& v : m.captured(2).split(u',', Qt::SkipEmptyParts))
                e.info.values.append(v.trimmed());
            // removeDuplicates returns how many values it removed, so anything above zero means
            // that an identifier was repeated.
            if (e.info.values.isEmpty() || e.info.values.removeDuplicates() > 0)
                fail("Type catalogue", l.number, QStringLiteral("%1 needs distinct identifiers").arg(e.info.xmlName));
        } else if ((m = simpleLine.match(l.text)).hasMatch()) {
            const bool stream = m.captured(1) == u"stream";
            CatalogueEntry& e = declare(l, stream ? Kind::Bytes : Kind::Array, m.captured(2));
            if (!stream && !e.info.xmlName.startsWith(QLatin1String("ArrayOf")))
                fail("Type catalogue", l.number, QStringLiteral("an array's name starts with ArrayOf"));
        } else {
            fail("Type catalogue", l.number, QStringLiteral("cannot read '%1'").arg(l.text.left(60)));
        }
    }

    // Second pass: every name is known now.
    for (size_t i = 0; i < entries_.size(); ++i) {
        CatalogueEntry& e = entries_[i];
        if (e.info.kind == Kind::Array) {
            // Skips the seven letters of ArrayOf: ArrayOfstring gives string. In the arrays
            // namespace the item must be a built-in type; elsewhere it must be declared in the
            // array's own namespace.
            const QString item = e.info.xmlName.mid(7);
            if (e.shortNamespace == u"arrays")
                e.info.itemType = TypeInfo::builtin(item);
            else if (const CatalogueEntry* itemEntry = find(item, e.shortNamespace))
                e.info.itemType = &itemEntry->info;
            if (!e.info.itemType)
                fail("Type catalogue", e.line, QStringLiteral("no item type %1").arg(item));
            e.info.itemName = item;
        }
        for (const PendingProperty& p : pending[i]) {
            if (e.info.propertyIndex(p.name) >= 0)
                fail("Type catalogue", e.line, QStringLiteral("%1 declares %2 twice").arg(e.info.xmlName, p.name));
            // Only the address of the target is stored, so it does not matter whether its own
            // properties are linked yet. Types can therefore refer to later types, or to each
            // other in a circle.
            e.info.properties.push_back({p.name, &resolve(p.reference, e.line)});
        }
        // The number in brackets guards against a lost or extra property: "type X (3): A int; B
        // string" links two properties and fails against the declared three.
        if (e.info.kind == Kind::Complex && int(e.info.properties.size()) != e.declaredProperties)
            fail("Type catalogue", e.line, QStringLiteral("%1 has %2 properties, %3 declared")
                                               .arg(e.info.xmlName)
                                               .arg(e.info.properties.size())
                                               .arg(e.declaredProperties));
    }

    // The library's own names: a number where a plain XML name would clash.
    QSet<QString> used;
    // Starts from the plain name, or from the numbered one if firstNumber is positive, and counts
    // upwards until the name is free. The names share one set, so no two generated classes
    // collide, whatever their namespace or kind.
    auto unique = [&](const QString& base, int firstNumber) {
        QString name = firstNumber > 0 ? base + QString::number(firstNumber) : base;
        for (int n = std::max(firstNumber, 1) + 1; used.contains(name); ++n)
            name = base + QString::number(n);
        used.insert(name);
        return name;
    };
    // Numbered names are taken before any plain ones. With two complex types called CTe, this loop
    // gives CTe2 and CTe3; the next gives the element classes CTe and CTe4, as 2 and 3 are gone.
    // The results depend on declaration order, so moving a table line can rename classes.
    for (CatalogueEntry& e : entries_)
        if (e.info.kind == Kind::Complex)
            e.className = unique(e.info.xmlName, 2);
    for (CatalogueEntry& e : entries_) {
        if (e.info.kind == Kind::Complex)
            e.elementClass = unique(e.info.xmlName, 0);
        else
            e.className = unique(e.info.xmlName, 0);
    }
}

const CatalogueEntry* TypeCatalogue::find(const QString& xmlName, const QString& shortNamespace) const
{
    for (const CatalogueEntry& e : entries_)
        if (e.info.xmlName == xmlName && e.shortNamespace == shortNamespace)
            return &e;
    return nullptr;
}

// Compares addresses, not names, so a built-in type, a copy of a TypeInfo or null throws.
const CatalogueEntry& TypeCatalogue::entryOf(const TypeInfo* type) const
{
    for (const CatalogueEntry& e : entries_)
        if (&e.info == type)
            return e;
    throw SoapError(QStringLiteral("%1 is not a catalogue type").arg(type ? type->xmlName : QString()));
}

const TypeInfo& TypeCatalogue::resolve(const QString& reference, int line) const
{
    const qsizetype at = reference.indexOf(u'@');
    if (at >= 0) {
        if (const CatalogueEntry* e = find(reference.left(at), reference.mid(at + 1)))
            return e->info;
        fail("Type catalogue", line, QStringLiteral("no type %1").arg(reference));
    }
    if (const TypeInfo* b = TypeInfo::builtin(reference))
        return *b;
    const CatalogueEntry* found = nullptr;
    QStringList where;
    // The scan does not stop at the first hit, because a second namespace with the same name must
    // be reported as ambiguous instead of being settled by table order.
    for (const CatalogueEntry& e : entries_) {
        if (e.info.xmlName == reference) {
            found = &e;
            where.append(e.shortNamespace);
        }
    }
    if (!found)
        fail("Type catalogue", line, QStringLiteral("no type %1").arg(reference));
    if (where.size() > 1)
        fail("Type catalogue", line, QStringLiteral("%1 is ambiguous (%2)").arg(reference, where.join(QLatin1String(", "))));
    return found->info;
}

// Walks item and property types with an explicit stack. The seen set ends the walk for types that
// refer back to themselves.
std::vector<const CatalogueEntry*> TypeCatalogue::closure(const std::vector<const TypeInfo*>& roots) const
{
    QSet<const TypeInfo*> seen;
    std::vector<const TypeInfo*> stack(roots.begin(), roots.end());
    while (!stack.empty()) {
        const TypeInfo* t = stack.back();
        stack.pop_back();
        // Built-in types are recognised by the XSD namespace and left out, as they have no
        // catalogue entry.
        if (!t || seen.contains(t) || t->nameSpace == QStringView(soap::kXsdNamespace))
            continue;
        seen.insert(t);
        if (t->itemType)
            stack.push_back(t->itemType);
        for (const soap::PropertyInfo& p : t->properties)
            stack.push_back(p.type);
    }
    std::vector<const CatalogueEntry*> ordered;
    // The walk visits types in stack order, so the result is rebuilt from entries_ to get a stable
    // declaration order.
    for (const CatalogueEntry& e : entries_)
        if (seen.contains(&e.info))
            ordered.push_back(&e);
    return ordered;
}

InterfaceTable InterfaceTable::parse(const QString& name, const QString& table, const TypeCatalogue& types)
{
    // The last closing bracket followed by blanks and a single word ends the parameter list. Empty
    // brackets give an operation without parameters.
    static const QRegularExpression opLine(QStringLiteral("^(\\w+)\\((.*)\\)\\s+(\\S+)$"));
    InterfaceTable t;
    t.name = name;
    // Held in a local because fail takes a raw character pointer, which must stay valid through
    // the loop.
    const QByteArray tableName = name.toLatin1();
    for (const Line& l : logicalLines(table)) {
        const QRegularExpressionMatch m = opLine.match(l.text);
        if (!m.hasMatch())
            fail(tableName.constData(), l.number, QStringLiteral("cannot read '%1'").arg(l.text.left(60)));
        OperationRow op;
        op.name = m.captured(1);
        for (const OperationRow& other : t.operations)
            if (other.name == op.name)
                fail(tableName.constData(), l.number, QStringLiteral("%1 listed twice").arg(op.name));
        for (const QString& item : m.captured(2).split(u',', Qt::SkipEmptyParts)) {
            QStringList parts = item.simplified().split(u' ');
            if (parts.size() != 2)
                fail(tableName.constData(), l.number, QStringLiteral("'%1' is not '<param> <type>'").arg(item.trimmed()));
            OperationRow::Param p;
            p.name = parts[0];
            // The mark is cut off before the lookup: "valor decimal?" resolves decimal and sets
            // markedNillable. The kind can be checked only after resolving, and anything but
            // boolean, decimal or dateTime is refused.
            p.markedNillable = parts[1].endsWith(u'?');
            if (p.markedNillable)
                parts[1].chop(1);
            p.type = &types.resolve(parts[1], l.number);
            if (p.markedNillable && p.type->kind != Kind::Boolean && p.type->kind != Kind::Decimal
                && p.type->kind != Kind::DateTime)
                fail(tableName.constData(), l.number, QStringLiteral("only boolean, decimal and dateTime parameters take ?"));
            op.params.push_back(std::move(p));
        }
        op.result = &types.resolve(m.captured(3), l.number);
        t.operations.push_back(std::move(op));
    }
    return t;
}

} // namespace talmo::services::logistics
